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
    button->setAccessibleName(text);
    return button;
}

QString UnreadSaleBanner::saleText(const StoreLastSale& sale) {
    const auto s = pos_module::PosTexts::current();
    return QStringLiteral("%1  %2  %3  (%4)")
        .arg(QString::fromStdString(sale.number), QString::fromStdString(sale.time),
             QString::fromStdString(sale.amount),
             sale.waiting ? s.checkout_unread_sale_waiting() : s.checkout_unread_sale_on_server());
}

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

void UnreadSaleBanner::showSales(const std::vector<StoreLastSale>& sales, bool read) {
    for (QLabel* shown : saleRows_) delete shown;
    saleRows_.clear();
    const auto addRow = [this](const QString& text, const QString& name) {
        auto* line = new QLabel(text, rows_->parentWidget());
        line->setObjectName(name);
        line->setAccessibleName(text);
        line->setTextInteractionFlags(Qt::TextSelectableByMouse);
        R::style().bodySmall.applyTo(*line);
        rows_->insertWidget(rows_->count() - 1, line);
        saleRows_.push_back(line);
    };
    if (sales.empty() && read)
        addRow(pos_module::PosTexts::current().checkout_unread_sale_none(), QStringLiteral("UnreadSaleNone"));
    for (std::size_t i = 0; i < sales.size(); ++i)
        addRow(saleText(sales[i]), QStringLiteral("UnreadSaleRow%1").arg(i));
}

void UnreadSaleBanner::follow(const SettlementPayState& state) {
    setVisible(state.mayAlreadyBePaid);
    const QString identity = identityText(state.unreadSale);
    if (identity_->text() != identity) {
        identity_->setText(identity);
        identity_->setAccessibleName(identity);
    }
    // without a sale of the cart's lines and amount the cart would go with nothing booked
    wasPaidButton_->setVisible(!state.lastSales.empty());
    if (!shownRead_ || *shownRead_ != state.lastSalesRead || shown_ != state.lastSales) {
        shown_ = state.lastSales;
        shownRead_ = state.lastSalesRead;
        showSales(state.lastSales, state.lastSalesRead);
    }
}

}  // namespace pos_module
