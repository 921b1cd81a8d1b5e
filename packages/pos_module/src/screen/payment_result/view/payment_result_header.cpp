/*
 * Stacks an icon, a title and a formatted amount in a centred column and paints a rounded tinted
 * background behind them. The amount is formatted once, on construction, and kept in amountText_,
 * which also feeds the visible text.
 */
#include "pos_module/src/screen/payment_result/view/payment_result_header.h"

#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/ui/cell/cell_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace pos_module {

// The base and amountText_ are initialised before the body runs, so the column below can use the
// finished text.
PaymentResultHeader::PaymentResultHeader(const std::string& amount, QWidget* parent)
    : QWidget(parent), amountText_(core_module::formatCurrency(QString::fromStdString(amount))) {
    const auto& theme = core_module::R::colorThemeExtension().colors;
    auto* column = core_module::columnLayout(this, {16, 24, 16, 24}, 8);
    column->addWidget(new CellIcon(QStringLiteral("images/payment.svg"), QSizeF(40, 40)), 0,
                      Qt::AlignHCenter);
    const QString title = pos_module::PosTexts::current().payment_successful();
    column->addWidget(new core_module::TextView(title, core_module::R::style().titleMedium), 0,
                      Qt::AlignHCenter);
    column->addWidget(new core_module::TextView(
                          amountText_, core_module::R::style().headlineSmall.bold().withColor(theme->theme)),
                      0, Qt::AlignHCenter);
    setAccessibleName(title);
}

// Qt paints the parent before its children, so this fill lies under the icon and texts. The colour
// is read on each paint, so a repaint picks up the current theme extension, whereas the amount's
// colour was fixed in the constructor.
void PaymentResultHeader::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 8, 8);
    painter.fillPath(path, core_module::R::colorThemeExtension().colors->theme8);
}

}  // namespace pos_module
