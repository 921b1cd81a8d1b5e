#include "pos_module/src/helper/utils/number_pad_append.h"

#include "core_base/src/helper/calculator_core.h"

#include <cctype>

namespace pos_module {

namespace {

// ^(?!0\d)(0|[1-9]\d{0,8})(\.\d{0,decimals})?$, the point only when the currency has decimals
bool numberPadIsPlainAmount(std::string_view text, int decimalDigits) {
    const auto point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    if (whole.empty() || whole.size() > 9) return false;
    if (whole.size() > 1 && whole.front() == '0') return false;
    for (char c : whole)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    if (point == std::string_view::npos) return true;
    if (decimalDigits <= 0) return false;
    const std::string_view fraction = text.substr(point + 1);
    if (static_cast<int>(fraction.size()) > decimalDigits) return false;
    for (char c : fraction)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// "62.50" shows as "62.5": the pad edits the shortest text of the number
std::string numberPadShortest(std::string text) {
    if (text.find('.') == std::string::npos) return text;
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

std::string numberPadAppend(std::string_view amount, int decimalDigits, std::string_view key, bool isAdd) {
    std::string next;
    if (key.empty()) {
        // what is left of a deleted character is taken as it is
        next = std::string(amount.substr(0, amount.empty() ? 0 : amount.size() - 1));
        return next.empty() ? std::string("0") : next;
    }
    if (isAdd) {
        const std::string sum = core_module::CalculatorCore(amount).add(key).exactText();
        next = numberPadShortest(core_module::roundDecimalText(sum, decimalDigits));
    } else if (amount == "0") {
        next = key == "." ? std::string("0.") : std::string(key);
    } else {
        next = std::string(amount) + std::string(key);
    }
    return numberPadIsPlainAmount(next, decimalDigits) ? next : std::string(amount);
}

}  // namespace pos_module
