#include "core_module/src/helper/text_direction.h"

#include <QGuiApplication>

namespace core_module {

QString leftToRightRun(const QString& text) {
    if (text.isEmpty() || !QGuiApplication::isRightToLeft()) return text;
    constexpr char16_t kLeftToRightIsolate = 0x2066;
    constexpr char16_t kPopDirectionalIsolate = 0x2069;
    return QChar(kLeftToRightIsolate) + text + QChar(kPopDirectionalIsolate);
}

}  // namespace core_module
