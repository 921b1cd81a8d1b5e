#include "pos_module/src/receipt/image/area_average_resize.h"

#include <gtest/gtest.h>

namespace pos_module {
namespace {

QImage greyRow(std::initializer_list<int> values) {
    QImage image(int(values.size()), 1, QImage::Format_ARGB32);
    int x = 0;
    for (int v : values) image.setPixel(x++, 0, qRgb(v, v, v));
    return image;
}

std::vector<int> greysOf(const QImage& image) {
    std::vector<int> out;
    for (int x = 0; x < image.width(); ++x) out.push_back(qRed(image.pixel(x, 0)));
    return out;
}

TEST(AreaAverageResize, EachTargetPixelIsTheMeanOfWhatItCovers) {
    struct Case {
        const char* name;
        QImage source;
        int width;
        std::vector<int> greys;
    };
    const Case cases[] = {
        {"halve", greyRow({0, 100, 200, 50}), 2, {50, 125}},
        {"thirds", greyRow({0, 30, 60, 90, 120, 150}), 3, {15, 75, 135}},
        // enlarging: a pixel between two sources takes a share of each
        {"enlarge 2 to 3", greyRow({0, 90}), 3, {0, 45, 90}},
        {"enlarge 2 to 4", greyRow({0, 200}), 4, {0, 0, 200, 200}},
        {"3 to 2", greyRow({0, 90, 180}), 2, {30, 150}},
        {"same size", greyRow({7, 8}), 2, {7, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage out = areaAverageResize(c.source, QSize(c.width, 1));
        EXPECT_EQ(out.format(), QImage::Format_ARGB32);
        EXPECT_EQ(greysOf(out), c.greys);
    }
}

TEST(AreaAverageResize, BothAxesAndAlphaAreAveraged) {
    QImage source(2, 2, QImage::Format_ARGB32);
    source.setPixel(0, 0, qRgba(255, 0, 0, 255));
    source.setPixel(1, 0, qRgba(0, 0, 255, 255));
    source.setPixel(0, 1, qRgba(0, 0, 0, 0));
    source.setPixel(1, 1, qRgba(0, 255, 0, 255));
    const QRgb one = areaAverageResize(source, QSize(1, 1)).pixel(0, 0);
    EXPECT_EQ(qAlpha(one), 191);
    EXPECT_EQ(qRed(one), 64);
    EXPECT_EQ(qGreen(one), 64);
    EXPECT_EQ(qBlue(one), 64);

    const QImage tall =
        areaAverageResize(greyRow({40, 80}).transformed(QTransform().rotate(90)), QSize(1, 4));
    EXPECT_EQ(tall.size(), QSize(1, 4));
    EXPECT_EQ(qRed(tall.pixel(0, 1)), qRed(tall.pixel(0, 0)));

    EXPECT_TRUE(areaAverageResize(QImage(), QSize(2, 2)).isNull());
    EXPECT_TRUE(areaAverageResize(source, QSize(0, 2)).isNull());
}

}  // namespace
}  // namespace pos_module
