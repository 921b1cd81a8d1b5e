/*
 * Converts an optional filter text to UTF-8, keeping an empty text distinct from none.
 */
#include "pos_module/src/screen/stock/stock_search_filter.h"

namespace pos_module {

std::optional<std::string> stockFilterText(const std::optional<QString>& value) {
    if (!value) return std::nullopt;
    return value->toStdString();
}

}  // namespace pos_module
