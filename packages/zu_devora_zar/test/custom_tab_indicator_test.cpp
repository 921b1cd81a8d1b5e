#include "zu_devora_zar/src/custom_tab_indicator.h"
#include "zu_devora_zar/src/keep_alive_wrapper.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QLabel>
#include <QPainter>

using namespace zu_devora_zar;

namespace {

TEST(CustomTabIndicator, IsFiftyTwoWideWhateverTheTab) {
    const CustomTabIndicator indicator({QColor(0xFF008F1A), 3});
    struct Case {
        QRectF tab;
        QRectF expected;
    };
    const Case cases[] = {
        {QRectF(0, 0, 100, 44), QRectF(24, 39, 52, 3)},
        {QRectF(100, 0, 40, 44), QRectF(94, 39, 52, 3)},  // 6 beyond each side of a narrow tab
    };
    for (const auto& c : cases) {
        EXPECT_EQ(indicator.indicatorRect(c.tab), c.expected);
        EXPECT_EQ(indicator.clipPath(c.tab).boundingRect(), c.expected);
    }
}

TEST(CustomTabIndicator, PaintsOneBarInItsColour) {
    const CustomTabIndicator indicator({QColor(0xFFED1C24), 3});
    QImage image(100, 44, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    indicator.paint(p, QRectF(0, 0, 100, 44));
    p.end();
    EXPECT_EQ(image.pixelColor(50, 40).rgba(), 0xFFED1C24u);  // centre of the bar
    EXPECT_EQ(image.pixelColor(50, 36).rgba(), 0xFFFFFFFFu);  // above it
    EXPECT_EQ(image.pixelColor(10, 40).rgba(), 0xFFFFFFFFu);  // outside its 52
}

TEST(KeepAliveWrapper, DecidesOnceWhenFirstShown) {
    KeepAliveWrapper wrapper(new QLabel("tab"), true);
    wrapper.setKeepAlive(false);  // before the first show: still free to change
    wrapper.show();
    EXPECT_FALSE(wrapper.wantKeepAlive());
    wrapper.setKeepAlive(true);
    EXPECT_FALSE(wrapper.wantKeepAlive());
}

}  // namespace
