#pragma once

#include <QString>

class QScrollArea;
class QWidget;

namespace core_module {

// A frameless vertical scroll area over `content` that lets the page's background show through.
// The rule is keyed to its object name, so the scroll areas inside keep their own backgrounds.
QScrollArea* transparentScroll(const QString& objectName, QWidget* content);

}  // namespace core_module
