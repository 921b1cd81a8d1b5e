/*
 * Derives salted PBKDF2 hashes of sign-in credentials and checks credentials against them. hash()
 * writes the scheme, iteration count, salt and key as one text; verify() takes that text apart
 * through parseHash() and derives the key again with the stored salt and count. The clear form is
 * handled apart, by isLegacyClear() and equalsLegacy(), so a caller must know which form it holds.
 * The functions keep no state between calls.
 */
#include "data_module/src/db/credential/credential_hash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <charconv>
#include <stdexcept>
#include <vector>

namespace data_module {

namespace {

constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;

std::string credentialToHex(const unsigned char* bytes, std::size_t size) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0f];
    }
    return text;
}

// Gives -1 for a character that is no hex digit; both cases are accepted, so 'b' and 'B' are 11.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Empty text succeeds with no bytes, so parseHash() checks for emptiness itself. On a bad digit
// `out` keeps the bytes read so far and is meaningful only when the result is true.
bool credentialFromHex(std::string_view text, std::vector<unsigned char>& out) {
    if (text.size() % 2 != 0) return false;
    out.clear();
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = hexDigit(text[i]);
        const int low = hexDigit(text[i + 1]);
        if (high < 0 || low < 0) return false;
        out.push_back(static_cast<unsigned char>(high * 16 + low));
    }
    return true;
}

std::vector<unsigned char> derive(std::string_view credential, const std::vector<unsigned char>& salt,
                                  int iterations, std::size_t length) {
    std::vector<unsigned char> key(length);
    if (PKCS5_PBKDF2_HMAC(credential.data(), static_cast<int>(credential.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(), static_cast<int>(length),
                          key.data()) != 1)
        throw std::runtime_error("PBKDF2 failed");
    return key;
}

struct ParsedHash {
    int iterations = 0;
    std::vector<unsigned char> salt;
    std::vector<unsigned char> hash;
};

bool parseHash(std::string_view stored, ParsedHash& parsed) {
    // Cuts the text up to the next '$' off the front of `stored` and tells whether a '$' was
    // there.
    auto next = [&stored](std::string_view& piece) {
        const auto at = stored.find('$');
        piece = stored.substr(0, at);
        stored = at == std::string_view::npos ? std::string_view() : stored.substr(at + 1);
        return at != std::string_view::npos;
    };
    std::string_view scheme, iterations, salt, hash;
    if (!next(scheme) || scheme != CredentialHash::kScheme) return false;
    if (!next(iterations) || !next(salt)) return false;
    next(hash);
    // Text left over after the fourth piece makes the form malformed.
    if (!stored.empty()) return false;
    const auto [end, error] =
        std::from_chars(iterations.data(), iterations.data() + iterations.size(), parsed.iterations);
    // from_chars stops at the first non-digit, so "210000x" parses as 210000 but is refused
    // because `end` falls short.
    if (error != std::errc() || end != iterations.data() + iterations.size() || parsed.iterations <= 0)
        return false;
    return credentialFromHex(salt, parsed.salt) && !parsed.salt.empty() &&
           credentialFromHex(hash, parsed.hash) && !parsed.hash.empty();
}

}  // namespace

std::string CredentialHash::hash(std::string_view credential) {
    std::vector<unsigned char> salt(kSaltBytes);
    if (RAND_bytes(salt.data(), kSaltBytes) != 1) throw std::runtime_error("no random salt");
    const auto key = derive(credential, salt, kIterations, kHashBytes);
    return std::string(kScheme) + "$" + std::to_string(kIterations) + "$" +
           credentialToHex(salt.data(), salt.size()) + "$" + credentialToHex(key.data(), key.size());
}

bool CredentialHash::verify(std::string_view stored, std::string_view credential) {
    ParsedHash parsed;
    if (!parseHash(stored, parsed)) return false;
    // The stored count and key length are used, not the current constants, so values written with
    // other settings still verify; equal lengths also keep the comparison below within both
    // buffers.
    const auto key = derive(credential, parsed.salt, parsed.iterations, parsed.hash.size());
    return CRYPTO_memcmp(key.data(), parsed.hash.data(), key.size()) == 0;
}

bool CredentialHash::isHashed(std::string_view stored) {
    ParsedHash parsed;
    return parseHash(stored, parsed);
}

// A hashed form cannot pass, as its scheme has letters outside a to f.
bool CredentialHash::isLegacyClear(std::string_view stored) {
    if (stored.size() != 32) return false;
    for (char c : stored)
        if (hexDigit(c) < 0) return false;
    return true;
}

bool CredentialHash::equalsLegacy(std::string_view stored, std::string_view credential) {
    // The comparison is by character, so digits that differ only in case do not match.
    if (!isLegacyClear(stored) || stored.size() != credential.size()) return false;
    return CRYPTO_memcmp(stored.data(), credential.data(), stored.size()) == 0;
}

}  // namespace data_module
