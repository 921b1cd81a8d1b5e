/*
 * Loads pictures from a small local server and from a temporary asset folder, then paints the
 * resulting widgets into an image and checks single pixels. The address gets a size suffix first,
 * the cache fetches it, and the picture view shows the result or keeps its placeholder. Cache and
 * asset folder are shared by the whole process, so the fixture sets them up before each test.
 * Loading is asynchronous, so a test has to wait for the picture or for the failure before it
 * looks at the view.
 */
#include "core_module/src/helper/image_utils.h"

#include "core_module/src/helper/image_cache.h"
#include "tests/support/await_task.h"
#include "tests/support/event_wait.h"
#include "zq_download_kit/test/support/file_server.h"
#include "zq_download_kit/test/support/wait.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <memory>

namespace core_module {
namespace {

using zq_download_kit::testing::FileServer;
using zq_download_kit::testing::waitUntil;

std::string png(QColor color, int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// A black square that fills its whole area, so any pixel inside it tells whether it was drawn and
// in which colour.
const char* kSquareSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20"><rect width="20" height="20" fill="black"/></svg>)";
// Takes its fill from the surrounding colour instead of naming one, for the isCurrentColor option.
const char* kCurrentColorSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20"><rect width="20" height="20" fill="currentColor"/></svg>)";

// The view as painted, without any window background.
QImage rendered(QWidget* w) {
    w->show();
    QImage image(w->size(), QImage::Format_ARGB32_Premultiplied);
    // Pixels that no child paints stay transparent, which is how the clipped corner is recognised
    // later.
    image.fill(Qt::transparent);
    w->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Gives null for a view without a picture inside, so callers that use the result directly need a
// view that was built with an address to load.
PictureView* pictureOf(QWidget* view) {
    return view->findChild<PictureView*>("networkPicture");
}

TEST(ImageUtilsTest, SizedUrlAppendsTheSuffixUnlessTheAddressHasOne) {
    struct Case {
        std::optional<QString> url;
        ImageSize size;
        std::optional<QString> sized;
    };
    // An address that already ends in a size keeps it, even when another size is asked for.
    // One-digit sizes do not count as such an ending, so a_1x1.jpg gets a suffix of its own, and
    // so does an .svg address. An absent address stays absent and does not become a bare suffix.
    const Case cases[] = {
        {"https://img.example/a.png", ImageSize::medium, "https://img.example/a.png_200x200.jpg"},
        {"a.png", ImageSize::xSmall, "a.png_50x50.jpg"},
        {"a.png", ImageSize::small, "a.png_100x100.jpg"},
        {"a.png", ImageSize::large, "a.png_400x400.jpg"},
        {"a.png", ImageSize::xLarge, "a.png_800x800.jpg"},
        {"a.png", ImageSize::origin, "a.png"},
        {"a_100x100.jpg", ImageSize::xLarge, "a_100x100.jpg"},
        {"a_1000x20Xjpg", ImageSize::medium, "a_1000x20Xjpg"},  // any character before "jpg"
        {"a_1x1.jpg", ImageSize::medium, "a_1x1.jpg_200x200.jpg"},
        {"logo.svg", ImageSize::large, "logo.svg_400x400.jpg"},
        {"", ImageSize::medium, std::nullopt},
        {std::nullopt, ImageSize::medium, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url.value_or("<absent>").toStdString());
        EXPECT_EQ(ImageUtils::sizedUrl(c.url, c.size), c.sized);
    }
}

class NetworkImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GT(server.start(), 0);
        // The cache is a singleton; pictures left by an earlier test would be shown without asking
        // this test's server.
        ImageCache::instance().clear();
        // Only the sized address is served, so a request for the plain /red.png would fail. The
        // content is a PNG behind a .jpg name, and the next entry is an SVG behind one, so the
        // kind of picture has to be found from the bytes.
        server.setFile("/red.png_800x800.jpg", png(Qt::red, 30, 20));
        server.setFile("/logo.svg_200x200.jpg", kSquareSvg);
        ASSERT_TRUE(assets.isValid());
        ImageUtils::setAssetFolder(assets.path());
        QFile placeholder(assets.filePath("placeholder.svg"));
        ASSERT_TRUE(placeholder.open(QIODevice::WriteOnly));
        // The file is closed when SetUp() returns, so its content is on disk before a test body
        // reads it.
        placeholder.write(kSquareSvg);
    }
    // The temporary folder goes away with the fixture, so the process-wide setting must not keep
    // naming it.
    void TearDown() override { ImageUtils::setAssetFolder(QString()); }

    FileServer server;
    QTemporaryDir assets;
};

TEST_F(NetworkImageTest, RasterAndSvgPicturesLoadThroughTheCache) {
    // Designated initializers have to follow the order in which the option fields are declared, so
    // a new option must be put in its place and not at the end.
    std::unique_ptr<QWidget> raster(ImageUtils::networkImage(
        server.url("/red.png"),
        {.fit = ImageFit::fill, .height = 20, .size = ImageSize::xLarge, .key = "logo", .width = 30}));
    EXPECT_EQ(raster->objectName(), "logo");
    ASSERT_TRUE(waitUntil([&] { return pictureOf(raster.get())->hasPicture(); }));
    EXPECT_FALSE(pictureOf(raster.get())->isSvg());
    EXPECT_EQ(rendered(raster.get()).pixelColor(15, 10), QColor(Qt::red));

    std::unique_ptr<QWidget> svg(ImageUtils::networkImage(
        server.url("/logo.svg"), {.height = 20, .size = ImageSize::medium, .width = 20}));
    ASSERT_TRUE(waitUntil([&] { return pictureOf(svg.get())->hasPicture(); }));
    EXPECT_TRUE(pictureOf(svg.get())->isSvg());

    // Shown again: taken from the cache.
    const int gets = server.getCount();
    std::unique_ptr<QWidget> again(
        ImageUtils::networkImage(server.url("/red.png"), {.size = ImageSize::xLarge}));
    ASSERT_TRUE(waitUntil([&] { return pictureOf(again.get())->hasPicture(); }));
    // An unchanged request count shows that the third view got its picture without asking the
    // server again.
    EXPECT_EQ(server.getCount(), gets);
}

TEST_F(NetworkImageTest, PlaceholderStandsForMissingAndFailedPictures) {
    std::unique_ptr<QWidget> empty(ImageUtils::networkImage("", {.height = 30, .width = 40}));
    EXPECT_EQ(rendered(empty.get()).size(), QSize(40, 30));
    // With neither an address nor a placeholder the view is an empty box, but it still takes up
    // the 40 by 30 it was given.
    EXPECT_TRUE(empty->findChildren<QWidget*>().isEmpty());

    std::unique_ptr<QWidget> failed(ImageUtils::networkImage(
        server.url("/missing.png"), {.height = 20, .placeholder = "placeholder.svg", .width = 20}));
    // A second load of the same address ends after the view's own one.
    EXPECT_TRUE(pavu_test::await(ImageCache::instance().load(server.url("/missing.png"))).isLeft());
    // Lets the view handle the failure that may still be queued for it before the test looks
    // inside.
    pavu_test::drainPostedEvents();
    const auto* picture = failed->findChild<PictureView*>("networkPicture");
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(picture->hasPicture());
    // Black is the colour of the placeholder's square, so the asset file was drawn in place of the
    // picture.
    EXPECT_EQ(rendered(failed.get()).pixelColor(10, 10), QColor(Qt::black));
}

// The placeholders the screens name are drawn, with no asset folder behind them.
TEST_F(NetworkImageTest, DrawnPlaceholdersShowWhileThePictureLoadsAndWhenItFails) {
    // A folder that does not exist, so whatever gets painted cannot have come from an asset file.
    ImageUtils::setAssetFolder(QDir(assets.path()).filePath("none"));
    const QColor grey(0x98, 0xA2, 0xB3);  // the placeholder's default colour
    // One exact match is enough, since smoothed edges blend the grey with what lies behind them.
    const auto painted = [&](QWidget* view) {
        const QImage image = rendered(view);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == grey) return true;
        return false;
    };
    std::unique_ptr<QWidget> loading(ImageUtils::networkImage(
        server.url("/red.png"),
        {.height = 40, .size = ImageSize::xLarge, .placeholder = "images/ic_def_avator.svg", .width = 40}));
    EXPECT_TRUE(painted(loading.get()));  // no event has run yet: the picture cannot have come
    ASSERT_TRUE(waitUntil([&] { return pictureOf(loading.get())->hasPicture(); }));
    // The centre has turned red, so the picture has taken over from the placeholder.
    EXPECT_EQ(rendered(loading.get()).pixelColor(20, 20), QColor(Qt::red));

