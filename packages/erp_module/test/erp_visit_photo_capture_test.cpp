/*
 * Drives the photo grids of a visit from the tap to the stored file. A queued source hands over a
 * generated picture, the grid stores it in the upload folder, and the tests check the tiles, the
 * file, the pixels of the caption band and the answer in the form. The fixture registers its
 * location and photo sources in DI before a test builds a grid, and points XDG_DATA_HOME at a
 * fresh temporary directory. A test queues its picture before it taps, then spins the event loop
 * until the awaited state appears.
 */
#include "erp_module/test/erp_location_fakes.h"
#include "erp_module/test/erp_served_screen_fixture.h"
#include "erp_module/test/erp_ui_test_support.h"

#include "config_module/src/config.h"
#include "core_base/src/ui/file_picker/cache/upload_folders.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/ui/common/dialog_route.h"
#include "core_module/src/ui/file_picker/image/watermark.h"
#include "core_module/src/ui/preview/pavu_image_preview.h"
#include "erp_module/src/location/service/location_utils.h"
#include "erp_module/src/ui/bottom_single_choose_dialog.h"
#include "erp_module/src/visit/bloc/task_custom_img_upload_cubit.h"
#include "erp_module/src/visit/bloc/upload_img_wrap_cubit.h"
#include "erp_module/src/visit/service/visit_photo_source.h"
#include "erp_module/src/visit/service/visit_photo_store.h"
#include "erp_module/src/visit/service/visit_photo_utils.h"
#include "erp_module/src/visit/vo/custom_form.h"
#include "erp_module/src/visit/vo/visit_photo_paths.h"
#include "erp_module/src/visit/widget/custom_ctrl_img_upload.h"
#include "erp_module/src/visit/widget/upload_img_widget.h"
#include "erp_module/src/visit/widget/upload_img_wrap.h"
#include "tests/support/event_wait.h"
#include "zq_http_kit/src/api_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <deque>

namespace erp_module::test {
namespace {

using pavu_test::spinUntil;

// The default position of the fixture. An address is found for it, which gives the caption its
// fourth line.
const GeoPosition kVisitPhotoNairobi{.latitude = -1.2864, .longitude = 36.8172};
const GeoPosition kVisitPhotoNowhere{.latitude = 3.5, .longitude = 36.0};  // no place answers there

// The picture the test hands over as picked, one answer per pick (nothing: a cancelled pick).
class QueuedPhotoSource : public VisitPhotoSource {
public:
    // Camera and album draw from this one queue, front first, so the pick counters are what tells
    // the two apart.
    std::deque<std::optional<QString>> answers;
    int cameraPicks = 0;
    int albumPicks = 0;

