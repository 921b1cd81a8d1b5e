#include "pos_module/src/screen/cell/cell_text.h"

#include <QFontMetricsF>

#include <cmath>

namespace pos_module {

namespace {
constexpr size_t kCellTextHeights = 4;

// A text of one line that fits with room to spare takes one line at any wrapping; measuring its
// advance spares breaking it into lines.
bool cellTextFitsOnOneLine(const QString& text, const QFontMetricsF& metrics, int width) {
    if (text.contains(QLatin1Char('\n'))) return false;
    return text.isEmpty() || metrics.horizontalAdvance(text) + 1 < width;
}
}  // namespace

int CellText::heightForWidth(int width) const {
    if (measuredText_ != text() || !(measuredStyle_ == style()) || measuredLines_ != maxLines()) {
        measuredText_ = text();
        measuredStyle_ = style();
        measuredLines_ = maxLines();
        heights_.clear();
    }
    for (const auto& [w, h] : heights_)
        if (w == width) return h;
    const QFontMetricsF metrics(style().font());
    const int h = cellTextFitsOnOneLine(text(), metrics, width)
                      ? static_cast<int>(std::ceil(metrics.height()))
                      : TextView::heightForWidth(width);
    if (heights_.size() == kCellTextHeights) heights_.erase(heights_.begin());
    heights_.emplace_back(width, h);
    return h;
}

}  // namespace pos_module
