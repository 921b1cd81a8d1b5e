#include "runner/engine_host_window.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "engine/method_channel.h"
#include "engine/view_controller.h"
#include "runner/utils.h"
#include "tests/support/event_wait.h"

namespace {

bool waitUntil(const std::function<bool()>& done) {
    QDeadlineTimer deadline(10000);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        pavu_test::awaitEvents();
    }
    return true;
}

QWidget* startEmptyApp(const engine::AppEntryContext*) {
    return new QWidget;
}

struct HostWindow : ::testing::Test {
    std::unique_ptr<EngineHostWindow> window =
        std::make_unique<EngineHostWindow>(engine::EngineProject{"/nonexistent", {}}, &startEmptyApp);

    void SetUp() override {
        ASSERT_TRUE(window->Create("PavuPOS", Win32Window::Point(10, 10), Win32Window::Size(1280, 720)));
    }
    engine::Engine* engine() { return window->view_controller()->engine(); }

    // Calls `method` from the app side and gives the reply as text.
    std::string call(const char* channel, const char* method, engine::EncodableValue args = {}) {
        std::string answer;
        engine::MethodChannel(engine()->app_messenger(), channel)
            .InvokeMethod(
                method, std::make_unique<engine::EncodableValue>(std::move(args)),
                std::make_unique<engine::MethodResultFunctions>(
                    [&](const engine::EncodableValue& v) {
                        answer = "success";
                        if (auto* s = std::get_if<std::string>(&v)) answer += " " + *s;
                    },
                    [&](const std::string& code, const std::string& message, const engine::EncodableValue&) {
                        answer = "error " + code + "|" + message;
                    },
                    [&] { answer = "not implemented"; }));
        EXPECT_TRUE(waitUntil([&] { return !answer.empty(); })) << method;
        return answer;
    }
};

TEST_F(HostWindow, StartsHiddenAtScaledPlaceAndShowsMaximisedAfterTheFirstFrame) {
    QWidget* top = window->GetHandle();
    ASSERT_NE(top, nullptr);
    EXPECT_FALSE(top->isVisible());
    const double scale = QGuiApplication::primaryScreen()->logicalDotsPerInch() / 96.0;
    EXPECT_EQ(top->geometry(), QRect(int(10 * scale), int(10 * scale), int(1280 * scale), int(720 * scale)));
    EXPECT_EQ(top->minimumSize(), QSize(1024, 680));
    QWidget* view = window->view_controller()->view();
    EXPECT_EQ(view->parentWidget(), top);
    EXPECT_EQ(view->size(), top->size());

    ASSERT_TRUE(waitUntil([&] { return top->isVisible(); }));  // the app never asked for it
    EXPECT_TRUE(top->windowState() & Qt::WindowMaximized);
}

