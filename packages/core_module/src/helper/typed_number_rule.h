#pragma once

// What a number field takes as typed: digits (an optional minus where allowed), at most
// integerDigits before the point and decimalDigits after it, and not above a largest value. A field
// that holds another text keeps it as typed and tells so; the figure is never rewritten for the
// user ("1e30" is not 130, "-3" not 3, a price of 12 decimals not the old price).

#include <QString>

#include <optional>

namespace core_module {

struct TypedNumberRule {
    int integerDigits = 9;
    int decimalDigits = 4;
    bool allowMinus = false;
    std::optional<QString> maximum;  // decimal text ("100" for a discount in percent)

    // An empty text (no figure yet) is taken, and so are "5.", ".5" and a lone allowed minus, on the
    // way to a number.
    bool takes(const QString& text) const;
    // "Quantity must be a number from 0 to 999999999 with at most 4 decimals." for the field named
    // `field`.
    QString refusal(const QString& field) const;
    // The refusal when the text is not taken, else nothing.
    std::optional<QString> refusalOf(const QString& field, const QString& text) const;
};

}  // namespace core_module
