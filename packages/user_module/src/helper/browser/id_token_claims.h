#pragma once

#include <QString>

#include <optional>
#include <string>

namespace user_module {

// The claims a desktop sign-in reads from an identity token's payload. A claim that is absent or
// not a text is none.
struct IdTokenClaims {
    std::optional<std::string> nonce;
    std::optional<std::string> sub;
    std::optional<std::string> email;
};

// None unless the token has exactly three dot-separated parts whose middle part is URL-safe
// Base64 (padding optional) of UTF-8 JSON text holding an object. The signature is not checked:
// the token is only read here; the server verifies it.
std::optional<IdTokenClaims> decodeIdTokenClaims(const QString& token);

}  // namespace user_module
