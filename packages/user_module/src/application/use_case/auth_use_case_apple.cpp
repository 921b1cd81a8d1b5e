/*
 * Runs an Apple sign-in request through a desktop client built for that call.
 */
#include "user_module/src/application/use_case/auth_use_case.h"
#include "user_module/src/helper/apple_sign/sign_in_with_apple_windows_client.h"

namespace user_module {

QCoro::Task<AuthUseCase::AppleCredentialResult> AuthUseCase::requestAppleCredential(
    std::string nonce, std::vector<AppleIdAuthorizationScopes> scopes,
    WebAuthenticationOptions options) const {
    // The client lives in this coroutine's frame, so the request is awaited here and not handed
    // out unfinished.
    SignInWithAppleWindowsClient client(SignInWithAppleWindowsClient::applicationSettings());
    auto request = client.requestCredential(std::move(nonce), std::move(scopes), std::move(options));
    co_return co_await std::move(request);
}

}  // namespace user_module
