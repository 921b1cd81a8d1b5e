#pragma once

#include <QMargins>
#include <QString>

#include <functional>

class QWidget;

namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace pos_module {

// A face that acts as one button: by mouse, keys and the accessibility interface, under its name.
zu_devora_zar::SingleGestureDetector* tapButton(QWidget* face, const QString& name,
                                                std::function<void()> onTap);

// The tap button of a list card or row, filling its owner within the margins.
zu_devora_zar::SingleGestureDetector* fillWithTapButton(QWidget* owner, QWidget* face, const QString& name,
                                                        std::function<void()> onTap, QMargins margins);

}  // namespace pos_module
