#pragma once

#include <string>
#include <string_view>

namespace pos_module {

// The one rule by which a number-pad key changes an amount text (refund and settlement pads).
// An empty key removes the last character ("0" when nothing is left) and checks nothing more; with
// isAdd the key is added to the amount, rounded to the currency's decimals; otherwise the key is
// appended, "0" being replaced by a digit and turned into "0." by ".". A result that is not a plain decimal
// (no leading zero before a digit, at most 9 integer digits, at most `decimalDigits` decimals, no point when
// there are none) leaves the amount unchanged.
std::string numberPadAppend(std::string_view amount, int decimalDigits, std::string_view key,
                            bool isAdd = false);

}  // namespace pos_module
