// The app's entry: a minimal root view and the app side of the window-close
// channel. The shell's real start-up replaces this.
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include "engine/app_binding.h"
#include "engine/app_entry.h"
#include "engine/method_call_task.h"
#include "engine/method_channel.h"

namespace {

constexpr const char* kWindowCloseChannel = "com.sorbane.window_close";
constexpr const char* kDiffChannel = "com.sorbane.diff";

engine::MethodChannel channel(const char* name) { return engine::MethodChannel(engine::AppBinding::messenger(), name); }

// Closing asks nothing yet: allow it and close.
void onWindowClose(const engine::MethodCall& call, std::unique_ptr<engine::MethodResult> result) {
    if (call.method_name() != "onWindowClose") return result->NotImplemented();
    result->Success();
    const auto close = channel(kWindowCloseChannel);
    close.InvokeMethod("setPreventClose",
                       std::make_unique<engine::EncodableValue>(engine::EncodableMap{{"preventClose", false}}));
    close.InvokeMethod("closeWindow", nullptr);
}

// Built outside the coroutine: GCC 12 rejects string literals in braced
// initialisers inside coroutines ("array used as initializer").
engine::EncodableValue titleArguments(const std::string& title) { return engine::EncodableMap{{"title", title}}; }
engine::EncodableValue minSizeArguments() { return engine::EncodableMap{{"width", 1024}, {"height", 680}}; }

// Title "PavuPOS  <version name>.<effective version code>", minimum size, then show.
QCoro::Task<void> setUpWindow() {
    const auto version = co_await engine::invokeMethodAsync(channel(kDiffChannel), "versionCode");
    std::string title = "PavuPOS  ";
    title += PAVU_VERSION_NAME;
    if (const auto* code = std::get_if<int32_t>(&version.value)) {
        title += '.';
        title += std::to_string(*code);
    }
    const auto window = channel(kWindowCloseChannel);
    co_await engine::invokeMethodAsync(window, "setTitle", titleArguments(title));
    co_await engine::invokeMethodAsync(window, "setMinSize", minSizeArguments());
    co_await engine::invokeMethodAsync(window, "showWindow");
}

}  // namespace

extern "C" __attribute__((visibility("default"))) QWidget* PavuAppMain(const engine::AppEntryContext* context) {
    engine::AppBinding::Install(*context);
    channel(kWindowCloseChannel).SetMethodCallHandler(&onWindowClose);

    auto* root = new QWidget;
    auto* layout = new QVBoxLayout(root);
    auto* label = new QLabel(QStringLiteral("PavuPOS"), root);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);

    QTimer::singleShot(0, root, [] { setUpWindow(); });
    return root;
}
