#include "core_base/src/helper/text_direction.h"

#include <QCoreApplication>
#include <QVariant>

namespace core_module {

bool applicationIsRightToLeft() {
    // the widget-free half links no GUI: the direction is the GUI application's property
    const auto* app = QCoreApplication::instance();
    return app && app->property("layoutDirection").value<Qt::LayoutDirection>() == Qt::RightToLeft;
}

QString leftToRightRun(const QString& text) {
    if (text.isEmpty() || !applicationIsRightToLeft()) return text;
    constexpr char16_t kLeftToRightIsolate = 0x2066;
    constexpr char16_t kPopDirectionalIsolate = 0x2069;
    return QChar(kLeftToRightIsolate) + text + QChar(kPopDirectionalIsolate);
}

}  // namespace core_module
