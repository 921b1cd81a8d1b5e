#include "pos_module/src/screen/cashier/page/chip_fitting.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>

namespace pos_module {
namespace {

// Room the bar keeps beside the chips (its left button and paddings) and each chip's own
// padding and gap, per view.
int chipBarReserve(ChipBarView view) {
    return view == ChipBarView::category ? 58 : 42;
}
int chipExtra(ChipBarView view) {
    return view == ChipBarView::category ? 16 + 4 : 16 + 2;
}

}  // namespace

int fittingChipCount(int barWidth, const QStringList& chips, ChipBarView view, const QString& moreText,
                     const ChipTextWidth& textWidth) {
    int left = barWidth - textWidth(moreText) - chipBarReserve(view);
    int count = 0;
    for (const auto& chip : chips) {
        left -= textWidth(chip) + chipExtra(view);
        if (left <= 0) break;
        ++count;
    }
    return count;
}

ChipTextWidth defaultChipTextWidth() {
    return [](const QString& text) {
        QFont font = QApplication::font();
        font.setPixelSize(14);
        return QFontMetrics(font).horizontalAdvance(text);
    };
}

}  // namespace pos_module
