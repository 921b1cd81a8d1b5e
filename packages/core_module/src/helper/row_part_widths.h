#pragma once

#include <vector>

namespace core_module {

// One part of a row laid out side by side: weight 0 takes its natural width, a weighted part a
// share of what is left.
struct RowPartSize {
    double weight = 0;
    double natural = 0;
};

// The parts' widths across `width`: natural-width parts take theirs in order while room is left,
// the weighted parts share the rest by weight. Nothing is negative.
std::vector<double> rowPartWidths(double width, const std::vector<RowPartSize>& parts);

}  // namespace core_module