TEST_F(HostWindow, WindowCloseChannelCalls) {
    using engine::EncodableMap;
    using engine::EncodableValue;
    struct Case {
        const char* method;
        EncodableValue args;
        const char* reply;
        QSize min_size;
    };
    const QSize initial(1024, 680);
    const Case cases[] = {
        {"setMinSize", EncodableMap{{"width", 1100}, {"height", 700}}, "success", QSize(1100, 700)},
        {"setMinSize", EncodableMap{{"width", int64_t{1024}}, {"height", int64_t{680}}}, "success", initial},
        {"setMinSize", EncodableMap{{"width", 1200.9}, {"height", 690.2}}, "success", QSize(1200, 690)},
        {"setMinSize", EncodableMap{{"width", 0}, {"height", 680}}, "error Invalid arguments|",
         QSize(1200, 690)},
        {"setMinSize", EncodableMap{{"width", -5}, {"height", 680}}, "error Invalid arguments|",
         QSize(1200, 690)},
        {"setMinSize", EncodableMap{{"width", 1024}}, "error Invalid arguments|", QSize(1200, 690)},
        {"setMinSize", EncodableMap{{"width", "1024"}, {"height", 680}}, "error Invalid arguments|",
         QSize(1200, 690)},
        {"setMinSize", EncodableValue(), "error Invalid arguments|", QSize(1200, 690)},
        {"setPreventClose", EncodableValue(), "error Invalid arguments|", QSize(1200, 690)},
        {"setTitle", EncodableMap{{"name", "x"}}, "error Invalid arguments|", QSize(1200, 690)},
        {"SetTitle", EncodableMap{{"title", "x"}}, "not implemented", QSize(1200, 690)},
        {"unknown", EncodableValue(), "not implemented", QSize(1200, 690)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        EXPECT_EQ(call(kWindowCloseChannel, c.method, c.args), c.reply);
        EXPECT_EQ(window->GetHandle()->minimumSize(), c.min_size);
    }
    EXPECT_TRUE(window->prevent_close());  // the failed "setPreventClose" left it alone

    EXPECT_EQ(call(kWindowCloseChannel, "setTitle", EncodableMap{{"title", "PavuPOS  1.6.1"}}), "success");
    EXPECT_EQ(window->GetHandle()->windowTitle(), "PavuPOS  1.6.1");
    EXPECT_EQ(call(kWindowCloseChannel, "setTitle",
                   EncodableMap{{"title",
                                 "a\xff"
                                 "b"}}),
              "success");
    EXPECT_EQ(window->GetHandle()->windowTitle(), QString::fromUtf8("a\xEF\xBF\xBD"
                                                                    "b"));
    EXPECT_EQ(call(kWindowCloseChannel, "setTitle", EncodableMap{{"title", ""}}), "success");
    EXPECT_EQ(window->GetHandle()->windowTitle(), "");

    EXPECT_EQ(call(kWindowCloseChannel, "showWindow"), "success");
    EXPECT_TRUE(window->GetHandle()->isVisible());
}

TEST_F(HostWindow, CloseRequestsGoToTheAppUntilItAllowsClosing) {
    int asked = 0;
    engine::MethodChannel(engine()->app_messenger(), kWindowCloseChannel)
        .SetMethodCallHandler(
            [&](const engine::MethodCall& call, std::unique_ptr<engine::MethodResult> result) {
                if (call.method_name() == "onWindowClose") ++asked;
                result->Success();
            });
    QWidget* top = window->GetHandle();
    top->close();
    ASSERT_TRUE(waitUntil([&] { return asked == 1; }));
    EXPECT_EQ(window->GetHandle(), top);  // still open

    EXPECT_EQ(call(kWindowCloseChannel, "setPreventClose", engine::EncodableMap{{"preventClose", false}}),
              "success");
    EXPECT_FALSE(window->prevent_close());
    window->GetHandle()->close();  // now the window goes without asking
    EXPECT_EQ(window->GetHandle(), nullptr);
    EXPECT_EQ(window->view_controller(), nullptr);
    EXPECT_EQ(asked, 1);
}

TEST_F(HostWindow, CloseWindowClosesEvenWhilePrevented) {
    EXPECT_TRUE(window->prevent_close());
    EXPECT_EQ(call(kWindowCloseChannel, "closeWindow"), "success");
    ASSERT_TRUE(waitUntil([&] { return window->GetHandle() == nullptr; }));
}

TEST_F(HostWindow, PatchChannelRefusesBadArguments) {
    using engine::EncodableMap;
    using engine::EncodableValue;
    const std::string md5 = "0123456789abcdef0123456789ABCDEF";
    struct Case {
        const char* name;
        EncodableValue args;
        const char* reply;
    };
    const Case cases[] = {
        {"not a map", engine::EncodableList{"a"}, "error arguments error|"},
        {"no arguments", EncodableValue(), "error arguments error|"},
        {"no md5", EncodableMap{{"patchFile", "/tmp/p.bin"}, {"versionCode", 87}}, "error missing argument|"},
        {"no file", EncodableMap{{"versionCode", 87}, {"newMd5", md5}}, "error missing argument|"},
        {"md5 too short", EncodableMap{{"patchFile", "/tmp/p"}, {"versionCode", 87}, {"newMd5", "abc"}},
         "error arguments error|"},
        {"md5 with a quote",
         EncodableMap{
             {"patchFile", "/tmp/p"}, {"versionCode", 87}, {"newMd5", "0123456789abcdef0123456789abcd\" "}},
         "error arguments error|"},
        {"md5 not hex",
         EncodableMap{
             {"patchFile", "/tmp/p"}, {"versionCode", 87}, {"newMd5", "g123456789abcdef0123456789abcdef"}},
         "error arguments error|"},
        {"code as text", EncodableMap{{"patchFile", "/tmp/p"}, {"versionCode", "87"}, {"newMd5", md5}},
         "error arguments error|"},
        {"code beyond int32",
         EncodableMap{{"patchFile", "/tmp/p"}, {"versionCode", int64_t{1} << 40}, {"newMd5", md5}},
         "error arguments error|"},
        {"file not text", EncodableMap{{"patchFile", 5}, {"versionCode", 87}, {"newMd5", md5}},
         "error arguments error|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(call(kDiffChannel, "applyPatch", c.args), c.reply);
    }
    EXPECT_EQ(call(kDiffChannel, "entryPath"), "success " + Utf8FromPath(GetExeDirectory()));
    EXPECT_EQ(call(kDiffChannel, "somethingElse"), "not implemented");
}

TEST(HostWindowFailure, NoAppMeansNoWindow) {
    EngineHostWindow window(engine::EngineProject{"/nonexistent", {}});
    EXPECT_FALSE(window.Create("PavuPOS", Win32Window::Point(10, 10), Win32Window::Size(1280, 720)));
}

}  // namespace
