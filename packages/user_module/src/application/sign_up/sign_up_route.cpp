/*
 * Builds the sign-up page's route from its arguments and writes those arguments as text with the
 * token masked.
 */
#include "user_module/src/application/sign_up/sign_up_route.h"

#include <memory>

namespace user_module {

QString SignUpRouteArgs::toString() const {
    // An empty token stays empty, so the text still tells whether one was passed.
    const QString shownToken = token.empty() ? QString() : QString::fromLatin1(kSignUpTokenMask);
    // The values go into a single arg call, so a "%2" inside an enterprise name is not taken for a
    // placeholder.
    return QStringLiteral(
               "SignUpRouteArgs{token: %1, email: %2, viewStep: SignUpStep.%3, enterpriseId: %4, "
               "enterpriseName: %5, key: %6}")
        .arg(shownToken, QString::fromStdString(email), QString::fromLatin1(signUpStepName(viewStep)),
             QString::number(enterpriseId), QString::fromStdString(enterpriseName),
             key ? *key : QStringLiteral("null"));
}

core_module::PageRouteInfo signUpRoute(std::string token, SignUpStep viewStep, int64_t enterpriseId,
                                       std::string enterpriseName) {
    auto args = std::make_shared<SignUpRouteArgs>();
    args->token = std::move(token);
    args->viewStep = viewStep;
    args->enterpriseId = enterpriseId;
    args->enterpriseName = std::move(enterpriseName);
    return core_module::PageRouteInfo(QString::fromLatin1(kSignUpRouteName), std::move(args));
}

}  // namespace user_module
