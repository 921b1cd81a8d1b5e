#include "pos_module/src/receipt/image/area_average_resize.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace pos_module {

namespace {

struct AreaSpan {
    int first = 0;                // first source index covered
    std::vector<double> weights;  // coverage of each source index from `first`, summing to 1
};

// Target cell i covers source [i * from / to, (i + 1) * from / to).
std::vector<AreaSpan> areaSpans(int from, int to) {
    std::vector<AreaSpan> spans(static_cast<size_t>(to));
    const double scale = double(from) / to;
    for (int i = 0; i < to; ++i) {
        const double begin = i * scale;
        const double end = (i + 1) * scale;
        const int first = int(std::floor(begin));
        const int last = std::min(from - 1, int(std::ceil(end)) - 1);
        auto& span = spans[size_t(i)];
        span.first = first;
        for (int s = first; s <= last; ++s) {
            const double covered = std::min(end, double(s + 1)) - std::max(begin, double(s));
            span.weights.push_back(std::max(0.0, covered / scale));
        }
    }
    return spans;
}

using AreaPixel = std::array<double, 4>;  // a, r, g, b

}  // namespace

QImage areaAverageResize(const QImage& source, QSize target) {
    if (source.isNull() || target.isEmpty()) return {};
    const QImage src = source.convertToFormat(QImage::Format_ARGB32);
    const auto columns = areaSpans(src.width(), target.width());
    const auto rows = areaSpans(src.height(), target.height());

    // Horizontal pass per source row, kept in a small ring while the vertical pass needs it: each
    // source row is resized once, and the working set stays a few rows wide.
    size_t ringRows = 1;
    for (const auto& span : rows) ringRows = std::max(ringRows, span.weights.size() + 1);
    const size_t rowLength = size_t(target.width());
    std::vector<AreaPixel> ring(ringRows * rowLength);
    std::vector<int> ringSource(ringRows, -1);
    const auto wideRow = [&](int y) -> const AreaPixel* {
        const size_t slot = size_t(y) % ringRows;
        AreaPixel* row = ring.data() + slot * rowLength;
        if (ringSource[slot] == y) return row;
        ringSource[slot] = y;
        const auto* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        for (int x = 0; x < target.width(); ++x) {
            const auto& span = columns[size_t(x)];
            AreaPixel sum{};
            for (size_t k = 0; k < span.weights.size(); ++k) {
                const QRgb p = line[span.first + int(k)];
                const double w = span.weights[k];
                sum[0] += w * qAlpha(p);
                sum[1] += w * qRed(p);
                sum[2] += w * qGreen(p);
                sum[3] += w * qBlue(p);
            }
            row[x] = sum;
        }
        return row;
    };

    QImage out(target, QImage::Format_ARGB32);
    // std::lround without the library call: half away from zero, for the non-negative sums here
    const auto channel = [](double v) {
        if (!(v > 0)) return 0;
        if (v >= 255) return 255;
        int r = int(v + 0.5);
        if (r - v > 0.5) --r;  // v + 0.5 rounded up past the next integer
        return r;
    };
    std::vector<const AreaPixel*> sources;
    for (int y = 0; y < target.height(); ++y) {
        const auto& span = rows[size_t(y)];
        sources.clear();
        for (size_t k = 0; k < span.weights.size(); ++k) sources.push_back(wideRow(span.first + int(k)));
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < target.width(); ++x) {
            AreaPixel sum{};
            for (size_t k = 0; k < span.weights.size(); ++k) {
                const auto& p = sources[k][x];
                for (size_t c = 0; c < 4; ++c) sum[c] += span.weights[k] * p[c];
            }
            line[x] = qRgba(channel(sum[1]), channel(sum[2]), channel(sum[3]), channel(sum[0]));
        }
    }
    return out;
}

}  // namespace pos_module
