#pragma once

#include <QString>

#include <functional>

class QVBoxLayout;
class QWidget;

namespace erp_module {

// A list card's whole face as one control named `name` filling `owner`: a tap takes the focus
// from the field that holds it, then runs `onTap`. Answers the control.
QWidget* erpCardTapArea(QWidget* owner, QWidget* card, const QString& name, std::function<void()> onTap);
// A list card's white rounded face of that object name; answers its column of lines.
QVBoxLayout* erpListCardColumn(QWidget* card, const QString& objectName, int spacing);

}  // namespace erp_module
