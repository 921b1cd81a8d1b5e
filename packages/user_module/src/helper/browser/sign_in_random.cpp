/*
 * Draws the sign-in secrets from OpenSSL's generator and compares received ones. Token and nonce
 * both start at secureRandomBytes, whose failure is passed on as none, so callers must stop there.
 */
#include "user_module/src/helper/browser/sign_in_random.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

namespace user_module {

// The mask in generateNonce gives indexes 0 to 63; a shorter alphabet would be read past its end.
static_assert(kNonceAlphabet.size() == 64);

std::optional<QByteArray> secureRandomBytes(int count) {
    QByteArray bytes(count, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), count) != 1) return std::nullopt;
    return bytes;
}

std::optional<QString> randomUrlSafeToken(int count) {
    const auto bytes = secureRandomBytes(count);
    if (!bytes) return std::nullopt;
    return QString::fromLatin1(
        bytes->toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

std::optional<std::string> generateNonce() {
    constexpr int kLength = 32;
    const auto bytes = secureRandomBytes(kLength);
    if (!bytes) return std::nullopt;
    std::string nonce;
    nonce.reserve(kLength);
    // Each character stands for exactly 4 of the 256 byte values: 0x01, 0x41, 0x81 and 0xC1 all
    // give index 1.
    for (char byte : *bytes) nonce += kNonceAlphabet[static_cast<unsigned char>(byte) & 0x3f];
    return nonce;
}

bool constantTimeEquals(const QString& a, const QString& b) {
    const QByteArray left = a.toUtf8();
    const QByteArray right = b.toUtf8();
    // the length of a state is no secret; its content is
    if (left.size() != right.size()) return false;
    return CRYPTO_memcmp(left.constData(), right.constData(), static_cast<size_t>(left.size())) == 0;
}

}  // namespace user_module
