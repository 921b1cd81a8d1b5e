/*
 * Runs the barcode decoder, the sweeping scan animation and the scanner page as real widgets in a
 * shown window, with camera input supplied by a queued platform. Codes or frames go into the
 * platform's queue, a scan is started on the window, and the test awaits its answer while the
 * event loop turns. Scanner is one shared instance and the platform is registered in DI, so the
 * fixture registers it before a test, removes it afterwards and checks that the scanner is closed.
 * Tests that build a ScannerView themselves hand it the platform directly and so do not go through
 * Scanner.
 */
#include "core_base/src/di/di.h"
#include "core_module/src/ui/common/dialog_route.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/scanner/barcode_image_decoder.h"
#include "core_module/src/ui/scanner/queued_scanner_platform.h"
#include "core_module/src/ui/scanner/scanner.h"
#include "core_module/src/ui/scanner/scanner_view.h"
#include "core_module/src/ui/scanner/toggle_flashlight_button.h"
#include "core_module/src/ui/scanner/up_down_animation.h"
#include "tests/support/await_task.h"

// Defined only around the ZXing headers, whose declarations can depend on it, and undefined right
// after them so that later headers do not see it.
#define ZX_USE_UTF8 1
#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>
#undef ZX_USE_UTF8

#include <gtest/gtest.h>
#include <QApplication>
#include <QCoro/QCoroTimer>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QVariantAnimation>

#include <stdexcept>

using namespace core_module;

namespace {

// QTest delivers a click straight to the widget it is given, with no search for what lies on top.
// The deepest child under the centre is therefore looked up first and the point mapped into its
// coordinates; when no child is there, w itself gets the click.
void tapOn(QWidget* w) {
    const QPoint centre = w->rect().center();
    QWidget* target = w->childAt(centre);
    if (!target) target = w;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(w, centre));
}

// A printed code as a camera would see it: black on white with a quiet zone.
QImage barcodeImage(ZXing::BarcodeFormat format, const std::string& text, int width, int height) {
    // By default ToMatrix writes 0 for a set module and 255 for the rest, which are black and
    // white in an 8-bit grey image, so the bytes can be copied unchanged.
    const auto matrix = ZXing::ToMatrix<uint8_t>(ZXing::MultiFormatWriter(format)
                                                     .setMargin(10)
                                                     .setEncoding(ZXing::CharacterSet::UTF8)
                                                     .encode(text, width, height));
    // The size comes from the matrix and not from the arguments, so the copy below stays in bounds
    // even if the writer returns another size than the one asked for.
    QImage image(matrix.width(), matrix.height(), QImage::Format_Grayscale8);
    // Each row is addressed through scanLine because QImage pads rows to four bytes: a width of
    // 301 takes 304 bytes, so a running index over the pixels would drift.
    for (int y = 0; y < matrix.height(); ++y)
        for (int x = 0; x < matrix.width(); ++x) image.scanLine(y)[x] = matrix.get(x, y);
    return image;
}

// Each picture must give exactly the listed codes. A picture without a code and a null QImage both
// give an empty list, not an error. The ARGB32 case covers input that is not grey, and the rotated
// one covers bars that run the other way.
TEST(DecodeBarcodes, ReadsTheCodesOfAPicture) {
    QImage blank(200, 200, QImage::Format_RGB32);
    blank.fill(Qt::white);
    struct Case {
        const char* name;
        QImage image;
        QStringList codes;
    };
    const Case cases[] = {
        {"QR code",
         barcodeImage(ZXing::BarcodeFormat::QRCode, "https://pavu.example/item/42", 240, 240),
         {"https://pavu.example/item/42"}},
        {"QR code with Chinese text",
         barcodeImage(ZXing::BarcodeFormat::QRCode, "货号-123", 240, 240),
         {"货号-123"}},
        {"EAN-13", barcodeImage(ZXing::BarcodeFormat::EAN13, "4006381333931", 300, 120), {"4006381333931"}},
        {"Code 128", barcodeImage(ZXing::BarcodeFormat::Code128, "PAVU-0001", 300, 100), {"PAVU-0001"}},
        {"a colour picture of a QR code",
         barcodeImage(ZXing::BarcodeFormat::QRCode, "6901234567892", 200, 200)
             .convertToFormat(QImage::Format_ARGB32),
         {"6901234567892"}},
        {"turned a quarter",
         barcodeImage(ZXing::BarcodeFormat::Code128, "SN123456", 300, 100)
             .transformed(QTransform().rotate(90)),
         {"SN123456"}},
        {"nothing printed", blank, {}},
        {"no picture", QImage(), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodeBarcodes(c.image), c.codes);
    }
}

