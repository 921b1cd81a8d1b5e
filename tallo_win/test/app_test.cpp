#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <iostream>
#include <QWidget>

#include "engine/app_entry.h"
#include "runner/engine_host_window.h"
#include "runner/utils.h"

extern "C" QWidget* PavuAppMain(const engine::AppEntryContext* context);

namespace {

bool waitUntil(const std::function<bool()>& done) {
    QDeadlineTimer deadline(5000);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// The app in the runner's real window: it titles and shows the window, and a
// close request ends in the window going away through the app's answer.
TEST(App, SetsUpTheWindowAndAnswersCloseRequests) {
    EngineHostWindow window(engine::EngineProject{"/nonexistent", {}}, &PavuAppMain);
    ASSERT_TRUE(window.Create("PavuPOS", Win32Window::Point(10, 10), Win32Window::Size(1280, 720)));
    QWidget* top = window.GetHandle();
    const int code = ChooseVersionCode(ScanDataFolders(GetExeDirectory(), std::cout, std::cerr), GetBuildNumber());
    const QString title = QString("PavuPOS  %1.%2").arg(PAVU_VERSION_NAME).arg(code);
    ASSERT_TRUE(waitUntil([&] { return top->windowTitle() == title && top->isVisible(); })) << top->windowTitle().toStdString();
    EXPECT_EQ(top->minimumSize(), QSize(1024, 680));
    EXPECT_TRUE(window.prevent_close());

    top->close();
    ASSERT_TRUE(waitUntil([&] { return window.GetHandle() == nullptr; }));
    EXPECT_FALSE(window.prevent_close());
}

}  // namespace
