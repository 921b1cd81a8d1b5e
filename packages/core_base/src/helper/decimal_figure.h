#pragma once

// A figure of a computed line: the exact number a calculation gave, or a text read from outside,
// kept as given. A number's text is written when it is read, so a calculation that sets thousands
// of figures writes none of them; reading it twice writes it twice (nothing is cached, so copies
// and threads share nothing). 24 bytes: a line holds a dozen, a reprice makes hundreds of lines,
// and once they outgrow a core's cache every byte of them is paid again in writing them.

#include "core_base/src/helper/decimal.h"

#include <cstddef>
#include <cstdint>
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
    void setFixed(Int128 mantissa, unsigned long scale) { setNumber(mantissa, scale); }

    // The given text, or the plain text of the number (decimalText).
    std::string text() const;
    operator std::string() const { return text(); }
    // Whether the text is empty: only a given text can be.
    bool empty() const { return scale_ == kGivenText && length_ == 0; }
    // The number, read from a given text as parseDecimalOrZero reads it.
    Decimal number() const {
        if (scale_ == kGivenText) return givenNumber();
        return fixedDecimal(mantissa(), scale_);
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
    // Two words, not an Int128: a figure then needs only 8-byte alignment, so it packs into 24 bytes.
    struct MantissaWords {
        std::uint64_t low = 0, high = 0;
    };
    struct HeapText {
        char* characters;
        std::size_t length;
    };

    // A scale no number held here has: the figure is its text. A number of this scale or more (a
    // text of four billion places) is kept as its text, as one past 128 bits is.
    static constexpr std::uint32_t kGivenText = ~0u;
    // A given text up to this length is kept in the mantissa's room.
    static constexpr std::size_t kInlineText = sizeof(MantissaWords);
    // length_ of a longer text, kept on the heap with its length beside its pointer.
    static constexpr std::uint32_t kTextApart = ~0u;

    void set(const Decimal& number) {
        if (number.big) return setWritten(number);
        setNumber(number.small, detail::wordApart(number.scale));
    }
    void setNumber(const Int128& mantissa, unsigned long scale) {
        if (scale >= kGivenText) [[unlikely]]
            return setWritten(mantissa, scale);
        releaseText();
        setMantissa(mantissa);
        scale_ = static_cast<std::uint32_t>(scale);
    }
    // Rare enough to be written at once, and kept out of line so that a figure's setting stays inline.
    void setWritten(const Decimal& number);
    void setWritten(Int128 mantissa, unsigned long scale);
    Decimal givenNumber() const;
    void setText(std::string_view text);
    bool textOnHeap() const { return scale_ == kGivenText && length_ == kTextApart; }
    std::string_view givenText() const {
        if (length_ == kTextApart) return {heap_.characters, heap_.length};
        return {inline_, length_};
    }
    Int128 mantissa() const {
        return static_cast<Int128>((static_cast<UInt128>(mantissa_.high) << 64) | mantissa_.low);
    }
    void setMantissa(const Int128& mantissa) {
        const Int128 words = detail::copiedMantissa(mantissa);
        mantissa_.low = static_cast<std::uint64_t>(words);
        mantissa_.high = static_cast<std::uint64_t>(static_cast<UInt128>(words) >> 64);
    }
    void copyWords(const DecimalFigure& other) {
        mantissa_.low = detail::wordApart(other.mantissa_.low);  // a short text or a heap text as well
        mantissa_.high = detail::wordApart(other.mantissa_.high);
        scale_ = detail::wordApart(other.scale_);
        length_ = detail::wordApart(other.length_);
    }
    void copyText(const DecimalFigure& other);
    // 0 again, without freeing: the text, if any, has moved to another figure.
    void forget() {
        mantissa_ = {};
        scale_ = 0;
    }
    void releaseText() {
        if (textOnHeap()) delete[] heap_.characters;
        scale_ = 0;  // what the figure holds is set next
    }

    union {
        MantissaWords mantissa_ = {};
        char inline_[kInlineText];  // a short given text
        HeapText heap_;             // a longer one
    };
    std::uint32_t scale_ = 0;
    std::uint32_t length_ = 0;  // of a given text kept inline, or kTextApart
};

static_assert(sizeof(DecimalFigure) == 24 && alignof(DecimalFigure) == 8);

}  // namespace core_module
