#pragma once

#include <string_view>

namespace data_module {

// The tabs of the POS desk, in their order. The codes of `orders` and `refund` also mark a local
// order body as a sale or a refund (the header's "status").
enum class POSDeskTab { cashier, dashboard, orders, refund, member, setting, store };

// The tab's position minus one, as text: "-1" for the first tab up to "5".
constexpr std::string_view code(POSDeskTab tab) {
    constexpr std::string_view kPosDeskTabCodes[] = {"-1", "0", "1", "2", "3", "4", "5"};
    return kPosDeskTabCodes[static_cast<int>(tab)];
}

}  // namespace data_module
