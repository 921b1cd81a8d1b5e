/*
 * Draws a receipt's status path as a row of chips and connecting lines, built once in the
 * constructor. receiptStatusSteps() supplies the steps with a reached flag; each step after the
 * first adds a connector, but only a reached one adds a chip. Connectors to unreached steps stay
 * in the layout and paint nothing, so they still take their share of the width.
 */
#include "pos_module/src/screen/receive/view/receipt_status_progress.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "data_module/src/ui/receipt_status_display.h"
#include "pos_module/src/screen/receive/model/receipt_goods_info.h"

#include <QHBoxLayout>
#include <QPainter>

namespace pos_module {

namespace {

using core_module::R;

const QColor kReceiptProgressRejected = QColor::fromRgba(0xFFD12531u);
const QColor kReceiptProgressRejectedFill = QColor::fromRgba(0xFFFCDFD3u);

// The line before a step: drawn in the theme colour once the step is reached.
class ReceiptProgressConnector : public QWidget {
public:
    explicit ReceiptProgressConnector(bool reached) : reached_(reached) {
        setMinimumWidth(16);
        // As high as a chip, so the line at half height meets the chips at their middle.
        setFixedHeight(28);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Repeats the flag as a dynamic property, which drawnConnectors() can read through a plain
        // QWidget pointer.
        setProperty("reached", reached);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!reached_) return;
        QPainter painter(this);
        painter.setPen(QPen(R::colorThemeExtension().colors->theme, 1));
        // Leaves 4 pixels free at both ends: a connector 40 wide and 28 high draws from (4, 14) to
        // (36, 14).
        painter.drawLine(QPointF(4, height() / 2.0), QPointF(width() - 4, height() / 2.0));
    }

private:
    bool reached_;
};

// A rejected step has fixed colours and its own icon; the other steps take their colours from the
// theme.
QWidget* receiptProgressChip(data_module::ReceiptStatus step) {
    const bool rejected = step == data_module::ReceiptStatus::rejected;
    const auto& theme = R::colorThemeExtension().colors;
    const QColor ink = rejected ? kReceiptProgressRejected : theme->theme;
    const QColor fill = rejected ? kReceiptProgressRejectedFill : theme->theme8;
    auto* chip = new QWidget;
    chip->setObjectName(QStringLiteral("receiptProgressChip"));
    chip->setAttribute(Qt::WA_StyledBackground);
    // HexArgb keeps the alpha value that the default colour name drops. The radius of 14 is half
    // the chip's height of 28, which makes the ends round.
    chip->setStyleSheet(
        QStringLiteral("#receiptProgressChip { background: %1; border: 1px solid %2; border-radius: 14px; }")
            .arg(fill.name(QColor::HexArgb), ink.name(QColor::HexArgb)));
    chip->setFixedHeight(28);
    auto* row = core_module::rowLayout(chip, {10, 0, 12, 0}, 4);
    row->addWidget(new core_module::AssetImage(
        rejected ? QStringLiteral("images/close_fill.svg") : QStringLiteral("images/payment.svg"),
        QSizeF(16, 16), ink));
    row->addWidget(new core_module::TextView(data_module::label(step), R::style().bodySmall.withColor(ink)));
    chip->setAccessibleName(data_module::label(step));
    return chip;
}

}  // namespace

ReceiptStatusProgress::ReceiptStatusProgress(data_module::ReceiptStatus status, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("ReceiptStatusProgress"));
    auto* row = core_module::rowLayout(this, {}, 0);
    bool first = true;
    // Two reached steps followed by an unreached one give chip, line, chip and a blank connector.
    for (const auto& step : receiptStatusSteps(status)) {
        if (!first) {
            auto* connector = new ReceiptProgressConnector(step.reached);
            connectors_.push_back(connector);
            row->addWidget(connector, 1);
        }
        first = false;
        if (!step.reached) continue;  // an unreached chip takes no room
        auto* chip = receiptProgressChip(step.status);
        chips_.push_back(chip);
        row->addWidget(chip);
    }
}

int ReceiptStatusProgress::drawnConnectors() const {
    int drawn = 0;
    for (const auto* connector : connectors_) drawn += connector->property("reached").toBool() ? 1 : 0;
    return drawn;
}

}  // namespace pos_module