// The band's top goes from 100 to 300 as progress goes from 0 to 1, with easing at both ends. A
// linear sweep would be at 120 for 0.1 and at 280 for 0.9; the eased one is behind the first and
// ahead of the second.
TEST(UpDownAnimation, SweepsTwoHundredDownInTwoSecondsAndStartsAgain) {
    EXPECT_DOUBLE_EQ(UpDownAnimation::bandTopAt(0), 100);
    EXPECT_NEAR(UpDownAnimation::bandTopAt(0.5), 200, 1e-6);
    EXPECT_DOUBLE_EQ(UpDownAnimation::bandTopAt(1), 300);
    EXPECT_LT(UpDownAnimation::bandTopAt(0.1), 100 + 200 * 0.1);  // eased in
    EXPECT_GT(UpDownAnimation::bandTopAt(0.9), 100 + 200 * 0.9);  // and out

    auto* child = new QLabel("camera");
    UpDownAnimation animation(child, std::chrono::milliseconds(2000));
    animation.resize(400, 700);
    animation.show();
    EXPECT_EQ(child->geometry(), QRect(0, 0, 400, 700));
    EXPECT_EQ(animation.controller()->duration(), 2000);
    // A loop count of -1 repeats without end, and with the direction staying Forward each round
    // begins at the top again instead of running back up.
    EXPECT_EQ(animation.controller()->loopCount(), -1);
    EXPECT_EQ(animation.controller()->direction(), QAbstractAnimation::Forward);
    // Jumping to 1000 of 2000 ms gives progress 0.5 without waiting, hence a top at 200; the band
    // is as wide as the widget and 60 high.
    animation.controller()->setCurrentTime(1000);
    EXPECT_EQ(animation.bandRect(), QRect(0, 200, 400, 60));
}

// A shown window with the queued platform registered; every test leaves the scanner closed.
class CameraScanner : public ::testing::Test {
protected:
    void SetUp() override {
        DI::registerSingleton<ScannerPlatform>(platform);
        window.resize(500, 800);
        window.show();
        QApplication::setActiveWindow(&window);
    }
    // The order matters: routes a test left open are popped first, then their deferred deletions
    // are run by hand, and only after that is the scanner asked whether it is closed.
    // TheDesktopHasNoCamera has unregistered the platform itself, so the first call may find
    // nothing to remove.
    void TearDown() override {
        DI::unregister<ScannerPlatform>();
        for (auto* route : window.findChildren<DialogRoute*>()) route->pop();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(Scanner::instance().isOpen());
    }

    // Polls until the page appears in the window, since it may need some turns of the event loop.
    // A timeout is recorded as a failure and gives null, so callers assert on the result before
    // using it; ASSERT cannot be used here because the function returns a value.
    ScannerView* openView() {
        QPointer<ScannerView> view;
        EXPECT_TRUE(QTest::qWaitFor([&] {
            view = window.findChild<ScannerView*>();
            return view != nullptr;
        }));
        return view;
    }

    // GoogleTest builds a new fixture for each test, so the queue and the vibration count start
    // fresh. The window is declared after the platform and thus destroyed before it, along with
    // any page still in it.
    std::shared_ptr<QueuedScannerPlatform> platform = std::make_shared<QueuedScannerPlatform>();
    QWidget window;
};

// Both codes are queued before the scan begins, so the platform has to hold them until a page
// reads. The first one ends the scan and the second must still be pending.
TEST_F(CameraScanner, ScanAnswersTheFirstCodeOfTheCamera) {
    platform->queueCode("6901234567892");
    platform->queueCode("never read");
    EXPECT_EQ(pavu_test::await(Scanner::instance().scan(&window)), QString("6901234567892"));
    EXPECT_EQ(platform->vibrations(), 1);
    EXPECT_EQ(platform->pending(), 1u);  // scanning stopped with the first code
    EXPECT_EQ(window.findChild<ScannerView*>(), nullptr);
}

