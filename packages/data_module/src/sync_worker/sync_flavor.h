#pragma once

#include "config_module/src/flavor.h"

#include <optional>
#include <string_view>

namespace data_module {

// The sync context's own current flavor, set by SetFlavorMessage; dev until then. Read and set
// on the sync thread only: every thread keeps its own copy, so the UI thread's value is never seen.
// It chooses the app database's file name and the sync client's base URL.
config_module::Flavor currentSyncFlavor();
void setSyncFlavor(config_module::Flavor flavor);

// "dev", "uat" or "prod"; nothing for any other text.
std::optional<config_module::Flavor> flavorFromName(std::string_view name);

}  // namespace data_module
