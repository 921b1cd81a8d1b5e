#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace pos_module {

// The width of a text on one line at 14 points; tests give exact widths.
using ChipTextWidth = std::function<int(const QString& text)>;

enum class ChipBarView { category, promotion };

// How many chips, from the first, fit in a bar of the given width beside the "More" drop-down;
// the chips after them go into that drop-down.
int fittingChipCount(int barWidth, const QStringList& chips, ChipBarView view, const QString& moreText,
                     const ChipTextWidth& textWidth);

// QFontMetrics of the application font at 14 points.
ChipTextWidth defaultChipTextWidth();

}  // namespace pos_module
