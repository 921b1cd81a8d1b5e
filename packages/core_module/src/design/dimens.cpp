#include "core_module/src/design/dimens.h"

#include <QPalette>
#include <QWidget>

namespace core_module {

QFont TextStyle::font() const {
    QFont f;
    // only Inter, no other fallback: the look must not change with the machine's fonts
    f.setFamilies({QString::fromLatin1(kFontFamily)});
    f.setPixelSize(qMax(1, qRound(fontSize)));
    f.setWeight(static_cast<QFont::Weight>(fontWeight));
    f.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return f;
}

void TextStyle::applyTo(QWidget& widget) const {
    widget.setFont(font());
    QPalette p = widget.palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::Text, color);
    p.setColor(QPalette::ButtonText, color);
    widget.setPalette(p);
}

}  // namespace core_module
