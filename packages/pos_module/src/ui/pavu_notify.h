#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace pos_module {

// A notice of the toast layer: a card 320 wide at the top right of the window for 3 seconds, with
// a check mark, the title, the message and a link; its close button removes every notice and
// toast shown.
class PavuNotify {
public:
    static constexpr int kWidth = 320;
    static constexpr int kShowMs = 3000;

    static QWidget* show(const QString& message, std::function<void()> onTap, const QString& title);
    // The notices shown now, oldest first.
    static QList<QWidget*> shown();
    static void removeAll();
};

}  // namespace pos_module
