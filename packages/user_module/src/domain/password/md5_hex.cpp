#include "user_module/src/domain/password/md5_hex.h"

#include <QByteArray>

#include <openssl/evp.h>

namespace user_module {

QString md5Hex(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // EVP_Digest cannot fail for MD5 short of memory exhaustion; an empty digest then shows it.
    if (EVP_Digest(bytes.constData(), static_cast<size_t>(bytes.size()), digest, &length, EVP_md5(),
                   nullptr) != 1)
        return QString();
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(digest), static_cast<int>(length)).toHex());
}

}  // namespace user_module
