/*
 * Lays out the payment summary once, in the constructor: a title, one row per payment with a red
 * delete cell beside a white card, and a last card with the totals. No method changes it
 * afterwards, so a changed payment list needs a new section built from new Params. A tap on a
 * delete cell goes out through Params::onDelete with that row's payment, and the section itself
 * removes nothing. The tap targets are also kept in deletes_ in row order, while texts() reads the
 * labels back from the child widgets.
 */
#include "pos_module/src/screen/settlement/sections/settlement_summary_section.h"

#include "core_module/src/design/box_style.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "data_module/src/entity/store_payment_kind.h"
#include "pos_module/src/screen/settlement/desk/settlement_desk_support.h"
#include "pos_module/src/ui/cell/cell_icon.h"

#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pos_module {

using core_module::R;
using core_module::TextView;

namespace {

QWidget* settlementSummaryCard() {
    auto* card = new QWidget;
    core_module::styleWhiteCard(*card, QStringLiteral("settlementSummaryCard"), 8);
    return card;
}

// The label takes the row's whole stretch, which pushes the amount to the right edge. The column
// takes over the row layout, so nothing has to be deleted here.
void settlementSummaryRow(QVBoxLayout* column, const QString& label, const QString& amount) {
    auto* row = new QHBoxLayout;
    row->addWidget(new TextView(label, R::style().bodyMedium), 1);
    row->addWidget(new TextView(amount, R::style().bodyMedium.bold()));
    column->addLayout(row);
}

}  // namespace

SettlementSummarySection::SettlementSummarySection(Params params, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("SettlementSummarySection"));
    auto* column = core_module::columnLayout(this, {}, 8);
    // Without payments the widget stays an empty column: no title, no totals card, and deletes_ is
    // left empty.
    if (params.payments.empty()) return;
    const auto s = pos_module::PosTexts::current();
    column->addWidget(new TextView(s.payment_summary(), R::style().bodyLarge.bold()));
    for (const auto& [method, amount] : params.payments) {
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        auto* bin = new QWidget;
        // The style sheet below selects by this object name, which keeps the pink background off
        // the icon inside the cell. Renaming one without the other loses the background.
        bin->setObjectName(QStringLiteral("settlementSummaryDelete"));
        bin->setAttribute(Qt::WA_StyledBackground);
        bin->setStyleSheet(
            QStringLiteral("#settlementSummaryDelete { background: #FDECEC; border-radius: 8px; }"));
        bin->setFixedSize(48, 48);
        auto* binLayout = new QVBoxLayout(bin);
        binLayout->addWidget(new CellIcon(QStringLiteral("images/trash.svg"), {20, 20}, R::color().red), 0,
                             Qt::AlignCenter);
        auto* remove = new zu_devora_zar::SingleGestureDetector;
        remove->setChild(bin);
        // The payment's name is part of the accessible name because the cells otherwise look alike
        // from row to row.
        remove->setAccessibleName(s.delete_() + QLatin1Char(' ') + method.name);
        // The lambda holds its own copies of the callback and the payment, because params and the
        // loop variables are gone by the time of a tap. An empty callback makes the tap do
        // nothing.
        remove->setOnTap([onDelete = params.onDelete, method = method] {
            if (onDelete) onDelete(method);
        });
        deletes_.push_back(remove);
        row->addWidget(remove);

        auto* card = settlementSummaryCard();
        auto* cardRow = new QHBoxLayout(card);
        cardRow->setContentsMargins(12, 8, 12, 8);
        auto* names = new QVBoxLayout;
        names->addWidget(new TextView(method.name, R::style().bodyMedium));
        // The second line belongs to online payments, except the terminal kind that the second
        // check takes out. A missing country code or customer number reads as empty text.
        if (data_module::isOnlinePayment(method) && !data_module::isPesapalTerminal(method)) {
            const QString code = method.countryCode.value_or(QString());
            const QString number = method.customerNumber.value_or(QString());
            names->addWidget(new TextView(code + QLatin1Char(' ') + number,
                                          R::style().bodySmall.withColor(R::color().grey200)));
        }
        cardRow->addLayout(names, 1);
        cardRow->addWidget(new TextView(core_module::formatCurrency(amount, {.digitsFlag = false}),
                                        R::style().bodyMedium.bold()));
        row->addWidget(card, 1);
        column->addLayout(row);
    }
    auto* totals = settlementSummaryCard();
    auto* totalsColumn = new QVBoxLayout(totals);
    totalsColumn->setContentsMargins(12, 12, 12, 12);
    settlementSummaryRow(totalsColumn, s.total_amount_paid(),
                         core_module::formatCurrency(params.totalPayAmount));
    // The payment result holds one alternative at a time, so at most one of the remaining and
    // change rows follows the total.
    if (const auto* remaining = std::get_if<data_module::PaymentRemaining>(&params.paymentResult))
        settlementSummaryRow(totalsColumn, s.remaining_t(), core_module::formatCurrency(remaining->amount));
    if (const auto* change = std::get_if<data_module::PaymentChange>(&params.paymentResult))
        settlementSummaryRow(totalsColumn, s.change_t(), core_module::formatCurrency(change->amount));
    column->addWidget(totals);
}

QStringList SettlementSummarySection::texts() const {
    QStringList out;
    // The search covers all levels of children, so the names and amounts inside the cards are
    // included along with the title.
    for (const auto* text : findChildren<TextView*>()) out << text->text();
    return out;
}

}  // namespace pos_module
