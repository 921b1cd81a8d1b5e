#pragma once

// A figure of a computed line: the exact number a calculation gave, or a text read from outside,
// kept as given. A number's text is written when it is read, so a calculation that sets thousands
// of figures writes none of them; reading it twice writes it twice (nothing is cached, so copies
// and threads share nothing).

#include "core_base/src/helper/decimal.h"

#include <iosfwd>
#include <string>
#include <string_view>

namespace core_module {

class DecimalFigure {
public:
    DecimalFigure() = default;  // 0
    DecimalFigure(std::string text) : text_(std::move(text)), scale_(kGivenText) {}
    DecimalFigure(const char* text) : DecimalFigure(std::string(text)) {}
    explicit DecimalFigure(const Decimal& number) { set(number); }

    DecimalFigure& operator=(const Decimal& number) {
        set(number);
        return *this;
    }

    // The given text, or the plain text of the number (decimalText).
    std::string text() const;
    operator std::string() const { return text(); }
    // Whether the text is empty: only a given text can be.
    bool empty() const { return scale_ == kGivenText && text_.empty(); }
    // The number, read from a given text as parseDecimalOrZero reads it.
    Decimal number() const;

    bool operator==(const DecimalFigure& other) const { return text() == other.text(); }
    friend bool operator==(const DecimalFigure& figure, std::string_view text) {
        return figure.text() == text;
    }
    friend bool operator==(const DecimalFigure& figure, const std::string& text) {
        return figure.text() == text;
    }
    friend bool operator==(const DecimalFigure& figure, const char* text) { return figure.text() == text; }
    friend void PrintTo(const DecimalFigure& figure, std::ostream* out);

private:
    // A scale no number has: the figure is its text.
    static constexpr unsigned long kGivenText = ~0ul;

    void set(const Decimal& number) {
        if (number.big) return setBig(number);
        text_.clear();
        mantissa_ = number.small;
        scale_ = number.scale;
    }
    void setBig(const Decimal& number);

    std::string text_;  // a given text, or the text of a number past the machine mantissa
    Int128 mantissa_ = 0;
    unsigned long scale_ = 0;
};

}  // namespace core_module
