#pragma once

#include <QString>

#include <optional>
#include <string>

namespace pos_module {

// What a stock list's filter bar searched for last: a text and the range of days.
struct StockSearchFilter {
    std::optional<QString> text;
    std::optional<QString> start;
    std::optional<QString> end;
};

// A filter's part as a request carries it: none stays none.
std::optional<std::string> stockFilterText(const std::optional<QString>& value);

}  // namespace pos_module
