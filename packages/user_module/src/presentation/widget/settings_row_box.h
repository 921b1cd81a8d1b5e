#pragma once

#include <functional>

class QHBoxLayout;
class QMargins;
class QString;
class QWidget;

namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace user_module {

// The white box of a settings row, with its own corner radii and the rows' 16-pixel padding.
struct SettingsRowBox {
    QWidget* box;
    QHBoxLayout* row;
};
SettingsRowBox settingsRowBox(const QString& objectName, int topLeft, int topRight, int bottomLeft,
                              int bottomRight);
// The one control of a settings row filling `owner` within the margin, named after the row; the
// caller sets its box as its child.
zu_devora_zar::SingleGestureDetector* settingsRowTap(QWidget* owner, const QMargins& margin,
                                                     const QString& name, const std::function<void()>& onTap);

}  // namespace user_module
