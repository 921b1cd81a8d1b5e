/*
 * Turns key and vector texts into CipherSettings and encrypts or decrypts whole byte arrays with
 * them. Both directions pass through ctr(), as counter mode applies the same operation each way;
 * encrypt() pads before it and decrypt() checks and strips the padding after it. Malformed
 * settings, library failures and bad padding come back as an empty optional, not as an exception.
 */
#include "zq_storage_kit/src/storage_cipher.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace zq_storage_kit {

namespace {
constexpr int kBlock = 16;

void setError(QString* error, const QString& text) {
    if (error) *error = text;
}
}  // namespace

std::optional<CipherSettings> CipherSettings::from(const QString& base64Key, const QString& hexIv,
                                                   QString* error) {
    // Strict decoding is asked for because the default mode skips characters outside the alphabet,
    // so a mistyped key could pass as a different one.
    const auto decoded =
        QByteArray::fromBase64Encoding(base64Key.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    const QByteArray key = decoded.decoded;
    if (!decoded || key.size() != 32) {
        setError(error, QStringLiteral("storage key is not Base64 of 32 bytes"));
        return std::nullopt;
    }
    const QByteArray ivText = hexIv.toLatin1();
    // Checked by hand since fromHex() skips invalid characters instead of failing. The cast to
    // unsigned char is needed because isxdigit() is undefined for negative values.
    bool hexOnly = ivText.size() == 32;
    for (char c : ivText) hexOnly = hexOnly && std::isxdigit(static_cast<unsigned char>(c));
    if (!hexOnly) {
        setError(error, QStringLiteral("storage IV is not 32 hexadecimal digits"));
        return std::nullopt;
    }
    const QByteArray iv = QByteArray::fromHex(ivText);
    CipherSettings s;
    std::copy(key.cbegin(), key.cend(), s.key.begin());
    std::copy(iv.cbegin(), iv.cend(), s.iv.begin());
    return s;
}

CipherSettings CipherSettings::defaults() {
    // Dereferenced without a check, so both default constants must remain valid input for from().
    return *from(QString::fromLatin1(kDefaultKey), QString::fromLatin1(kDefaultIv));
}

std::optional<CipherSettings> CipherSettings::fromEnvironment(QString* error) {
    const QString key = qEnvironmentVariable(kKeyVariable);
    const QString iv = qEnvironmentVariable(kIvVariable);
    // Each variable falls back on its own, so a key can be overridden alone. One that is set but
    // malformed gives nothing, not the default.
    return from(key.isEmpty() ? QString::fromLatin1(kDefaultKey) : key,
                iv.isEmpty() ? QString::fromLatin1(kDefaultIv) : iv, error);
}

std::optional<QByteArray> StorageCipher::ctr(const QByteArray& in) const {
    // A new context for each call starts the counter at the vector again, which decryption needs
    // to reproduce the same key stream.
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(),
                                                                        EVP_CIPHER_CTX_free);
    if (!ctx) return std::nullopt;
    // OpenSSL's counter mode counts the whole 16-byte block big-endian, as the files were written.
    if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_ctr(), nullptr, settings_.key.data(),
                           settings_.iv.data()) != 1)
        return std::nullopt;
    QByteArray out(in.size() + kBlock, Qt::Uninitialized);
    int written = 0;
    int tail = 0;
    if (EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &written,
                          reinterpret_cast<const unsigned char*>(in.constData()),
                          static_cast<int>(in.size())) != 1)
        return std::nullopt;
    if (EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + written, &tail) != 1)
        return std::nullopt;
    out.resize(written + tail);
    return out;
}

std::optional<QByteArray> StorageCipher::encrypt(const QByteArray& plain) const {
    // 20 bytes leave a remainder of 4 and get 12 bytes of value 12; 16 bytes leave 0 and get a
    // full block of 16. There is thus always a last byte that tells how much to strip.
    const int pad = kBlock - static_cast<int>(plain.size() % kBlock);
    QByteArray padded = plain;
    padded.append(pad, static_cast<char>(pad));
    return ctr(padded);
}

std::optional<QByteArray> StorageCipher::decrypt(const QByteArray& data) const {
    // The emptiness check also protects back() below.
    if (data.isEmpty() || data.size() % kBlock != 0) return std::nullopt;
    auto plain = ctr(data);
    if (!plain) return std::nullopt;
    const int pad = static_cast<unsigned char>(plain->back());
    // With at least 16 bytes present, a pad of 16 or less keeps the start index of the loop from
    // going negative.
    if (pad < 1 || pad > kBlock) return std::nullopt;
    for (qsizetype i = plain->size() - pad; i < plain->size(); ++i)
        if (static_cast<unsigned char>(plain->at(i)) != pad) return std::nullopt;
    plain->chop(pad);
    return plain;
}

}  // namespace zq_storage_kit
