/*
 * Warns that a checkout may already be paid and offers two decisions, next to the cart's identity
 * and a list of the store's last sales. follow() drives it: each state sets the visibility and the
 * identity text, rebuilds the rows through showSales() when the sales changed, and then moves the
 * "was paid" button beside the matching sale through placeWasPaid(). The button therefore wanders
 * between the top row and the sale rows, and wasPaidRow_ records where it is.
 */
#include "pos_module/src/screen/settlement/view/unread_sale_banner.h"

#include "core_module/src/ui/common/box_layouts.h"
#include "pos_module/src/screen/settlement/settlement_pay_state.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "pos_module/generated/l10n/pos_texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStringList>
#include <QVBoxLayout>

namespace pos_module {

using core_module::R;

UnreadSaleBanner::UnreadSaleBanner(std::function<void()> onNotPaid, std::function<void()> onWasPaid,
                                   QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("UnreadSaleBanner"));
    const auto s = pos_module::PosTexts::current();
    auto* column = core_module::columnLayout(this, {12, 8, 12, 8}, 8);
    auto* row = new QHBoxLayout();
    row->setSpacing(12);
    // Kept so that placeWasPaid(-1) can return the button to this row.
    decisions_ = row;
    message_ = new QLabel(s.checkout_may_already_be_paid(), this);
    message_->setObjectName(QStringLiteral("UnreadSaleMessage"));
    message_->setWordWrap(true);
    R::style().bodySmall.withColor(R::color().red).applyTo(*message_);
    row->addWidget(message_, 1);
    notPaidButton_ = decisionButton(s.checkout_unread_sale_not_paid(),
                                    QStringLiteral("UnreadSaleNotPaidButton"), std::move(onNotPaid));
    row->addWidget(notPaidButton_);
    wasPaidButton_ = decisionButton(s.checkout_unread_sale_was_paid(),
                                    QStringLiteral("UnreadSaleWasPaidButton"), std::move(onWasPaid));
    row->addWidget(wasPaidButton_);
    column->addLayout(row);

    identity_ = new QLabel(this);
    identity_->setObjectName(QStringLiteral("UnreadSaleCart"));
    identity_->setWordWrap(true);
    identity_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    R::style().bodySmall.applyTo(*identity_);
    column->addWidget(identity_);

    auto* heading = new QLabel(s.checkout_unread_sale_last_sales(), this);
    heading->setObjectName(QStringLiteral("UnreadSaleLastSalesHeading"));
    R::style().bodySmall.applyTo(*heading);
    column->addWidget(heading);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("UnreadSaleLastSales"));
    scroll->setAccessibleName(s.checkout_unread_sale_last_sales());
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMaximumHeight(180);
    auto* list = new QWidget(scroll);
    rows_ = core_module::columnLayout(list, {}, 2);
    // This stretch stays the last item and keeps a short list at the top; showSales() inserts its
    // rows in front of it.
    rows_->addStretch(1);
    scroll->setWidget(list);
    column->addWidget(scroll);
    hide();
}

QWidget* UnreadSaleBanner::decisionButton(const QString& text, const QString& name,
                                          std::function<void()> onTap) {
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    auto* button = new core_module::TWOutlineButton(
        label, {.onTap = std::move(onTap), .padding = QMargins(8, 4, 8, 4), .height = 40}, this);
    button->setObjectName(name);
    // The visible text sits in a child label, so the button itself is given a name for screen
    // readers.
    button->setAccessibleName(text);
    return button;
}

QString UnreadSaleBanner::saleText(const StoreLastSale& sale) {
    const auto s = pos_module::PosTexts::current();
    // All values go into one arg() call, which replaces the markers in a single pass. With chained
    // calls, a sale number containing "%2" would be taken for a marker.
    return QStringLiteral("%1  %2  %3  (%4)")
        .arg(QString::fromStdString(sale.number), QString::fromStdString(sale.time),
             QString::fromStdString(sale.amount),
             sale.waiting ? s.checkout_unread_sale_waiting() : s.checkout_unread_sale_on_server());
}