// The first frame holds no code, so the page has to go on to the next one instead of ending
// without an answer.
TEST_F(CameraScanner, ScanDecodesWhatTheCameraSees) {
    QImage nothing(300, 300, QImage::Format_RGB32);
    nothing.fill(Qt::darkGray);
    platform->queueFrame(nothing);
    platform->queueFrame(barcodeImage(ZXing::BarcodeFormat::QRCode, "MEMBER:8812", 240, 240));
    EXPECT_EQ(pavu_test::await(Scanner::instance().scan(&window)), QString("MEMBER:8812"));
}

TEST_F(CameraScanner, APageWithoutCameraClosesAtOnceWithoutACode) {
    struct Case {
        const char* name;
        std::optional<CameraPermission> answer;
    };
    const Case cases[] = {
        {"refused", CameraPermission::denied},
        {"no answer", std::nullopt},
        {"no camera", CameraPermission::noCamera},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform->permission = c.answer;
        // A code lies ready in each case, so an empty answer can only come from the permission and
        // not from an empty queue.
        platform->queueCode("123");
        EXPECT_EQ(pavu_test::await(Scanner::instance().scan(&window)), std::nullopt);
        EXPECT_EQ(platform->controller(), nullptr);
        EXPECT_FALSE(Scanner::instance().isOpen());
    }
}

// Without a registration ScannerPlatform::current() falls back to the desktop platform, and a scan
// on it ends without a code.
TEST_F(CameraScanner, TheDesktopHasNoCamera) {
    DI::unregister<ScannerPlatform>();
    EXPECT_NE(dynamic_cast<DesktopScannerPlatform*>(ScannerPlatform::current().get()), nullptr);
    EXPECT_EQ(pavu_test::await(Scanner::instance().scan(&window)), std::nullopt);
}

// Qt's message handler is a plain function pointer, so the lambda installed below cannot capture
// anything; the lines are collected in this static list instead.
QStringList& debugLines() {
    static QStringList lines;
    return lines;
}

TEST_F(CameraScanner, ASecondScanWhileOneIsOpenAnswersNothingAtOnce) {
    debugLines().clear();
    const auto previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtDebugMsg) debugLines() << text;
        });
    auto first = Scanner::instance().scan(&window);
    // The task runs up to its first suspension when called, so the scanner counts as open before
    // the event loop has turned.
    ASSERT_TRUE(Scanner::instance().isOpen());
    EXPECT_EQ(pavu_test::await(Scanner::instance().scan(&window)), std::nullopt);
    ASSERT_NE(openView(), nullptr);
    platform->queueCode("ABC-1");
    // QCoro tasks can be moved but not copied, so the first scan is handed over to await.
    EXPECT_EQ(pavu_test::await(std::move(first)), QString("ABC-1"));
    // The earlier handler is put back before the comparison, so the test's own output is not
    // collected.
    qInstallMessageHandler(previous);
    EXPECT_EQ(debugLines(), (QStringList{"open scanner", "already open scanner!"}));
}

TEST_F(CameraScanner, BackAndEscapeLeaveWithoutACode) {
    struct Case {
        const char* name;
        std::function<void(ScannerView*)> leave;
    };
    const Case cases[] = {
        {"back button", [](ScannerView* v) { tapOn(v->backButton()); }},
        {"escape", [](ScannerView* v) { QTest::keyClick(v->parentWidget(), Qt::Key_Escape); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto scan = Scanner::instance().scan(&window);
        auto* view = openView();
        ASSERT_NE(view, nullptr);
        // Leaving only once the controller exists makes the check below meaningful: it must have
        // gone with the page, not have been absent from the start.
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->scanController() != nullptr; }));
        c.leave(view);
        EXPECT_EQ(pavu_test::await(std::move(scan)), std::nullopt);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(platform->controller(), nullptr);  // disposed with the page
    }
}

