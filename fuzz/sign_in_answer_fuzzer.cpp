// The sign-in's answers from outside: the token endpoint's JSON and the identity token's claims.
#include "fuzz/fuzz_input.h"
#include "user_module/src/helper/browser/id_token_claims.h"
#include "user_module/src/helper/google_sign/google_desktop_sign_in.h"

#include <QByteArray>
#include <QString>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text = pavu_fuzz::textOf(data, size);
    const QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
    pavu_fuzz::tolerating([&] { (void)user_module::googleCredentialsOf(bytes); });
    pavu_fuzz::tolerating([&] { (void)user_module::decodeIdTokenClaims(QString::fromUtf8(bytes)); });
    return 0;
}
