#pragma once

#include <QString>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace erp_module {

// The refusal of a server line at `index` (from 0) whose price (as the document prices it),
// quantity or discount doesn't read (goodsLineUnreadFigures): named, never taken as 0.
std::optional<QString> unreadLineFigureRefusal(const std::vector<std::string>& unreadFigures,
                                               const std::string& goodsName, std::size_t index,
                                               bool pricesIncludeTax);

// The first such refusal among a document's lines.
template <class Lines>
std::optional<QString> firstUnreadLineFigure(const Lines& lines, bool pricesIncludeTax) {
    std::size_t index = 0;
    for (const auto& line : lines) {
        const std::string name = line.goodsData ? line.goodsData->name : std::string();
        if (auto refusal = unreadLineFigureRefusal(line.unreadFigures, name, index, pricesIncludeTax))
            return refusal;
        ++index;
    }
    return std::nullopt;
}

}  // namespace erp_module
