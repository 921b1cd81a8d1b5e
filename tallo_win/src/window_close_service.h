#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>

namespace engine {
class BinaryMessenger;
}

namespace tallo_win {

// The application's side of "com.sorbane.window_close".
class WindowCloseService {
public:
    static constexpr const char* kChannel = "com.sorbane.window_close";

    // On the engine's app messenger of the moment: an engine that goes away takes its messenger along.
    static WindowCloseService& instance();
    // Null: the engine's app messenger (engine::AppBinding) at each call.
    explicit WindowCloseService(engine::BinaryMessenger* messenger) : messenger_(messenger) {}

    // Stores the callback for "onWindowClose", answers incoming calls and prevents closing.
    void init(std::function<void()> onClose);
    QCoro::Task<> setPreventClose(bool prevent);
    // Allows closing, then asks the runner to close the window.
    QCoro::Task<> closeWindow();
    QCoro::Task<> setTitle(QString title);
    QCoro::Task<> setMinSize();
    QCoro::Task<> showWindow();

private:
    engine::BinaryMessenger* messenger() const;

    engine::BinaryMessenger* messenger_;
    std::function<void()> onClose_;
};

}  // namespace tallo_win