// An empty number or start time is left out together with its label, while the amount and the
// lines are always written.
QString UnreadSaleBanner::identityText(const UnreadSaleIdentity& sale) {
    const auto s = pos_module::PosTexts::current();
    QStringList parts;
    if (!sale.number.empty())
        parts << s.order_no() + QStringLiteral(": ") + QString::fromStdString(sale.number);
    if (!sale.began.empty())
        parts << s.order_time() + QStringLiteral(": ") + QString::fromStdString(sale.began);
    parts << s.order_amount() + QStringLiteral(": ") + QString::fromStdString(sale.amount);
    QStringList lines;
    for (const auto& line : sale.lines) lines << QString::fromStdString(line);
    parts << lines.join(QStringLiteral(", "));
    return s.cart_t() + QStringLiteral(": ") + parts.join(QStringLiteral("  \u00b7  "));
}

// Moves the one "was paid" button: -1 puts it beside the "not paid" button, and 0 or more puts it
// in that sale's row. A row index must be valid in saleLines_, so the rows have to exist before
// this is called.
void UnreadSaleBanner::placeWasPaid(int row) {
    if (row == wasPaidRow_) return;
    wasPaidRow_ = row;
    if (row < 0) {
        decisions_->addWidget(wasPaidButton_);
        return;
    }
    // The cast relies on addRow in showSales() giving each holder a QHBoxLayout.
    auto* line = static_cast<QHBoxLayout*>(saleLines_[static_cast<std::size_t>(row)]->layout());
    wasPaidButton_->setParent(saleLines_[static_cast<std::size_t>(row)]);
    line->addWidget(wasPaidButton_);
    // read after its sale, before the next one's
    QWidget::setTabOrder(notPaidButton_, wasPaidButton_);
}

void UnreadSaleBanner::showSales(const std::vector<StoreLastSale>& sales, bool read) {
    placeWasPaid(-1);  // out of the rows before they go
    // While it sits in a row, the button is a child of that row and would be deleted with it,
    // hence the move above. Deleting at once also takes the old rows out of the layout, so the
    // insert position computed from count() is right for the new ones.
    for (QWidget* shown : saleLines_) delete shown;
    saleLines_.clear();
    saleRows_.clear();
    const auto addRow = [this](const QString& text, const QString& name) {
        auto* holder = new QWidget(rows_->parentWidget());
        auto* row = new QHBoxLayout(holder);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        auto* line = new QLabel(text, holder);
        line->setObjectName(name);
        line->setAccessibleName(text);
        line->setWordWrap(true);
        line->setTextInteractionFlags(Qt::TextSelectableByMouse);
        R::style().bodySmall.applyTo(*line);
        row->addWidget(line, 1);
        rows_->insertWidget(rows_->count() - 1, holder);
        saleLines_.push_back(holder);
        saleRows_.push_back(line);
    };
    // An empty list gets the "none" line only if the sales were really read. Before that the list
    // stays blank, so that missing data does not look like a store without sales.
    if (sales.empty() && read)
        addRow(pos_module::PosTexts::current().checkout_unread_sale_none(), QStringLiteral("UnreadSaleNone"));
    // Rows keep the order of the sales, which lets follow() use a position in lastSales as a row
    // index.
    for (std::size_t i = 0; i < sales.size(); ++i)
        addRow(saleText(sales[i]), QStringLiteral("UnreadSaleRow%1").arg(i));
}

void UnreadSaleBanner::follow(const SettlementPayState& state) {
    setVisible(state.mayAlreadyBePaid);
    const QString identity = identityText(state.unreadSale);
    // Setting the text again would drop a selection the user is making in it, so an unchanged
    // identity is left alone.
    if (identity_->text() != identity) {
        identity_->setText(identity);
        identity_->setAccessibleName(identity);
    }
    // shownRead_ is empty until the first call, which forces one build even for an empty list.
    // After that, a state with the same sales keeps the existing rows along with any text selected
    // in them.
    if (!shownRead_ || *shownRead_ != state.lastSalesRead || shown_ != state.lastSales) {
        shown_ = state.lastSales;
        shownRead_ = state.lastSalesRead;
        showSales(state.lastSales, state.lastSalesRead);
    }
    // without a sale of the cart's lines and amount the cart would go with nothing booked; with
    // its number kept, an identical sale of another number is another customer's
    const auto own = ownSaleOf(state.lastSales, state.unreadSale);
    // Must come after showSales(), which sends the button back to the top row and replaces the
    // rows.
    placeWasPaid(own ? static_cast<int>(*own) : -1);
    // This comes last because setParent() in placeWasPaid() hides the button. With the number
    // kept, only a matching sale shows it; without the number, any listed sale is enough, so two
    // sales and no match leave it visible beside "not paid".
    wasPaidButton_->setVisible(state.unreadSale.numberKept ? own.has_value() : !state.lastSales.empty());
}

}  // namespace pos_module
