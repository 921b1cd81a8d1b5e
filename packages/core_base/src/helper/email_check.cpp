#include "core_base/src/helper/email_check.h"

#include <QRegularExpression>

namespace core_module {

bool isValidEmail(const QString& text) {
    // "+-/" is the range from "+" to "/"; no end anchor on purpose: the forms accept what follows
    static const QRegularExpression pattern(
        QStringLiteral("^[a-zA-Z0-9.a-zA-Z0-9.!#$%&'*+-/=?^_`{|}~]+@[a-zA-Z0-9]+\\.[a-zA-Z]+"));
    return pattern.match(text).hasMatch();
}

}  // namespace core_module