    QCoro::Task<std::optional<QString>> takePhoto() override {
        // Counted before the answer is looked up, so a cancelled pick counts too. The tests use
        // that to see that a tap arrived even though no photo follows.
        ++cameraPicks;
        co_return next();
    }
    QCoro::Task<std::optional<QString>> pickFromAlbum() override {
        ++albumPicks;
        co_return next();
    }

private:
    std::optional<QString> next() {
        // An empty queue acts as a cancelled pick, so a test cancels simply by queueing nothing.
        if (answers.empty()) return std::nullopt;
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// Wraps the setup of its base class: the environment variable changes before the base SetUp and is
// put back after the base TearDown, so the base works with the temporary directory throughout.
class VisitPhotoCaptureTest : public ErpServedScreenTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(dataHome.isValid());
        savedDataHome = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
        ErpServedScreenTest::SetUp();
        // LocationUtils is used through static calls and so can outlast a test. It is reset at
        // both ends to keep one test's position out of the next.
        LocationUtils::forgetTracking();
        geo->lastKnown = kVisitPhotoNairobi;
        // The container gets the same object that geo points to, so a test can still change
        // lastKnown after SetUp, as long as it does so before it builds the grid.
        core_module::DI::registerSingleton<GeoLocationService>(geo);
        core_module::DI::registerSingleton<zq_http_kit::ApiServiceCustom>(
            std::make_shared<zq_http_kit::ApiServiceCustom>(
                server.origin(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{}));
        core_module::DI::registerSingleton<VisitPhotoSource>(source);
        config_module::SymbolConfig symbol;
        symbol.dateTimeFormat = QStringLiteral("yyyy-MM-dd");
        // Config is global too. TearDown sets a default SymbolConfig again.
        config_module::Config::setSymbol(symbol);
    }
    void TearDown() override {
        // Goes first, while the services registered in SetUp are still there. It is null, and the
        // delete does nothing, when a test never called show().
        delete shown;
        for (auto* route : window.findChildren<core_module::DialogRoute*>())
            if (!route->isPopped()) route->pop();
        core_module::ToastUtils::dismissLoading();
        config_module::Config::setSymbol({});
        core_module::DI::unregister<VisitPhotoSource>();
        core_module::DI::unregister<zq_http_kit::ApiServiceCustom>();
        core_module::DI::unregister<GeoLocationService>();
        LocationUtils::forgetTracking();
        ErpServedScreenTest::TearDown();
        qputenv("XDG_DATA_HOME", savedDataHome);
    }

    // A white picture written as picked by the camera or the album.
    QString picture(const QString& name, QSize size = QSize(480, 360)) {
        QImage image(size, QImage::Format_RGB32);
        // The white ground matters: bandHeight() finds the caption by the first dark pixel.
        image.fill(Qt::white);
        const QString path = QDir(picked.path()).filePath(name);
        // The suffix of the name picks the file format, so "shelf.jpg" is written as JPEG and
        // "again.png" as PNG.
        EXPECT_TRUE(image.save(path));
        return path;
    }
    // The tests append file names directly to this path, so they rely on it ending with a
    // separator.
    static QString uploadFolder() { return core_module::UploadFolders::uploadBaseFolder(); }
    static QStringList uploadFiles() { return QDir(uploadFolder()).entryList(QDir::Files, QDir::Name); }

    // Puts the grid on screen and waits for the place of the caption.
    template <class W>
    W* show(W* widget, const VisitPhotoGridCubit& cubit) {
        // Remembered so that TearDown can delete the widget before the services go.
        shown = widget;
        window.layout()->addWidget(widget);
        // A lookup that finds no address ends as well, so this wait also suits the test without
        // one. A photo taken earlier could miss the address line.
        EXPECT_TRUE(spinUntil([&] { return cubit.locationLookupEnded(); }));
        return widget;
    }
    // The row's widgets can lag behind the cubit's state, hence the wait for an exact count. The
    // tests fetch the tiles again after a change instead of keeping old pointers.
    static std::vector<UploadImgWidget*> tilesOf(UploadImgTilesRow* row, std::size_t count) {
        EXPECT_TRUE(spinUntil([&] { return row->tileWidgets().size() == count; }));
        return row->tileWidgets();
    }
    // Reduces the grid to its tile types: 0 is the add tile, 1 a photo on the device, 2 a picture
    // on the server. One photo followed by the add tile reads {1, 0}.
    static std::vector<int64_t> typesOf(const VisitPhotoGridCubit& cubit) {
        std::vector<int64_t> types;
        for (const auto& tile : cubit.state().tiles) types.push_back(tile.type);
        return types;
    }
    // The height of the caption band: where the white picture turns dark, left of the text.
    static int bandHeight(const QImage& image) {
        // Walks down the pixel column x = 4 from the top. In a picture 1200 high whose first dark
        // row is 1000, the band is 1200 - 1000 = 200 high. White has a grey value of 255, so the
        // limit of 200 leaves room for slight JPEG noise. Without a band the answer is 0.
        for (int y = 0; y < image.height(); ++y)
            if (qGray(image.pixel(4, y)) < 200) return image.height() - y;
        return 0;
    }
    // Measures with Watermark itself at the same width instead of comparing with fixed pixel
    // numbers, which would depend on the fonts of the machine. Only the number of lines counts
    // here, not their words.
    static int expectedBand(int lines, int width) {
        core_module::Watermark mark;
        QStringList text;
        for (int i = 0; i < lines; ++i) text << QStringLiteral("line");
        mark.text = text.join(QLatin1Char('\n'));
        return mark.textHeight(width) + 16;
    }

    QTemporaryDir dataHome;
    // Kept apart from dataHome so that the source pictures do not turn up in uploadFiles().
    QTemporaryDir picked;
    QByteArray savedDataHome;
    std::shared_ptr<ScriptedGeoLocationService> geo = std::make_shared<ScriptedGeoLocationService>();
    std::shared_ptr<QueuedPhotoSource> source = std::make_shared<QueuedPhotoSource>();
    QWidget* shown = nullptr;
    const ImgWaterInfo info{.customerName = "Mama Mboga Stores", .subTaskName = "Shelf photo"};
};

// Anchored at both ends, with an optional counter before the suffix:
// "-watermark-1766200000000.png" and "-watermark-1766200000000-1.png" both match, a name with a
// folder in front does not.
const QRegularExpression kVisitPhotoStampedName(QStringLiteral("^-watermark-\\d{13}(-\\d+)?\\.png$"));

// The first tap takes the types from {0} to {1, 0}: the add tile turns into the photo and a new
// add tile follows. The second tap hits the photo itself and changes its file, while key and tile
// count stay.
TEST_F(VisitPhotoCaptureTest, APickedPhotoBecomesACaptionedPngInTheTappedTileAndReplacesItLater) {
    auto* grid = new UploadImgWrap(info, false, {});
    show(grid, *grid->cubit());
    const auto& cubit = *grid->cubit();
    ASSERT_EQ(typesOf(cubit), (std::vector<int64_t>{0}));
    const std::string addKey = cubit.state().tiles[0].randomKey;

    source->answers.push_back(picture(QStringLiteral("shelf.jpg"), QSize(1600, 1200)));
    tilesOf(grid->tilesRow(), 1)[0]->tapArea()->tap();
    ASSERT_TRUE(spinUntil([&] { return typesOf(cubit) == std::vector<int64_t>{1, 0}; }));
    // A copy, because the tile in the state gets another file name later in the test and the old
    // one is needed for comparison.
    const UploadImgTemp first = cubit.state().tiles[0];
    EXPECT_EQ(first.randomKey, addKey);  // the tapped tile itself became the photo
    const QString name = QString::fromStdString(first.localFilePath);
    EXPECT_TRUE(kVisitPhotoStampedName.match(name).hasMatch()) << name.toStdString();
    EXPECT_EQ(uploadFiles(), QStringList{name});  // the JPEG step's copy is gone
    const QImage stamped(uploadFolder() + name);
    // The size is that of the picked picture, so the caption is painted over its lower part and
    // not added below it.
    ASSERT_EQ(stamped.size(), QSize(1600, 1200));
    EXPECT_EQ(bandHeight(stamped), expectedBand(4, 1600));  // the address is known: four lines
    EXPECT_EQ(grid->photoPaths(), first.localFilePath);
    // The counter takes in photos only: there are two tiles by now, but the add tile does not
    // count.
    EXPECT_TRUE(spinUntil([&] { return grid->counter()->text() == QStringLiteral("1/6"); }));
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());

