/*
 * Builds the table cells of the export list: a coloured status badge, a one-line text with a
 * tooltip, and the download link. The badge's colours follow the status code while its text is the
 * name, so callers pass both. The link runs the callback it was given and knows nothing of the
 * download itself.
 */
#include "pos_module/src/screen/stock/export_history_cells.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/ui/table_cell_box.h"

#include <QHBoxLayout>
#include <QMouseEvent>

namespace pos_module {

namespace {

using core_module::R;

const QColor kExportGreyText = QColor::fromRgba(0xFF667085u);

}  // namespace

ExportStatusColors exportStatusColors(const std::optional<std::string>& code) {
    if (code == "1") return {QColor::fromRgba(0xFF818181u), QColor(Qt::white)};
    if (code == "2") return {QColor::fromRgba(0xFFFEF8ECu), QColor::fromRgba(0xFFD3580Cu)};
    if (code == "3") return {QColor::fromRgba(0xFFFCDFD3u), QColor::fromRgba(0xFFD12531u)};
    // Code "4" ends here like an unknown one, and so does an absent code, which equals none of the
    // strings above. The colours are read from the theme on each call.
    const auto& colors = R::colorThemeExtension().colors;
    return {colors->theme8, colors->theme};
}

// Text, colour and cursor are set once from downloadable; a task whose status changes needs a new
// link.
ExportDownloadLink::ExportDownloadLink(bool downloadable, std::function<void()> onPress, QWidget* parent)
    : QLabel(parent), downloadable_(downloadable), onPress_(std::move(onPress)) {
    setObjectName(QStringLiteral("exportDownloadLink"));
    setText(downloadable ? pos_module::PosTexts::current().download_t() : QStringLiteral("--"));
    setAccessibleName(text());
    setFont(R::style().bodyMedium.font());
    // a style sheet, as the grid's own styles override a palette
    const QColor ink = downloadable ? R::colorThemeExtension().colors->theme : kExportGreyText;
    setStyleSheet(
        QStringLiteral("#exportDownloadLink { color: %1; background: transparent; }").arg(ink.name()));
    if (downloadable) setCursor(Qt::PointingHandCursor);
}

void ExportDownloadLink::press() {
    // Both conditions are checked here, so a call of press() from outside the mouse handler is
    // held to the same rule.
    if (downloadable_ && onPress_) onPress_();
}

void ExportDownloadLink::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) press();
    // Accepted for every button, so the press does not travel on to the widgets behind the link.
    event->accept();
}

QWidget* exportStatusCell(const QString& value, const std::optional<std::string>& code) {
    const auto colors = exportStatusColors(code);
    auto* badge = new QWidget;
    badge->setObjectName(QStringLiteral("exportStatusBadge"));
    // Makes the widget paint the background its style sheet sets.
    badge->setAttribute(Qt::WA_StyledBackground);
    badge->setStyleSheet(QStringLiteral("#exportStatusBadge { background: %1; border-radius: 4px; }")
                             .arg(colors.background.name(QColor::HexArgb)));
    // The colour as a value, readable without parsing the style sheet.
    badge->setProperty("badgeBackground", colors.background);
    auto* row = new QHBoxLayout(badge);
    row->setContentsMargins(8, 2, 8, 2);
    auto* text = new core_module::TextView(value, R::style().bodySmall.withColor(colors.text));
    text->setMaxLines(2);
    row->addWidget(text);
    return tableCellBox(badge);
}

QWidget* exportTooltipTextCell(const QString& value) {
    auto* text = new core_module::TextView(value, R::style().bodyMedium.withColor(R::color().text1));
    text->setMaxLines(1);
    auto* box = tableCellBox(text);
    // Set on the box rather than the text, so the cell's whole area shows the full value when the
    // single line cuts it off.
    box->setToolTip(value);
    return box;
}

}  // namespace pos_module
