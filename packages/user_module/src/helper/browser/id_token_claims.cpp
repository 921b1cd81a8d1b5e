/*
 * Takes an identity token apart without trusting it: the text is split at its dots, and the middle
 * part passes through Base64, a UTF-8 check and JSON parsing, where a failure at one step ends the
 * decoding with none. A claim that is missing or not a text empties only its own field.
 */
#include "user_module/src/helper/browser/id_token_claims.h"

#include "zq_json_kit/src/json_depth.h"

#include <QByteArray>
#include <QStringDecoder>
#include <QStringList>

#include <nlohmann/json.hpp>

namespace user_module {

namespace {

std::optional<std::string> idTokenTextClaim(const nlohmann::json& claims, const char* name) {
    const auto found = claims.find(name);
    if (found == claims.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

}  // namespace

std::optional<IdTokenClaims> decodeIdTokenClaims(const QString& token) {
    const QStringList parts = token.split(QLatin1Char('.'));
    if (parts.size() != 3) return std::nullopt;
    // Padding is filled up to a multiple of four: a 43-character part gains one "=", a
    // 42-character part two.
    QByteArray payload = parts[1].toLatin1();
    while (payload.size() % 4 != 0) payload += '=';
    const auto decoded = QByteArray::fromBase64Encoding(
        payload, QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return std::nullopt;
    // The decoded text is dropped; the decoder runs only for its error flag.
    QStringDecoder utf8(QStringDecoder::Utf8);
    (void)utf8.decode(decoded.decoded);
    if (utf8.hasError()) return std::nullopt;
    const auto claims = zq_json_kit::parsePlainJsonText(decoded.decoded.toStdString());
    if (claims.is_discarded() || !claims.is_object()) return std::nullopt;
    return IdTokenClaims{idTokenTextClaim(claims, "nonce"), idTokenTextClaim(claims, "sub"),
                         idTokenTextClaim(claims, "email")};
}

}  // namespace user_module
