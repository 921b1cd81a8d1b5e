#pragma once

#include "config_module/src/flavor.h"

#include <string>

namespace user_module {

// The Apple services identifier of a flavor: dev and uat share the uat one.
std::string appleServiceIdentifier(config_module::Flavor flavor);

// The back end's redirect endpoint under an API base URL (one that ends in "/api").
std::string appleRedirectUri(const std::string& apiBaseUrl);
// The same under the flavor's API base URL.
std::string appleRedirectUri(config_module::Flavor flavor);

}  // namespace user_module
