#pragma once

#include <QString>

class QScrollArea;
class QWidget;

namespace pos_module::detail {

// A frameless scroll area over `content` that lets its box's own background show through (the
// scroll area's viewport and content would otherwise paint the window grey).
QScrollArea* makePromotionScrollArea(QWidget* content, const QString& objectName);

}  // namespace pos_module::detail
