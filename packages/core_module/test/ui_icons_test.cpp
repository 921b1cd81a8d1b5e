#include "core_module/src/ui/common/asset_image.h"
#include "tests/support/test_paths.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>

#include <filesystem>

using core_module::AssetImage;

namespace {

// Pictures read from the asset folder as files, not icons.
const QSet<QString> kIconsTestPhotographs = {
    QStringLiteral("images/login_bg.png"), QStringLiteral("images/account_img_discover.webp"),
    QStringLiteral("images/pos_home_bg.png"), QStringLiteral("images/pos_home_bg2.png"),
    QStringLiteral("images/pos_home_bg3.png")};

// Every picture name written in the program's sources ("images/..." and "icons/..."), spaces included.
QSet<QString> iconsTestNamesInSources() {
    static const QRegularExpression name(
        QStringLiteral(R"re("((?:images|icons)/[A-Za-z0-9_ ]+\.(?:svg|png|webp))")re"));
    QSet<QString> names;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(pavu_test::sourceDir() / "packages")) {
        const auto path = entry.path();
        if (!entry.is_regular_file() || path.string().find("/src/") == std::string::npos) continue;
        if (path.extension() != ".cpp" && path.extension() != ".h") continue;
        QFile file(QString::fromStdString(path.string()));
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (const auto& match : name.globalMatch(text)) names.insert(match.captured(1));
    }
    return names;
}

QImage iconsTestDrawn(const QString& path, std::optional<QColor> color = std::nullopt) {
    QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    AssetImage::paint(painter, path, QRectF(0, 0, 48, 48), color);
    painter.end();
    return image;
}

int iconsTestPaintedPixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) > 0;
    return count;
}

TEST(Icons, EveryPictureTheScreensNameIsDrawn) {
    const QSet<QString> names = iconsTestNamesInSources();
    ASSERT_GT(names.size(), 50);  // the scan found the sources
    for (const QString& path : names) {
        if (kIconsTestPhotographs.contains(path)) continue;
        SCOPED_TRACE(path.toStdString());
        EXPECT_TRUE(AssetImage::isKnown(path));
        EXPECT_GT(iconsTestPaintedPixels(iconsTestDrawn(path)), 20);  // no blank box
    }
}

TEST(Icons, ASetIconTakesTheColourItIsShownIn) {
    struct Case {
        const char* path;
        std::optional<QColor> color;
        QRgb expected;
    };
    const Case cases[] = {
        {"images/setting.svg", QColor(0xFF, 0x00, 0x00), qRgb(0xFF, 0x00, 0x00)},
        {"images/setting.svg", std::nullopt, qRgb(0x34, 0x40, 0x54)},  // the text colour
        {"images/warning.svg", std::nullopt, qRgb(0xF7, 0x90, 0x09)},  // its own default
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const QImage image = iconsTestDrawn(QString::fromUtf8(c.path), c.color);
        bool found = false;
        for (int y = 0; y < image.height() && !found; ++y)
            for (int x = 0; x < image.width() && !found; ++x)
                found = qAlpha(image.pixel(x, y)) == 255 &&
                        (image.pixel(x, y) & 0xFFFFFF) == (c.expected & 0xFFFFFF);
        EXPECT_TRUE(found);
    }
}

TEST(Icons, TheLogoKeepsItsOwnColours) {
    // a colour given to the logo does not repaint it: it stays the green mark with a white receipt
    const QImage image = iconsTestDrawn(QStringLiteral("images/ic_launcher.png"), QColor(Qt::red));
    EXPECT_EQ(image.pixel(4, 24) & 0xFFFFFF, 0x008F1Au);
    EXPECT_EQ(image.pixel(24, 12) & 0xFFFFFF, 0xFFFFFFu);
}

}  // namespace

namespace {

// Where a chevron points: the mean column of the dark ink on its middle row.
double iconsTestPointAt(const QImage& image) {
    double sum = 0;
    int count = 0;
    const int y = image.height() / 2;
    for (int x = 0; x < image.width(); ++x)
        if (qGray(image.pixel(x, y)) < 128) sum += x, ++count;
    return count ? sum / count : -1;
}

// The back and forward arrows point the reading direction: a right-to-left screen shows them
// mirrored, its other pictures as drawn.
TEST(Icons, TheArrowsPointTheReadingDirection) {
    const struct {
        const char* path;
        bool mirrored;
    } cases[] = {{"images/back.svg", true},       {"images/ic_back.svg", true},
                 {"images/arrow_left.svg", true}, {"images/arrow_right.svg", true},
                 {"images/search.svg", false},    {"images/filter.svg", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const auto drawnIn = [&](Qt::LayoutDirection direction) {
            AssetImage image(QString::fromLatin1(c.path), {48, 48});
            image.setLayoutDirection(direction);
            return image.grab().toImage();
        };
        const QImage ltr = drawnIn(Qt::LeftToRight);
        const QImage rtl = drawnIn(Qt::RightToLeft);
        EXPECT_EQ(rtl == ltr, !c.mirrored);
    }
    // the back arrow points to the start: left, or right where the text reads right to left
    AssetImage back(QStringLiteral("images/back.svg"), {48, 48});
    EXPECT_LT(iconsTestPointAt(back.grab().toImage()), 20);
    back.setLayoutDirection(Qt::RightToLeft);
    EXPECT_GT(iconsTestPointAt(back.grab().toImage()), 28);
}

}  // namespace
