#pragma once

#include <QImage>
#include <QSize>

namespace pos_module {

// Resizes by area averaging, smaller or larger: each target pixel is the mean of the source
// pixels it covers, each weighted by the share of it that is covered. Channels, alpha included,
// are averaged as they are (not premultiplied). The result is Format_ARGB32; an empty source or
// target gives a null image.
QImage areaAverageResize(const QImage& source, QSize target);

}  // namespace pos_module
