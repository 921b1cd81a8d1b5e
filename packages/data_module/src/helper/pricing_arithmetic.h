#pragma once

// The steps the point-of-sale line pricing is made of, on decimal texts. "At scale n": computed
// exactly and read back rounded to n places, halves away from zero, without trailing zeros.

#include <string>
#include <string_view>

namespace data_module::pricing {

std::string atScale(std::string_view value, int scale);
std::string addAt(std::string_view a, std::string_view b, int scale);
std::string subtractAt(std::string_view a, std::string_view b, int scale);
std::string multiplyAt(std::string_view a, std::string_view b, int scale);
// a × b × c without rounding between the factors.
std::string multiplyAt(std::string_view a, std::string_view b, std::string_view c, int scale);
// The pricing quotient (cut after 18 places) read at the scale.
std::string divideAt(std::string_view a, std::string_view b, int scale);
// The tax rate as a fraction: rate ÷ 100 at 9 places.
std::string rateFraction(std::string_view ratePercent);
// 1 + the rate fraction, exactly.
std::string onePlusRateFraction(std::string_view ratePercent);
// amount ÷ (1 + rate fraction) at 9 places: an amount including tax without it.
std::string netAt9(std::string_view amount, std::string_view ratePercent);

}  // namespace data_module::pricing
