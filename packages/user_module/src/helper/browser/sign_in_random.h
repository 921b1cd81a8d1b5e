#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace user_module {

// Bytes of the system's secure random generator; none when it cannot give them.
std::optional<QByteArray> secureRandomBytes(int count);

// `count` secure random bytes in URL-safe Base64 without "=" (32 bytes give 43 characters): the
// state of a browser sign-in, a PKCE verifier.
std::optional<QString> randomUrlSafeToken(int count = 32);

// A nonce for an Apple sign-in: 32 characters, each drawn evenly from the 64 of kNonceAlphabet.
std::optional<std::string> generateNonce();

// The digits, the capitals without "W", the small letters, "-", "." and "_": 64 characters, so
// one random byte's low six bits choose one without bias.
inline constexpr std::string_view kNonceAlphabet =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVXYZabcdefghijklmnopqrstuvwxyz-._";

// Equal texts, compared in a time that does not depend on where they differ.
bool constantTimeEquals(const QString& a, const QString& b);

}  // namespace user_module
