#include "pos_module/src/screen/cell/cell_text.h"

namespace pos_module {

namespace {
constexpr size_t kCellTextHeights = 4;
}

int CellText::heightForWidth(int width) const {
    if (measuredText_ != text() || !(measuredStyle_ == style()) || measuredLines_ != maxLines()) {
        measuredText_ = text();
        measuredStyle_ = style();
        measuredLines_ = maxLines();
        heights_.clear();
    }
    for (const auto& [w, h] : heights_)
        if (w == width) return h;
    const int h = TextView::heightForWidth(width);
    if (heights_.size() == kCellTextHeights) heights_.erase(heights_.begin());
    heights_.emplace_back(width, h);
    return h;
}

}  // namespace pos_module