    source->answers.push_back(picture(QStringLiteral("again.png")));
    tilesOf(grid->tilesRow(), 2)[0]->tapArea()->tap();
    // The types are {1, 0} before and after this pick, so only the changed file name shows that it
    // is done.
    ASSERT_TRUE(spinUntil([&] { return cubit.state().tiles[0].localFilePath != first.localFilePath; }));
    EXPECT_EQ(typesOf(cubit), (std::vector<int64_t>{1, 0}));  // replaced in place, no tile more
    EXPECT_EQ(cubit.state().tiles[0].randomKey, addKey);
    EXPECT_EQ(source->cameraPicks, 2);
    EXPECT_EQ(source->albumPicks, 0);  // the sub-task grid offers the camera only
}

TEST_F(VisitPhotoCaptureTest, WithoutAnAddressTheCaptionHasThreeLines) {
    // Has to be set before the grid is made and show() waits for the lookup.
    geo->lastKnown = kVisitPhotoNowhere;
    auto* grid = new UploadImgWrap(info, false, {});
    show(grid, *grid->cubit());
    EXPECT_FALSE(grid->cubit()->location()->address.has_value());
    source->answers.push_back(picture(QStringLiteral("shelf.jpg"), QSize(1600, 1000)));
    tilesOf(grid->tilesRow(), 1)[0]->tapArea()->tap();
    ASSERT_TRUE(spinUntil([&] { return grid->cubit()->state().tiles[0].type == 1; }));
    const QImage stamped(uploadFolder() +
                         QString::fromStdString(grid->cubit()->state().tiles[0].localFilePath));
    // The band is measured from the lower edge, so the height of 1000 plays no part. The width
    // must match the picture's 1600, since the text is measured for it.
    EXPECT_EQ(bandHeight(stamped), expectedBand(3, 1600));
}

TEST_F(VisitPhotoCaptureTest, ThePhotoControlFollowsItsLimitWritesTheFormAndChecksItsRequiredAnswer) {
    // The flag "isNull": true makes an answer required, as the failing validate() below shows.
    // "isCamera" lets a tap go straight to the camera, and photoMaxLimit replaces the limit of 6
    // seen in the sub-task grid.
    CustomForm form = CustomForm::open(
        R"([{"id":"r1","name":"Shelf","formType":"pic","isNull":true,"photoMaxLimit":3,"isCamera":true}])",
        "");
    auto* control = new CustomCtrlImgUpload(form, 0, false, info);
    show(control, *control->cubit());
    const auto& cubit = *control->cubit();
    EXPECT_FALSE(control->validate());
    EXPECT_FALSE(control->errorLine()->isHidden());
    EXPECT_EQ(control->errorLine()->text(), QStringLiteral("Please upload images"));
    bool hinted = false;
    // Searches the labels below the control, because the hint carries the limit of 3 taken from
    // the form.
    for (auto* label : control->findChildren<QLabel*>())
        hinted |= label->text() == QStringLiteral("The maximum number of pictures can be uploaded is 3");
    EXPECT_TRUE(hinted);

    for (std::size_t taken = 0; taken < 3; ++taken) {
        source->answers.push_back(picture(QStringLiteral("p%1.jpg").arg(taken)));
        // The add tile is the last one until the limit is reached. With one photo taken the types
        // are {1, 0}, so two tiles are awaited and the second is tapped.
        tilesOf(control->tilesRow(), taken + 1).back()->tapArea()->tap();
        // Counts photos, not tiles: the first round ends with one photo in two tiles, the third
        // with three photos in three tiles.
        ASSERT_TRUE(spinUntil([&] { return VisitUtils::photoCount(cubit.state().tiles) == int(taken) + 1; }));
    }
    EXPECT_EQ(typesOf(cubit), (std::vector<int64_t>{1, 1, 1}));  // the limit reached: no add tile
    // The form is waited for separately, since its answer may follow the cubit's state with a
    // delay.
    ASSERT_TRUE(spinUntil([&] { return form.images(0).size() == 3; }));
    EXPECT_EQ(*form.answers()[0].data, control->value());
    EXPECT_TRUE(control->validate());
    EXPECT_TRUE(control->errorLine()->isHidden());

    const auto tiles = tilesOf(control->tilesRow(), 3);
    ASSERT_NE(tiles[1]->deleteMark(), nullptr);
    // The name is copied before the tap, as the tile is gone from the state afterwards. The middle
    // photo is chosen so that the last one has to move up.
    const std::string removed = cubit.state().tiles[1].localFilePath;
    tiles[1]->deleteMark()->tap();
    ASSERT_TRUE(spinUntil([&] {
        return typesOf(cubit) == std::vector<int64_t>{1, 1, 0};
    }));  // the add tile is back
    EXPECT_TRUE(spinUntil([&] { return form.images(0).size() == 2; }));
    EXPECT_EQ(control->value().find(removed), std::string::npos);

    const auto before = cubit.state();
    tilesOf(control->tilesRow(), 3)[2]->tapArea()->tap();  // the pick is cancelled
    // Three photos were taken above, so this tap is the fourth camera pick. The queue is empty by
    // then, which makes it a cancelled one.
    ASSERT_TRUE(spinUntil([&] { return source->cameraPicks == 4; }));
    // No change is expected, so there is no state to wait for. Running the pending events gives a
    // late change the chance to show before the comparison.
    pavu_test::drainPostedEvents();
    EXPECT_EQ(cubit.state(), before);
    EXPECT_FALSE(cubit.isStoring());
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
}

TEST_F(VisitPhotoCaptureTest, AReadOnlyGridHasNoAddTileAndItsTapsOpenThePreview) {
    QImage kept(200, 100, QImage::Format_RGB32);
    kept.fill(Qt::red);
    ASSERT_TRUE(kept.save(uploadFolder() + QStringLiteral("-watermark-1766200000000.png")));
    // The form of the path decides the type: the bare file name becomes a 1, the https address a
    // 2. No 0 follows, because the grid is read-only.
    auto* grid = new UploadImgWrap(
        info, true,
        {imageFromPath("-watermark-1766200000000.png"), imageFromPath("https://cdn.example/a.png")});
    show(grid, *grid->cubit());
    const auto tiles = tilesOf(grid->tilesRow(), 2);
    EXPECT_EQ(typesOf(*grid->cubit()), (std::vector<int64_t>{1, 2}));
    for (auto* tile : tiles) EXPECT_EQ(tile->deleteMark(), nullptr);
    tiles[0]->tapArea()->tap();
    core_module::ImagePreviewView* preview = nullptr;
    // The predicate stores what it finds, so preview is set once the wait succeeds. On a timeout
    // the ASSERT leaves the test before the pointer is used.
    ASSERT_TRUE(
        spinUntil([&] { return (preview = window.findChild<core_module::ImagePreviewView*>()) != nullptr; }));
    EXPECT_EQ(preview->pageCount(), 1);  // the device photo, not the server picture
    EXPECT_EQ(source->cameraPicks, 0);

    // a required control of a finished visit with server pictures only still has no answer
    CustomForm form = CustomForm::open(R"([{"id":"r1","name":"Shelf","formType":"pic","isNull":true}])",
                                       R"([{"id":"r1","name":"Shelf","data":"https://cdn.example/a.png"}])");
    // Lives on the stack and is not passed to show(), which would make TearDown delete it. The
    // wait for the lookup is therefore repeated by hand.
    CustomCtrlImgUpload control(form, 0, true, info);
    EXPECT_TRUE(spinUntil([&] { return control.cubit()->locationLookupEnded(); }));
    EXPECT_EQ(typesOf(*control.cubit()), (std::vector<int64_t>{2}));
    EXPECT_FALSE(control.validate());
}

// With std::nullopt in place of the caption details the photo takes the other path: it is saved as
// JPEG under a name without the watermark prefix, even though a PNG was picked.
TEST_F(VisitPhotoCaptureTest, APhotoWithoutCaptionInformationIsKeptAsAPlainFileOfTheUploadFolder) {
    CustomForm form = CustomForm::open(R"([{"id":"r1","name":"Receipt","formType":"receipt"}])", "");
    auto* control = new CustomCtrlImgUpload(form, 0, false, std::nullopt);
    show(control, *control->cubit());
    source->answers.push_back(picture(QStringLiteral("receipt.png")));
    // without "isCamera" the tap asks for the source: camera, album or cancel
    tilesOf(control->tilesRow(), 1)[0]->tapArea()->tap();
    // A QPointer turns null by itself should the sheet be destroyed once a row is chosen.
    QPointer<BottomSingleChooseDialog> sheet;
    ASSERT_TRUE(
        spinUntil([&] { return (sheet = window.findChild<BottomSingleChooseDialog*>()) != nullptr; }));
    ASSERT_EQ(sheet->rows().size(), 3u);
    EXPECT_EQ(sheet->rows()[1]->accessibleName(), "Select from Album");
    erpClick(sheet->rows()[1]);
    ASSERT_TRUE(spinUntil([&] { return control->cubit()->state().tiles[0].type == 1; }));
    EXPECT_EQ(source->albumPicks, 1);
    EXPECT_EQ(source->cameraPicks, 0);
    const QString name = QString::fromStdString(control->cubit()->state().tiles[0].localFilePath);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{13}(-\\d+)?\\.jpg$")).match(name).hasMatch())
        << name.toStdString();
    // The reader checks the file's content, so a PNG that merely carries the .jpg suffix would not
    // pass as "jpeg".
    QImageReader reader(uploadFolder() + name);
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    EXPECT_EQ(reader.size(), QSize(480, 360));
    EXPECT_TRUE(control->validate());  // not required
}

// The file has a picture's suffix but holds plain text, so it cannot be decoded. Without a caption
// its bytes are copied as they are and the suffix stays. With a caption there is nothing to paint
// on, and no name comes back.
TEST_F(VisitPhotoCaptureTest, APictureThatCannotBeReEncodedIsCopiedOrRefused) {
    const QString broken = QDir(picked.path()).filePath(QStringLiteral("scan.png"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no picture at all");
    // Closing writes out the buffered bytes. Otherwise the store could read an empty file.
    file.close();
    // Returns its result directly, so no event loop is needed. The result is a name inside the
    // upload folder, not a full path.
    const auto copied = storeVisitPhotoNow(broken, std::nullopt);
    ASSERT_TRUE(copied.has_value());
    EXPECT_TRUE(copied->ends_with(".png"));
    QFile kept(uploadFolder() + QString::fromStdString(*copied));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("no picture at all"));
    EXPECT_FALSE(storeVisitPhotoNow(broken, QStringLiteral("caption")).has_value());  // nothing to caption

    auto* grid = new UploadImgWrap(info, false, {});
    show(grid, *grid->cubit());
    source->answers.push_back(broken);
    tilesOf(grid->tilesRow(), 1)[0]->tapArea()->tap();
    // isStoring() is false before the pick as well, so the pick count is needed to tell that the
    // tap has had its effect.
    ASSERT_TRUE(spinUntil([&] { return source->cameraPicks == 1 && !grid->cubit()->isStoring(); }));
    pavu_test::drainPostedEvents();
    // The refused photo leaves the add tile as it was, and the loading toast must not stay behind
    // either.
    EXPECT_EQ(typesOf(*grid->cubit()), (std::vector<int64_t>{0}));
    EXPECT_FALSE(core_module::ToastUtils::isLoadingShown());
}

}  // namespace
}  // namespace erp_module::test
