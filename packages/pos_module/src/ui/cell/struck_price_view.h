#pragma once

#include "core_module/src/ui/common/text_view.h"

namespace pos_module {

// A price that no longer holds, drawn with a line through it. TextView paints with its style's
// font, so the line is drawn here over each shown line (left aligned, as the cells place it).
class StruckPriceView : public core_module::TextView {
    Q_OBJECT
public:
    StruckPriceView(QString text, core_module::TextStyle style, QWidget* parent = nullptr);

    // The height of the line through the text, from the widget's top, for the first shown line.
    qreal strikeY() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace pos_module
