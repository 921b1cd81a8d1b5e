/*
 * Covers the paths where a figure is read or written as text. A number its words cannot hold goes
 * through decimalText into setText, which keeps up to 16 characters in place and puts 17 or more
 * on the heap.
 */
#include "core_base/src/helper/decimal_figure.h"

#include <algorithm>
#include <ostream>

namespace core_module {

void DecimalFigure::setWritten(const Decimal& number) {
    setText(decimalText(number));
}

void DecimalFigure::setWritten(Int128 mantissa, unsigned long scale) {
    setWritten(fixedDecimal(mantissa, scale));
}

void DecimalFigure::setText(std::string_view text) {
    releaseText();
    if (text.size() > kInlineText) {
        heap_.characters = new char[text.size()];
        std::copy(text.begin(), text.end(), heap_.characters);
        heap_.length = text.size();
        length_ = kTextApart;
    } else {
        std::copy(text.begin(), text.end(), inline_);
        length_ = static_cast<std::uint32_t>(text.size());
    }
    // Set only after the allocation: if new throws, scale_ is still the 0 left by releaseText, so
    // the destructor does not free the old block again.
    scale_ = kGivenText;
}

void DecimalFigure::copyText(const DecimalFigure& other) {
    setText(other.givenText());
}

std::string DecimalFigure::text() const {
    if (scale_ == kGivenText) return std::string(givenText());
    std::string out;
    assignDecimalText(out, fixedDecimal(mantissa(), scale_));
    return out;
}

Decimal DecimalFigure::givenNumber() const {
    return parseDecimalOrZero(givenText());
}

void PrintTo(const DecimalFigure& figure, std::ostream* out) {
    *out << '"' << figure.text() << '"';
}

}  // namespace core_module
