#pragma once

#include <string>
#include <string_view>

namespace data_module {

// The stored form of a sign-in credential: "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>",
// a random salt per value. The credential (the password's MD5, which the server accepts in
// place of the password) never lies in the user database in the clear.
class CredentialHash {
public:
    static constexpr int kIterations = 210000;
    static constexpr std::string_view kScheme = "pbkdf2-sha256";

    // A new stored form of the credential with a fresh salt.
    static std::string hash(std::string_view credential);
    // Whether the credential matches the stored hashed form; compared in constant time.
    // Anything that is not a well-formed hashed form does not match.
    static bool verify(std::string_view stored, std::string_view credential);
    static bool isHashed(std::string_view stored);
    // The clear form older builds stored: 32 hexadecimal digits.
    static bool isLegacyClear(std::string_view stored);
    // A legacy clear value compared with the credential in constant time.
    static bool equalsLegacy(std::string_view stored, std::string_view credential);
};

}  // namespace data_module
