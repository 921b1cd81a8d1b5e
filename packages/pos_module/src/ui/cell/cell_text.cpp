#include "pos_module/src/ui/cell/cell_text.h"

#include <QFontMetricsF>

#include <cmath>

namespace pos_module {

namespace {
constexpr size_t kCellTextHeights = 4;
}  // namespace

int CellText::heightForWidth(int width) const {
    if (measuredText_ != text() || !(measuredStyle_ == style()) || measuredLines_ != maxLines()) {
        measuredText_ = text();
        measuredStyle_ = style();
        measuredLines_ = maxLines();
        heights_.clear();
        measureOneLine();
    }
    for (const auto& [w, h] : heights_)
        if (w == width) return h;
    // a text of one line that fits with room to spare takes one line at any wrapping
    const bool fits = oneLineWidth_ && *oneLineWidth_ + 1 < width;
    const int h = fits ? oneLineHeight_ : TextView::heightForWidth(width);
    if (heights_.size() == kCellTextHeights) heights_.erase(heights_.begin());
    heights_.emplace_back(width, h);
    return h;
}

// The text's advance, measured once per text and style, spares breaking it into lines.
void CellText::measureOneLine() const {
    oneLineWidth_.reset();
    if (measuredText_.contains(QLatin1Char('\n'))) return;
    const QFontMetricsF metrics(measuredStyle_.font());
    oneLineWidth_ = measuredText_.isEmpty() ? 0.0 : metrics.horizontalAdvance(measuredText_);
    oneLineHeight_ = static_cast<int>(std::ceil(metrics.height()));
}

}  // namespace pos_module
