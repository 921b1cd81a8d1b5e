#pragma once

#include "config_module/src/flavor.h"

#include <memory>
#include <string>

namespace zq_http_kit {
class ApiService;
class HeaderMap;
}  // namespace zq_http_kit

namespace data_module {

// The sync context's own HTTP client: an ApiService without logging, whose only interceptor is
// the sync context's Http403Interceptor (it asks the UI context to log out and fails the request).

// The sync context's current flavor: the one its SetFlavorMessage set on this thread.
config_module::Flavor syncClientFlavor();

// The API base of a flavor, the same as the UI context's: PAVU_API_BASE_URL when set, else
// dev: the loopback stand-in over plain HTTP; uat and prod: their hosts over HTTPS; "/api" each.
std::string syncClientBaseUrl(config_module::Flavor flavor);

// A new client for the base URL with these default headers.
std::shared_ptr<zq_http_kit::ApiService> makeSyncApiService(std::string baseUrl,
                                                            zq_http_kit::HeaderMap headers);

}  // namespace data_module
