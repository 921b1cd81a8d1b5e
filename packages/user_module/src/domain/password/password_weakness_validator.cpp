/*
 * Judges how guessable a password is. isWeak trims and lowercases it once and runs four tests on
 * that form, stopping at the first hit, so the helpers expect lowercase input and letter case
 * cannot hide a match.
 */
#include "user_module/src/domain/password/password_weakness_validator.h"

#include <QRegularExpression>
#include <QStringList>

#include <array>

namespace user_module {

namespace {

// Entries must be lowercase because they are searched for in lowercased text. They match anywhere
// inside it, so "MyPassword1" is weak.
constexpr std::array<const char*, 5> kWeaknessCommonPasswords = {"123456", "password", "qwerty", "admin",
                                                                 "111111"};
constexpr int kWeaknessMinTokenLength = 3;
constexpr int kWeaknessPhoneTailLength = 6;
constexpr int kWeaknessSequenceLength = 4;

bool weaknessContainsCommonPassword(const QString& p) {
    for (const char* common : kWeaknessCommonPasswords)
        if (p.contains(QLatin1String(common))) return true;
    return false;
}

// The e-mail's local part; nothing without an "@" or with the "@" first.
QString weaknessEmailLocalPart(const QString& email) {
    const QString trimmed = email.trimmed();
    const qsizetype at = trimmed.indexOf(QLatin1Char('@'));
    // The test is for more than 0 because indexOf gives -1 without an "@" and 0 when it comes
    // first.
    return at > 0 ? trimmed.left(at) : QString();
}

// The last six digits of the phone; nothing with fewer digits.
QString weaknessPhoneTail(const QString& phone) {
    QString digits;
    // Separators and other signs are dropped before counting: "555-012-3456" becomes "5550123456",
    // whose tail is "123456".
    for (const QChar c : phone)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) digits.append(c);
    return digits.size() >= kWeaknessPhoneTailLength ? digits.right(kWeaknessPhoneTailLength) : QString();
}

bool weaknessContainsPersonalText(const QString& p, const PasswordPersonalTexts& personal) {
    const QStringList tokens = {personal.userName, weaknessEmailLocalPart(personal.email),
                                weaknessPhoneTail(personal.phone)};
    for (const QString& raw : tokens) {
        const QString token = raw.trimmed().toLower();
        // Shorter tokens would match too many passwords by chance, and an empty one, as from a
        // missing phone, would be contained in every password.
        if (token.size() < kWeaknessMinTokenLength) continue;
        if (p.contains(token)) return true;
    }
    return false;
}

// Uppercase letters need no range of their own, as isWeak has lowercased the text.
bool weaknessIsSequenceCharacter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z');
}

// Slides a window of four characters over the text and looks for steps that are all +1 or all -1.
// In "x4321" the window at 0 fails on the step from "x" to "4", and the window at 1 is falling.
// Text under four characters has no window.
bool weaknessHasSequence(const QString& p) {
    for (qsizetype start = 0; start + kWeaknessSequenceLength <= p.size(); ++start) {
        bool rising = true;
        bool falling = true;
        for (qsizetype i = start; i < start + kWeaknessSequenceLength; ++i) {
            if (!weaknessIsSequenceCharacter(p[i])) {
                rising = falling = false;
                break;
            }
            // The first character of a window has no predecessor inside it to compare with.
            if (i == start) continue;
            // Code units are compared, so runs do not wrap or cross from digits to letters: "7890"
            // is no sequence, since "9" to "0" is a step of -9.
            const int step = int(p[i].unicode()) - int(p[i - 1].unicode());
            rising = rising && step == 1;
            falling = falling && step == -1;
        }
        if (rising || falling) return true;
    }
    return false;
}

}  // namespace

const QRegularExpression& PasswordWeaknessValidator::repeatedCharacterPattern() {
    // The group takes one character and the back reference asks for three more of it. The pattern
    // is built on the first call and reused afterwards.
    static const QRegularExpression pattern(QStringLiteral("(.)\\1{3}"));
    return pattern;
}

bool PasswordWeaknessValidator::isWeak(const QString& password, const PasswordPersonalTexts& personal) {
    // Lowercasing also makes "aAaA" count as one character four times in a row.
    const QString p = password.trimmed().toLower();
    if (weaknessContainsCommonPassword(p)) return true;
    if (weaknessContainsPersonalText(p, personal)) return true;
    if (repeatedCharacterPattern().match(p).hasMatch()) return true;
    return weaknessHasSequence(p);
}

}  // namespace user_module
