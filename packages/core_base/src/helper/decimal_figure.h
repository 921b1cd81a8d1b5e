#pragma once

// A figure of a computed line: the exact number a calculation gave, or a text read from outside,
// kept as given. A number's text is written when it is read, so a calculation that sets thousands
// of figures writes none of them; reading it twice writes it twice (nothing is cached, so copies
// and threads share nothing). 32 bytes: a line holds a dozen and a reprice makes hundreds of lines.

#include "core_base/src/helper/decimal.h"

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

namespace core_module {

class DecimalFigure {
public:
    DecimalFigure() {}  // 0
    DecimalFigure(const std::string& text) { setText(text); }
    DecimalFigure(const char* text) { setText(text); }
    explicit DecimalFigure(const Decimal& number) { set(number); }
    // A number or a short text is copied as its words; only a long text has a copy of its own.
    DecimalFigure(const DecimalFigure& other) {
        if (other.textOnHeap())
            copyText(other);
        else
            copyWords(other);
    }
    DecimalFigure(DecimalFigure&& other) noexcept {
        copyWords(other);
        other.forget();
    }
    DecimalFigure& operator=(const DecimalFigure& other) {
        if (this == &other) return *this;
        releaseText();
        if (other.textOnHeap()) {
            copyText(other);
            return *this;
        }
        copyWords(other);
        return *this;
    }
    DecimalFigure& operator=(DecimalFigure&& other) noexcept {
        if (this == &other) return *this;
        releaseText();
        copyWords(other);
        other.forget();
        return *this;
    }
    ~DecimalFigure() { releaseText(); }

    DecimalFigure& operator=(const Decimal& number) {
        set(number);
        return *this;
    }
    // The same as `= fixedDecimal(mantissa, scale)`, with no Decimal built between: a reprice
    // sets thousands of figures from fixed-point mantissas.
    void setFixed(Int128 mantissa, unsigned long scale) {
        releaseText();
        mantissa_ = detail::copiedMantissa(mantissa);
        scale_ = scale;
    }

    // The given text, or the plain text of the number (decimalText).
    std::string text() const;
    operator std::string() const { return text(); }
    // Whether the text is empty: only a given text can be.
    bool empty() const { return scale_ == kGivenText && length_ == 0; }
    // The number, read from a given text as parseDecimalOrZero reads it.
    Decimal number() const {
        if (scale_ == kGivenText) return givenNumber();
        return fixedDecimal(mantissa_, scale_);
    }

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
    // A given text up to this length is kept in the mantissa's room.
    static constexpr std::size_t kInlineText = sizeof(Int128);

    void set(const Decimal& number) {
        if (number.big) return setBig(number);
        releaseText();
        mantissa_ = detail::copiedMantissa(number.small);
        scale_ = detail::wordApart(number.scale);
    }
    void setBig(const Decimal& number);
    Decimal givenNumber() const;
    void setText(std::string_view text);
    bool textOnHeap() const { return scale_ == kGivenText && length_ > kInlineText; }
    std::string_view givenText() const { return {length_ > kInlineText ? heap_ : inline_, length_}; }
    void copyWords(const DecimalFigure& other) {
        mantissa_ = detail::copiedMantissa(other.mantissa_);  // a short text as well
        scale_ = detail::wordApart(other.scale_);
        length_ = detail::wordApart(other.length_);
    }
    void copyText(const DecimalFigure& other);
    // 0 again, without freeing: the text, if any, has moved to another figure.
    void forget() {
        mantissa_ = 0;
        scale_ = 0;
    }
    void releaseText() {
        if (textOnHeap()) delete[] heap_;
        scale_ = 0;  // what the figure holds is set next
    }

    union {
        Int128 mantissa_ = 0;
        char inline_[kInlineText];  // a short given text
        char* heap_;                // a longer one, of length_ characters
    };
    unsigned long scale_ = 0;
    std::size_t length_ = 0;  // of a given text
};

}  // namespace core_module
