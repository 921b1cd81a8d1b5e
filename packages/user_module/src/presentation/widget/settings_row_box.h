#pragma once

class QHBoxLayout;
class QString;
class QWidget;

namespace user_module {

// The white box of a settings row, with its own corner radii and the rows' 16-pixel padding.
struct SettingsRowBox {
    QWidget* box;
    QHBoxLayout* row;
};
SettingsRowBox settingsRowBox(const QString& objectName, int topLeft, int topRight, int bottomLeft,
                              int bottomRight);

}  // namespace user_module