    std::unique_ptr<QWidget> failed(ImageUtils::networkImage(
        server.url("/gone.png"), {.height = 40, .placeholder = "images/img_no proudct.svg", .width = 40}));
    EXPECT_TRUE(pavu_test::await(ImageCache::instance().load(server.url("/gone.png"))).isLeft());
    pavu_test::drainPostedEvents();
    EXPECT_FALSE(pictureOf(failed.get())->hasPicture());
    EXPECT_TRUE(painted(failed.get()));

    std::unique_ptr<QWidget> none(
        ImageUtils::networkImage("", {.height = 40, .placeholder = "images/ic_def_avator.svg", .width = 40}));
    EXPECT_EQ(rendered(none.get()).size(), QSize(40, 40));
    EXPECT_TRUE(painted(none.get()));
}

TEST_F(NetworkImageTest, AssetsAreTintedAndClipped) {
    std::unique_ptr<QWidget> tinted(
        ImageUtils::assetImage("placeholder.svg", {.color = QColor(Qt::blue), .height = 20, .width = 20}));
    EXPECT_EQ(rendered(tinted.get()).pixelColor(10, 10), QColor(Qt::blue));

    QFile current(assets.filePath("current.svg"));
    ASSERT_TRUE(current.open(QIODevice::WriteOnly));
    current.write(kCurrentColorSvg);
    // Writes the file out before assetImage() reads it by name.
    current.close();
    std::unique_ptr<QWidget> currentColor(ImageUtils::assetImage(
        "current.svg", {.color = QColor(Qt::green), .height = 20, .isCurrentColor = true, .width = 20}));
    EXPECT_EQ(rendered(currentColor.get()).pixelColor(10, 10), QColor(Qt::green));

    std::unique_ptr<QWidget> rounded(
        ImageUtils::assetImage("placeholder.svg", {.radius = 8, .height = 20, .width = 20}));
    const QImage image = rendered(rounded.get());
    // With a radius of 8 the corner pixel lies about 10.6 from the centre of the corner's arc,
    // outside the clip, while the middle of the square keeps its black.
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::black));
}

TEST_F(NetworkImageTest, NetworkImageBytesArePngOfTheLargeSize) {
    const auto bytes = pavu_test::await(ImageUtils::networkImageBytes(server.url("/red.png")));
    // left() is evaluated only when the assertion fails, so it is not called on a successful
    // result.
    ASSERT_TRUE(bytes.isRight()) << bytes.left().toStdString();
    QImage decoded;
    ASSERT_TRUE(decoded.loadFromData(bytes.right(), "PNG"));
    // The picture keeps its own 30 by 20: the 800x800 in the address chooses what is fetched and
    // scales nothing here.
    EXPECT_EQ(decoded.size(), QSize(30, 20));

    const auto failed = pavu_test::await(ImageUtils::networkImageBytes(server.url("/missing.png")));
    ASSERT_TRUE(failed.isLeft());
    EXPECT_TRUE(failed.left().startsWith("Failed to convert image to Uint8List: "));
}

}  // namespace
}  // namespace core_module
