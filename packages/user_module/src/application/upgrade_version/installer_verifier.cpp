/*
 * Decides whether a file matches an expected SHA-256. installerMatchesHash first checks the form
 * of the expected text, then has OpenSSL digest the file block by block and compares the two
 * hexadecimal strings. Each failure on the way ends as a mismatch.
 */
#include "user_module/src/application/upgrade_version/installer_verifier.h"

#include <QFile>
#include <QRegularExpression>

#include <openssl/evp.h>

#include <memory>
#include <vector>

namespace user_module {

namespace {

// Large enough that the digest, not the reads, sets the pace; small enough to stay flat in memory.
constexpr qint64 kInstallerHashBlock = 1 << 20;

// Lets unique_ptr free the OpenSSL context on each early return of sha256OfFile.
struct InstallerDigestFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

}  // namespace

bool isInstallerHash(const std::optional<std::string>& fileHash) {
    static const QRegularExpression pattern(QStringLiteral("^[0-9a-fA-F]{64}$"));
    return fileHash && pattern.match(QString::fromStdString(*fileHash)).hasMatch();
}

std::optional<QString> sha256OfFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    std::unique_ptr<EVP_MD_CTX, InstallerDigestFree> context(EVP_MD_CTX_new());
    if (!context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) return std::nullopt;
    std::vector<char> block(kInstallerHashBlock);
    for (;;) {
        const qint64 read = file.read(block.data(), kInstallerHashBlock);
        // A negative count is a read error and must not pass for the end of the file, or the
        // digest of a partial read would be returned.
        if (read < 0) return std::nullopt;
        if (read == 0) break;
        if (EVP_DigestUpdate(context.get(), block.data(), static_cast<size_t>(read)) != 1)
            return std::nullopt;
    }
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context.get(), digest, &length) != 1) return std::nullopt;
    // The 32 digest bytes become 64 lower-case digits.
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(digest), static_cast<int>(length)).toHex());
}

bool installerMatchesHash(const QString& path, const std::optional<std::string>& fileHash) {
    // A malformed hash is refused before the file is read.
    if (!isInstallerHash(fileHash)) return false;
    const auto digest = sha256OfFile(path);
    // toHex writes lower case, so the expected text is lowered to match.
    return digest && *digest == QString::fromStdString(*fileHash).toLower();
}

}  // namespace user_module
