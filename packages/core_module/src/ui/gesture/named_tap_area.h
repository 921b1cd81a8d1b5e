#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace core_module {

// `child` as one control pressed like a button: named `name` for the accessibility interface, a tap
// (or a press through it) runs `onTap`.
zu_devora_zar::SingleGestureDetector* namedTapArea(QWidget* child, const QString& name,
                                                   std::function<void()> onTap, QWidget* parent = nullptr);

}  // namespace core_module
