#include "core_base/src/helper/decimal_figure.h"

#include <ostream>

namespace core_module {

void DecimalFigure::setBig(const Decimal& number) {
    // rare enough to be written at once
    text_ = decimalText(number);
    scale_ = kGivenText;
}

std::string DecimalFigure::text() const {
    if (scale_ == kGivenText) return text_;
    std::string out;
    assignDecimalText(out, fixedDecimal(mantissa_, scale_));
    return out;
}

Decimal DecimalFigure::number() const {
    if (scale_ == kGivenText) return parseDecimalOrZero(text_);
    return fixedDecimal(mantissa_, scale_);
}

void PrintTo(const DecimalFigure& figure, std::ostream* out) {
    *out << '"' << figure.text() << '"';
}

}  // namespace core_module
