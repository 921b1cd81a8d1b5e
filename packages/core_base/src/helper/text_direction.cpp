/*
 * Wraps text in direction isolates for right-to-left applications and strips such marks again. The
 * direction is read from the application object on each call, so a change takes effect with the
 * next text.
 */
#include "core_base/src/helper/text_direction.h"

#include <QCoreApplication>
#include <QVariant>

#include <algorithm>

namespace core_module {

bool applicationIsRightToLeft() {
    // the widget-free half links no GUI: the direction is the GUI application's property
    const auto* app = QCoreApplication::instance();
    // Without an application object the answer is left to right.
    return app && app->property("layoutDirection").value<Qt::LayoutDirection>() == Qt::RightToLeft;
}

QString leftToRightRun(const QString& text) {
    // Empty text stays empty, so a caller's isEmpty test still works. Text that is already wrapped
    // would get a second pair of marks.
    if (text.isEmpty() || !applicationIsRightToLeft()) return text;
    constexpr char16_t kLeftToRightIsolate = 0x2066;
    constexpr char16_t kPopDirectionalIsolate = 0x2069;
    return QChar(kLeftToRightIsolate) + text + QChar(kPopDirectionalIsolate);
}

bool isDirectionMark(char32_t codePoint) {
    // The last range includes both marks leftToRightRun adds, so withoutDirectionMarks undoes its
    // wrapping.
    return codePoint == 0x200E || codePoint == 0x200F || codePoint == 0x061C ||
           (codePoint >= 0x202A && codePoint <= 0x202E) || (codePoint >= 0x2066 && codePoint <= 0x2069);
}

QString withoutDirectionMarks(const QString& text) {
    // every mark is one UTF-16 unit
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return isDirectionMark(c.unicode()); }))
        return text;
    QString out = text;
    out.removeIf([](QChar c) { return isDirectionMark(c.unicode()); });
    return out;
}

}  // namespace core_module
