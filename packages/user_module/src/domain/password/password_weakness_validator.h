#pragma once

#include <QString>

class QRegularExpression;

namespace user_module {

// The signed-in person's own texts that a password must not contain.
struct PasswordPersonalTexts {
    QString email;
    QString userName;
    QString phone;
};

// Decides whether a password is too easy to guess: a common password, the person's own
// texts, one character four times in a row, or four characters in a running sequence.
class PasswordWeaknessValidator {
public:
    static bool isWeak(const QString& password, const PasswordPersonalTexts& personal);

private:
    static const QRegularExpression& repeatedCharacterPattern();
};

}  // namespace user_module
