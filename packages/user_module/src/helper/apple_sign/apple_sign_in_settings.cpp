/*
 * Chooses the Apple client identifier and the redirect address for a flavor.
 */
#include "user_module/src/helper/apple_sign/apple_sign_in_settings.h"

#include "data_module/src/sync_worker/sync_client.h"

namespace user_module {

std::string appleServiceIdentifier(config_module::Flavor flavor) {
    return flavor == config_module::Flavor::prod ? "com.brevicorn.sorbane.web"
                                                 : "com.brevicorn.sorbane.uat.web";
}

std::string appleRedirectUri(const std::string& apiBaseUrl) {
    // The parts are simply joined, so the base URL must come without a trailing slash or the path
    // would start with two.
    return apiBaseUrl + "/user/socialLogin/apple/windows/callback";
}

std::string appleRedirectUri(config_module::Flavor flavor) {
    return appleRedirectUri(data_module::syncClientBaseUrl(flavor));
}

}  // namespace user_module
