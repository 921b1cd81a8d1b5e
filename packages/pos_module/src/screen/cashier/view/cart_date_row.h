#pragma once

#include <QMargins>
#include <QString>

#include <functional>

class QLabel;
class QWidget;

namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace pos_module {

// How a layout shows the cart's date row; the rest of the row is the same in both.
struct CartDateRowLook {
    QString calendarIcon;
    QString pickerName;
    QWidget* pickerGround = nullptr;  // the box the time and its arrow sit in
    QMargins pickerMargins;
    int spacing = -1;          // -1: the style's
    bool pickerAtEnd = false;  // else right after "Date:"
};

// The order time of the cart: the calendar icon, "Date:" and the picker showing the time, which
// calls onTap.
struct CartDateRow {
    QWidget* row = nullptr;
    zu_devora_zar::SingleGestureDetector* picker = nullptr;
    QLabel* time = nullptr;
};
CartDateRow cartDateRow(const CartDateRowLook& look, std::function<void()> onTap);

}  // namespace pos_module
