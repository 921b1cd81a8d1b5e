#pragma once

#include "core_module/src/ui/common/text_view.h"

#include <optional>
#include <utility>
#include <vector>

namespace pos_module {

// A TextView that remembers its height at the last few widths for its current text and style:
// the cart's layouts ask each of many texts for the same widths while they settle. A text that
// fits on one line is measured once, by its advance.
class CellText : public core_module::TextView {
    Q_OBJECT
public:
    using TextView::TextView;

    int heightForWidth(int width) const override;

private:
    void measureOneLine() const;

    mutable QString measuredText_;
    mutable core_module::TextStyle measuredStyle_;
    mutable int measuredLines_ = -1;
    mutable std::vector<std::pair<int, int>> heights_;  // width, height
    mutable std::optional<qreal> oneLineWidth_;         // none: more than one line
    mutable int oneLineHeight_ = 0;
};

}  // namespace pos_module
