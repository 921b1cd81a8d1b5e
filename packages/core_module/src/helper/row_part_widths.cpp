/*
 * Shares out a row's width in two passes, since the weighted parts can only be sized once the
 * natural ones have taken theirs.
 */
#include "core_module/src/helper/row_part_widths.h"

#include <algorithm>

namespace core_module {

std::vector<double> rowPartWidths(double width, const std::vector<RowPartSize>& parts) {
    std::vector<double> widths(parts.size(), 0);
    double left = width;
    double weights = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].weight > 0) {
            weights += parts[i].weight;
            continue;
        }
        // At width 100, natural widths of 70 and 50 become 70 and 30.
        widths[i] = std::min(std::max(0.0, left), parts[i].natural);
        left -= widths[i];
    }
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (parts[i].weight > 0 && weights > 0) widths[i] = std::max(0.0, left) * parts[i].weight / weights;
    return widths;
}

}  // namespace core_module
