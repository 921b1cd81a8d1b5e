#pragma once

#include <QColor>

namespace pos_module {

// The colours the chart dashboard's sections share.
inline const QColor kChartGrey = QColor::fromRgba(0xFF667085u);      // secondary text, axis labels
inline const QColor kChartPaleGrey = QColor::fromRgba(0xFFF2F4F7u);  // tooltips, summaries, icon squares
inline const QColor kChartTileGrey = QColor::fromRgba(0xFFF9FAFBu);  // tiles and table rows
inline const QColor kChartGrid = QColor::fromRgba(0xFFE4E7ECu);
inline const QColor kChartBlue = QColor::fromRgba(0xFF5269FFu);

}  // namespace pos_module
