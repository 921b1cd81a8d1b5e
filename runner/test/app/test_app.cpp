// A stand-in app library for the program tests. It records how it was started in
// its data folder and acts on its entry arguments:
//   --version-code, --entry-path, --apply-patch=<file>|<code>|<md5>,
//   --apply-patch-list, --apply-patch-missing   calls on "com.sorbane.diff", replies to replies.txt
//   --close-after-calls        closes the window (as the user would) after the calls
//   --close-when=<path>        closes the window once <path> exists
// "onWindowClose" is answered by allowing the close and calling "closeWindow".
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <fstream>

#include "engine/app_binding.h"
#include "engine/app_entry.h"
#include "engine/method_call_task.h"
#include "engine/method_channel.h"

namespace {

std::string g_folder;

void appendLine(const std::string& file, const std::string& line) {
    std::ofstream(g_folder + "/" + file, std::ios::app) << line << '\n';
}

std::string describe(const engine::MethodCallOutcome& outcome) {
    switch (outcome.kind) {
        case engine::MethodCallOutcome::Kind::Success:
            if (auto* n = std::get_if<int32_t>(&outcome.value)) return "success " + std::to_string(*n);
            if (auto* s = std::get_if<std::string>(&outcome.value)) return "success " + *s;
            return "success";
        case engine::MethodCallOutcome::Kind::Error:
            return "error " + outcome.errorCode;
        case engine::MethodCallOutcome::Kind::NotImplemented:
            return "not implemented";
        case engine::MethodCallOutcome::Kind::NoReply:
            return "no reply";
    }
    return "";
}

engine::MethodChannel channel(const char* name) {
    return engine::MethodChannel(engine::AppBinding::messenger(), name);
}

void closeWindow(QWidget* root) {
    if (root && root->window() != root) root->window()->close();
}

QCoro::Task<void> runCalls(std::vector<std::string> arguments, QWidget* root) {
    using engine::EncodableMap;
    using engine::EncodableValue;
    for (const auto& argument : arguments) {
        std::string method;
        EncodableValue args;
        if (argument == "--version-code") {
            method = "versionCode";
        } else if (argument == "--entry-path") {
            method = "entryPath";
        } else if (argument.rfind("--apply-patch=", 0) == 0) {
            method = "applyPatch";
            const std::string spec = argument.substr(14);
            const auto first = spec.find('|');
            const auto second = spec.find('|', first + 1);
            args = EncodableMap{{"patchFile", spec.substr(0, first)},
                                {"versionCode", std::stoi(spec.substr(first + 1, second - first - 1))},
                                {"newMd5", spec.substr(second + 1)}};
        } else if (argument == "--apply-patch-list") {
            method = "applyPatch";
            args = engine::EncodableList{"a", "b"};
        } else if (argument == "--apply-patch-missing") {
            method = "applyPatch";
            args = EncodableMap{{"patchFile", "/tmp/p.bin"}, {"versionCode", 87}};
        } else {
            continue;
        }
        const auto outcome = co_await engine::invokeMethodAsync(channel("com.sorbane.diff"), method, args);
        appendLine("replies.txt", method + " " + describe(outcome));
    }
    for (const auto& argument : arguments) {
        if (argument == "--close-after-calls") closeWindow(root);
    }
}

}  // namespace

extern "C" __attribute__((visibility("default"))) QWidget* PavuAppMain(
    const engine::AppEntryContext* context) {
    g_folder = context->data_folder;
    appendLine("starts.txt", "start");
    std::ofstream arguments(g_folder + "/arguments.txt");
    for (const auto& argument : context->arguments) arguments << argument << '\n';

    auto* root = new QWidget;
    channel("com.sorbane.window_close")
        .SetMethodCallHandler(
            [](const engine::MethodCall& call, std::unique_ptr<engine::MethodResult> result) {
                if (call.method_name() != "onWindowClose") return result->NotImplemented();
                appendLine("replies.txt", "onWindowClose");
                result->Success();
                auto close = channel("com.sorbane.window_close");
                close.InvokeMethod("setPreventClose", std::make_unique<engine::EncodableValue>(
                                                          engine::EncodableMap{{"preventClose", false}}));
                close.InvokeMethod("closeWindow", nullptr);
            });

    for (const auto& argument : context->arguments) {
        if (argument.rfind("--close-when=", 0) != 0) continue;
        const QString path = QString::fromStdString(argument.substr(13));
        auto* poll = new QTimer(root);
        QObject::connect(poll, &QTimer::timeout, root, [root, path, poll] {
            if (!QFile::exists(path)) return;
            poll->stop();
            closeWindow(root);
        });
        poll->start(20);
    }
    // After the event loop has started and the window exists.
    QTimer::singleShot(0, root, [root, arguments = context->arguments] { runCalls(arguments, root); });
    return root;
}