// Both codes are delivered without a turn of the event loop between them, so the second arrives
// before the page can close. The scan answers once, with the first, while each delivery vibrates.
TEST_F(CameraScanner, TwoCodesAtOnceGiveTheFirstAndBothVibrate) {
    auto scan = Scanner::instance().scan(&window);
    auto* view = openView();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return platform->controller() != nullptr; }));
    platform->controller()->deliverNow("first");
    platform->controller()->deliverNow("second");
    EXPECT_EQ(pavu_test::await(std::move(scan)), QString("first"));
    EXPECT_EQ(platform->vibrations(), 2);
}

TEST_F(CameraScanner, TheCameraPageShowsTheLightTheScanLineAndTheBottom) {
    auto* bottom = new QLabel("Scanned 0 items");
    bottom->setFixedHeight(50);
    ScannerView view({.bottom = bottom, .platform = platform}, &window);
    view.setGeometry(window.rect());
    view.show();
    EXPECT_EQ(view.backButton()->geometry(), QRect(12, 0, 40, 40));
    EXPECT_EQ(view.backButton()->accessibleName(), "Back");
    EXPECT_FALSE(bottom->isVisible());  // nothing but the back button before the camera
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.scanController() != nullptr; }));
    auto* controller = platform->controller();
    EXPECT_EQ(controller->formatMask(), 0x1FFF);
    EXPECT_TRUE(controller->isContinuous());
    ASSERT_NE(view.cameraView(), nullptr);
    EXPECT_EQ(view.cameraView()->size(), QSize(500, 800));
    ASSERT_NE(view.animation(), nullptr);
    EXPECT_EQ(view.animation()->geometry(), QRect(0, 0, 500, 800));
    // The bottom widget keeps its fixed 50 and sits at the lower edge: 800 - 50 = 750.
    EXPECT_EQ(bottom->geometry(), QRect(0, 750, 500, 50));
    ASSERT_NE(view.flashlightButton(), nullptr);
    // The button lies inside another widget, so its geometry is relative to that one; mapping the
    // parent's origin gives a rectangle in the page's own coordinates.
    const QRect flash(view.flashlightButton()->parentWidget()->mapTo(&view, QPoint()),
                      view.flashlightButton()->parentWidget()->size());
    // Centred across the page: (500 - 56) / 2 = 222. Its top is 750 - 64 - 40 = 646.
    EXPECT_EQ(flash, QRect(222, 750 - 64 - 40, 56, 40));  // 64 above the bottom

    // hidden: scanning pauses; shown again: it goes on
    view.hide();
    EXPECT_TRUE(controller->isPaused());
    view.show();
    EXPECT_FALSE(controller->isPaused());
}

TEST_F(CameraScanner, TheLightButtonShowsWhatTheControllerReports) {
    ScannerView view({.platform = platform}, &window);
    view.setGeometry(window.rect());
    view.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.flashlightButton() != nullptr; }));
    auto* light = view.flashlightButton();
    EXPECT_FALSE(light->isOn());
    tapOn(light);
    // A tap only starts the switch, so the test waits for the button to show it; press() further
    // down returns a task that can be awaited directly.
    ASSERT_TRUE(QTest::qWaitFor([&] { return light->isOn(); }));
    EXPECT_TRUE(platform->controller()->isLightOn());
    EXPECT_EQ(light->accessibleDescription(), "on");
    pavu_test::await(light->press());
    EXPECT_FALSE(light->isOn());
    EXPECT_FALSE(platform->controller()->isLightOn());

    // a controller whose light is already on shows it on
    QueuedScanningController lit(std::make_shared<std::deque<QueuedScannerPlatform::Item>>());
    pavu_test::await(lit.switchLight());
    // The button asks the controller for the light's state after it is built, hence the wait. It
    // is declared after the controller and so destroyed before it.
    ToggleFlashlightButton fresh(&lit);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fresh.isOn(); }));
}

