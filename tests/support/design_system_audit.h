#pragma once

#include "core_module/src/design/r.h"

#include <QFont>
#include <QPalette>
#include <QString>
#include <QStringList>

#include <string>

class QWidget;

namespace pavu_test {

// What a page draws outside the design system: a text shown in another family than the theme's,
// a wrapped text cut short, or a control a person acts on (button, line or text input, combo box) that looks
// like plain text. Such a control passes when it sits in a shared button, when it is disabled, or when it, a
// box just around it, the shared input field or search bar it sits in, or a text field's box of a control's
// height with nothing else to act on (a picture beside it) draws a frame or a ground: at the
// middle of one of the edges the pixels differ from the pixels just outside. Only what is shown in full is
// looked at.
QStringList designSystemFaults(QWidget& page);
// The same, one a line ("" when none), for an expectation that prints them.
std::string designSystemReport(QWidget& page);

// What a window of its width makes unreadable or unreachable: a text given less room than its
// longest word (a word broken over lines, or cut without an ellipsis and a tooltip), or a shown
// control that lies, wholly or in part, outside the window and outside every scroll area that
// could bring it into view.
QStringList windowWidthFaults(QWidget& window);

// The application theme applied to the whole application as the root view applies it, for the
// life of the scope; the font, palette, style sheet and colour scheme from before come back after.
class ApplicationThemeScope {
public:
    ApplicationThemeScope();
    ~ApplicationThemeScope();
    ApplicationThemeScope(const ApplicationThemeScope&) = delete;
    ApplicationThemeScope& operator=(const ApplicationThemeScope&) = delete;

private:
    QFont font_;
    QPalette palette_;
    QString styleSheet_;
    core_module::ColorThemeExtension colors_;
};

}  // namespace pavu_test
