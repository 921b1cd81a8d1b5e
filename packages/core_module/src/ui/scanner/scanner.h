#pragma once

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

class QWidget;

namespace core_module {

// Opens the camera scanner page once and answers the first code read: nothing when the page was
// left without one (back, no camera) or another scanner page is already open.
//   const auto code = co_await Scanner::instance().scan(this);
class Scanner {
public:
    static Scanner& instance();

    // Over the window of `context` (nullptr: the active window).
    QCoro::Task<std::optional<QString>> scan(QWidget* context);
    bool isOpen() const { return isOpen_; }

private:
    Scanner() = default;

    bool isOpen_ = false;
};

}  // namespace core_module
