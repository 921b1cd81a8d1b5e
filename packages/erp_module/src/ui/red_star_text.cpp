/*
 * Composes the label once, in the constructor, as rich text with separately coloured spans, and
 * keeps a plain copy for reading aloud.
 */
#include "erp_module/src/ui/red_star_text.h"

#include "core_module/src/design/r.h"

namespace erp_module {

namespace {
constexpr int kRedStarTextMaxLines = 4;
const QColor kRedStarTextAlert = QColor::fromRgba(0xFFFF3B30u);
}  // namespace

RedStarText::RedStarText(bool isRequired, std::optional<QString> text, std::optional<QColor> color,
                         std::optional<qreal> fontSize, QWidget* parent)
    : QLabel(parent) {
    const QString shown = text.value_or(QStringLiteral("--"));
    const QString star = isRequired ? QStringLiteral("* ") : QString();
    plain_ = shown + star;
    const QColor textColor = color.value_or(core_module::R::color().text1);
    const qreal size = fontSize.value_or(16);
    // Escaping makes characters such as "<" or "&" in the label appear literally and not act as
    // markup.
    QString html = QStringLiteral("<span style=\"color:%1; font-size:%2px;\">%3</span>")
                       .arg(textColor.name(QColor::HexArgb), QString::number(size), shown.toHtmlEscaped());
    if (isRequired)
        html += QStringLiteral("<span style=\"color:%1; font-size:14px;\">*&nbsp;</span>")
                    .arg(kRedStarTextAlert.name());
    setTextFormat(Qt::RichText);
    setText(html);
    setWordWrap(true);
    // The sizes live in the HTML spans, so a separate font of the same size, cut to whole pixels,
    // serves to work out the four-line height limit.
    QFont font = core_module::R::style().bodyMedium.font();
    font.setPixelSize(int(size));
    setMaximumHeight(QFontMetrics(font).lineSpacing() * kRedStarTextMaxLines);
    setAccessibleName(plain_);
}

}  // namespace erp_module
