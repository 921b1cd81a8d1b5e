#pragma once

#include <QColor>
#include <QString>

#include <functional>

namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace core_module {

// A link in a table's cell, pressed as a button: its text in `color` from the start edge, at least
// kMinTouchTarget wide and as high as its cell, whose row is at least that high. The caller names it.
zu_devora_zar::SingleGestureDetector* tableCellLink(const QString& text, const QColor& color,
                                                    std::function<void()> onTap);

}  // namespace core_module
