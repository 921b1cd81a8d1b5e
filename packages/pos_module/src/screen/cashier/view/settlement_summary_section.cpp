/*
 * Lists the payments entered so far, each with a delete button, above a card of totals. The
 * constructor builds one row per payment through paymentRow and then calls totalsCard. Amounts
 * arrive as text and are only formatted, with no arithmetic here. Deleting just calls onDelete;
 * the rows and totals stay as built, so a changed list needs a new section. The query methods read
 * the built widgets back.
 */
#include "pos_module/src/screen/cashier/view/settlement_summary_section.h"

#include "pos_module/src/screen/cashier/view/settlement_line.h"
#include "pos_module/src/screen/cell/cell_icon.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pos_module {

using core_module::R;
using core_module::TextView;
using zu_devora_zar::SingleGestureDetector;

namespace {

const QColor kDeleteRed = QColor::fromRgba(0xFFFDE8E9u);

// The number on an online line: dialling code and customer number, for all but card terminals.
QString customerText(const OpenStorePayment& payment) {
    // An empty result tells paymentRow to leave out the second line. Otherwise countryCode "254"
    // and customerNumber "700" give "254 700".
    if (!payment.isOnline() || payment.isPesapalTerminal()) return {};
    return payment.countryCode.value_or(QString()) + QLatin1Char(' ') +
           payment.customerNumber.value_or(QString());
}

}  // namespace

SettlementSummarySection::SettlementSummarySection(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // Without payments the totals are left out too: rows_ stays empty and totals_ null, which
    // lineTexts and totalTexts answer with an empty list.
    if (params_.payments.empty()) {
        setVisible(false);
        return;
    }
    column->addWidget(
        new TextView(core_module::S::current().payment_summary(), R::style().titleSmall.bold(), this));
    for (const auto& line : params_.payments) {
        // rows_ keeps the payments order, so line i in lineTexts and button i in deleteButtons
        // both belong to params_.payments[i].
        rows_.push_back(paymentRow(line));
        column->addWidget(rows_.back());
    }
    totals_ = totalsCard();
    column->addWidget(totals_);
}

QWidget* SettlementSummarySection::paymentRow(const PaymentLine& line) {
    const auto& payment = line.first;
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* remove = new SingleGestureDetector(row);
    remove->setObjectName(QStringLiteral("delete"));
    // The payment's name is part of the accessible name so that a screen reader can tell the
    // delete buttons of several rows apart.
    remove->setAccessibleName(core_module::S::current().delete_() + QLatin1Char(' ') + payment.name);
    remove->setChild(
        new core_module::PavuCard(new CellIcon(QStringLiteral("images/trash.svg"), {18, 18}, R::color().red),
                                  {.padding = QMargins(13, 13, 13, 13), .color = kDeleteRed}));
    // Here payment is a reference into the line, but the capture copies it, so the handler owns
    // the value it passes on whenever the tap comes.
    remove->setOnTap([this, payment] {
        if (params_.onDelete) params_.onDelete(payment);
    });
    layout->addWidget(remove);

    auto* card = new QWidget;
    auto* cardRow = new QHBoxLayout(card);
    cardRow->setContentsMargins(0, 0, 0, 0);
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    names->addWidget(new TextView(payment.name, R::style().bodyMedium, card));
    const QString customer = customerText(payment);
    if (!customer.isEmpty())
        names->addWidget(new TextView(customer, R::style().bodySmall.withColor(R::color().text2), card));
    // The stretch gives the names the spare width and so pushes the amount to the right edge.
    cardRow->addLayout(names, 1);
    cardRow->addWidget(
        new TextView(core_module::formatCurrency(std::string_view(line.second), {.digitsFlag = false}),
                     R::style().bodyMedium.bold(), card));
    layout->addWidget(new core_module::PavuCard(card, {.padding = QMargins(12, 10, 12, 10)}), 1);
    return row;
}

QWidget* SettlementSummarySection::totalsCard() {
    const auto s = core_module::S::current();
    const auto label = R::style().bodyMedium;
    const auto value = R::style().bodyMedium.bold();
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    const auto money = [](const std::string& amount) {
        return core_module::formatCurrency(std::string_view(amount));
    };
    column->addWidget(settlementLine(s.total_amount_paid(), money(params_.totalPaid), label, value));
    // get_if returns null for an alternative that is not held, so at most one of these two lines
    // follows the total. With totalPaid "500" and a PaymentRemaining of "200" the card has two
    // lines; a PaymentEqual matches neither test and leaves only the total paid.
    if (const auto* remaining = std::get_if<PaymentRemaining>(&params_.paymentResult))
        column->addWidget(settlementLine(s.remaining_t(), money(remaining->amount), label, value));
    if (const auto* change = std::get_if<PaymentChange>(&params_.paymentResult))
        column->addWidget(settlementLine(s.change_t(), money(change->amount), label, value));
    return new core_module::PavuCard(body, {.padding = QMargins(12, 10, 12, 10)});
}

std::vector<SingleGestureDetector*> SettlementSummarySection::deleteButtons() const {
    std::vector<SingleGestureDetector*> buttons;
    for (auto* row : rows_)
        buttons.push_back(row->findChild<SingleGestureDetector*>(QStringLiteral("delete")));
    return buttons;
}

QStringList SettlementSummarySection::lineTexts(int line) const {
    if (line < 0 || line >= int(rows_.size())) return {};
    return visibleTexts(rows_[line]);
}

QStringList SettlementSummarySection::totalTexts() const {
    return totals_ ? visibleTexts(totals_) : QStringList();
}

}  // namespace pos_module
