#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace zq_storage_kit {

// Key and counter start of the encrypted file store. Every file ever written depends on them, so an
// installation keeps the same pair for good; the defaults are the values the store always used.
struct CipherSettings {
    std::array<std::uint8_t, 32> key{};
    std::array<std::uint8_t, 16> iv{};

    static constexpr const char* kDefaultKey = "Zq7Lm2Xv9Tc4Hn8Wp1Ks6Dy3Bf5Jr0Gt2Ne7Ua4M9Qw=";
    static constexpr const char* kDefaultIv = "7b3e91d04fa6c258e1d09b7a3c6f4e28";
    // Environment of the installation that overrides them.
    static constexpr const char* kKeyVariable = "PAVU_STORAGE_KEY";  // Base64 of 32 bytes
    static constexpr const char* kIvVariable = "PAVU_STORAGE_IV";    // 32 hexadecimal digits

    // Nothing (with the reason in error) when the key is not Base64 of 32 bytes or the vector not
    // 32 hexadecimal digits.
    static std::optional<CipherSettings> from(const QString& base64Key, const QString& hexIv,
                                              QString* error = nullptr);
    static CipherSettings defaults();
    // The installation's setting, the defaults where a variable is unset or empty.
    static std::optional<CipherSettings> fromEnvironment(QString* error = nullptr);

    bool operator==(const CipherSettings&) const = default;
};

// AES-256 in counter mode over PKCS #7 padded text: the file is the ciphertext alone, 16 bytes per
// started block plus one whole block when the text fills its last block exactly.
class StorageCipher {
public:
    explicit StorageCipher(CipherSettings settings) : settings_(settings) {}

    // Nothing when the cipher library fails.
    std::optional<QByteArray> encrypt(const QByteArray& plain) const;
    // Nothing when the data is no whole number of blocks or its padding is not PKCS #7.
    std::optional<QByteArray> decrypt(const QByteArray& data) const;

private:
    std::optional<QByteArray> ctr(const QByteArray& in) const;
    CipherSettings settings_;
};

}  // namespace zq_storage_kit
