#pragma once

#include <QString>

class QVBoxLayout;
class QWidget;

namespace pos_module {

// The white box of a dialog centred on the dialog layer's surface: its column starts with the
// title header, whose close pops the dialog through the navigator, over a divider.
struct CentredDialogBox {
    QWidget* box;
    QVBoxLayout* column;
};
CentredDialogBox centredDialogBox(QWidget* surface, const QString& objectName, const QString& title);

}  // namespace pos_module
