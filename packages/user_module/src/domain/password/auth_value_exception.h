/*
 * Gives each of the four reasons for refusing a password input its own empty type and joins them
 * in one variant, so that callers can tell them apart by type and compare them with ==.
 */
#pragma once

#include <QString>

#include <variant>

namespace user_module {

// Why a password input is not valid; the reasons carry nothing.
struct AuthValueEmpty {
    bool operator==(const AuthValueEmpty&) const = default;
    QString toString() const { return QStringLiteral("AuthValueEmpty"); }
};
// Stands for a password that is too long as well as one that is too short; newPasswordInputValue
// returns it for both.
struct AuthValueLessLength {
    bool operator==(const AuthValueLessLength&) const = default;
    QString toString() const { return QStringLiteral("AuthValueLessLength"); }
};
struct AuthValueInvalidPasswordComplexity {
    bool operator==(const AuthValueInvalidPasswordComplexity&) const = default;
    QString toString() const { return QStringLiteral("AuthValueInvalidPasswordComplexity"); }
};
struct AuthValueNotSame {
    bool operator==(const AuthValueNotSame&) const = default;
    QString toString() const { return QStringLiteral("AuthValueNotSame"); }
};

using AuthValueException =
    std::variant<AuthValueEmpty, AuthValueLessLength, AuthValueInvalidPasswordComplexity, AuthValueNotSame>;

}  // namespace user_module