// The code is taken by value because the coroutine frame needs it after the sleep, while the
// pointers must stay valid until then. pausedInside is combined with its old value, so a single
// handler that finds the controller running leaves it false.
QCoro::Task<> waitAndRecord(QStringList* seen, bool* pausedInside, QueuedScannerPlatform* platform,
                            QString code) {
    *pausedInside = *pausedInside && platform->controller()->isPaused();
    co_await QCoro::sleepFor(std::chrono::milliseconds(20));
    seen->append(code);
}

TEST_F(CameraScanner, ContinuousScanningPausesAroundEachCode) {
    QStringList seen;
    bool pausedInside = true;
    ScannerView view(
        {.onScanned = [&](QString code) { return waitAndRecord(&seen, &pausedInside, platform.get(), code); },
         .closeOnScan = false,
         .vibrate = false,
         .platform = platform},
        &window);
    view.setGeometry(window.rect());
    view.show();
    // All three codes are ready at once, so without the pause the second could arrive during the
    // first handler's 20 ms sleep.
    for (const char* code : {"A1", "B2", "C3"}) platform->queueCode(code);
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.size() == 3; }));
    EXPECT_EQ(seen, (QStringList{"A1", "B2", "C3"}));
    EXPECT_TRUE(pausedInside);
    EXPECT_FALSE(platform->controller()->isPaused());
    EXPECT_EQ(platform->vibrations(), 0);
    EXPECT_FALSE(view.isHandled());
    EXPECT_TRUE(view.isVisible());  // the page stays
}

// The sleep comes first so that the error is thrown after a suspension and reaches the caller
// through the task.
QCoro::Task<> failToSave(QString) {
    co_await QCoro::sleepFor(std::chrono::milliseconds(5));
    throw std::runtime_error("save failed");
}

TEST_F(CameraScanner, AFailingHandlerResumesScanningAndPassesTheErrorOn) {
    ScannerView view({.onScanned = failToSave, .platform = platform}, &window);
    view.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return platform->controller() != nullptr; }));
    // onScanResult is called directly so that its task can be awaited here and the handler's
    // exception seen; scanning must be running again afterwards.
    EXPECT_THROW(pavu_test::await(view.onScanResult("X")), std::runtime_error);
    EXPECT_FALSE(platform->controller()->isPaused());
}

TEST_F(CameraScanner, ACameraRefusedForGoodAsksToOpenTheSettings) {
    platform->permission = CameraPermission::permanentlyDenied;
    struct Case {
        const char* action;
        int settingsOpened;
    };
    const Case cases[] = {{"Cancel", 0}, {"Go Setting", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        // The platform counts over both cases, so each pass compares with the count at its start.
        const int before = platform->settingsOpened();
        ScannerView view({.platform = platform}, &window);
        view.setGeometry(window.rect());
        view.show();
        QWidget* alert = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            // A popped route stays a child of the window until its deferred deletion runs, so
            // routes already popped are skipped.
            for (auto* route : window.findChildren<DialogRoute*>())
                if (!route->isPopped()) alert = route->content();
            return alert != nullptr;
        }));
        QStringList texts;
        for (auto* text : alert->findChildren<TextView*>()) texts << text->text();
        EXPECT_TRUE(texts.contains("\"Sorbane wants to access your camera\""))
            << texts.join(", ").toStdString();
        // a tap beside the alert closes nothing
        QTest::mouseClick(alert->parentWidget(), Qt::LeftButton, {}, {3, 3});
        // The content's parent is the route itself, so a click at (3, 3) of the route lands beside
        // the alert.
        EXPECT_FALSE(qobject_cast<DialogRoute*>(alert->parentWidget())->isPopped());
        QWidget* button = nullptr;
        for (auto* w : alert->findChildren<QWidget*>())
            if (w->accessibleName() == c.action) button = w;
        ASSERT_NE(button, nullptr);
        tapOn(button);
        // The route is marked as popped within the click, but its deletion is deferred, so alert
        // can still be used here.
        EXPECT_TRUE(qobject_cast<DialogRoute*>(alert->parentWidget())->isPopped());
        EXPECT_EQ(platform->settingsOpened() - before, c.settingsOpened);
        EXPECT_EQ(view.scanController(), nullptr);  // the page stays, without a camera
        EXPECT_TRUE(view.isVisible());
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace
