#include "core_base/src/di/di.h"
#include "core_module/src/ui/scanner/keyboard_wedge_scanner_platform.h"
#include "core_module/src/ui/scanner/queued_scanner_platform.h"
#include "core_module/src/ui/scanner/scanner_view.h"
#include "tests/support/event_wait.h"

#include <gtest/gtest.h>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <vector>

using namespace core_module;
using pavu_test::spinUntil;

namespace {

// A scan page that stays open on a desktop: the wedge's bursts, timed by a clock of the test.
struct WedgeScanPage {
    int64_t now = 0;
    std::vector<QString> scanned;
    QWidget window;
    QPointer<ScannerView> view;

    WedgeScanPage() {
        ScannerView::Params params;
        params.onScanned = [this](QString code) -> QCoro::Task<> {
            scanned.push_back(code);
            co_return;
        };
        params.platform = std::make_shared<KeyboardWedgeScannerPlatform>([this] { return now; });
        view = new ScannerView(std::move(params), &window);
        window.resize(360, 640);
        view->resize(360, 640);
        window.show();
    }
    // keys `gapMs` apart, then the main Enter key
    void burst(const QString& code, int gapMs) {
        for (const QChar c : code) {
            QTest::keyClick(window.windowHandle(), Qt::Key(c.unicode()), {});
            now += int64_t(gapMs) * 1000;
        }
        QTest::keyClick(window.windowHandle(), Qt::Key_Return);
    }
};

TEST(KeyboardWedgeScanPage, StaysOpenAndHearsEachBurstButNotTyping) {
    WedgeScanPage page;
    ASSERT_TRUE(spinUntil([&] { return page.view && page.view->cameraView() != nullptr; }));
    page.burst("6003006", 20);
    ASSERT_TRUE(spinUntil([&] { return page.scanned.size() == 1; }));
    page.burst("1234", 400);  // a person's typing
    page.burst("6001001", 20);
    ASSERT_TRUE(spinUntil([&] { return page.scanned.size() == 2; }));
    EXPECT_EQ(page.scanned, (std::vector<QString>{"6003006", "6001001"}));
    EXPECT_TRUE(page.view);  // a continuous page: no code closes it
}

TEST(KeyboardWedgeScanPage, TheRegisteredPlatformGoesFirst) {
    DI::unregister<ScannerPlatform>();
    EXPECT_NE(
        dynamic_cast<KeyboardWedgeScannerPlatform*>(KeyboardWedgeScannerPlatform::currentForScanPage().get()),
        nullptr);
    const auto queued = std::make_shared<QueuedScannerPlatform>();
    DI::registerSingleton<ScannerPlatform>(queued);
    EXPECT_EQ(KeyboardWedgeScannerPlatform::currentForScanPage(), queued);
    DI::unregister<ScannerPlatform>();
}

}  // namespace
