/*
 * Composes the settlement summary as one column of rows, decided once in the constructor from
 * params_; there is no path that updates a row afterwards. taxLine, pointsRow and balanceRow each
 * build a row and also store the widgets the getters return, so a getter gives null when its row
 * was left out. The callbacks and the tax popup's content read params_ when they run, which is why
 * the whole struct is kept. The white rounded background is painted beneath the rows.
 */
#include "pos_module/src/screen/cashier/view/settlement_header.h"

#include "pos_module/src/screen/cashier/view/coupon_summary_row.h"
#include "pos_module/src/screen/cashier/view/settlement_line.h"
#include "pos_module/src/screen/cashier/view/tax_amount_group_view.h"
#include "pos_module/src/screen/cell/cell_icon.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "data_module/src/helper/amount_compare.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace pos_module {

using core_module::R;
using core_module::TextView;

namespace {

// The value is read as alpha, red, green, blue: FF is opaque, then F5, 9A and 23 give 245, 154 and
// 35.
const QColor kAmountToPayOrange = QColor::fromRgba(0xFFF59A23u);

QString money(const std::string& amount) {
    return core_module::formatCurrency(std::string_view(amount));
}

QWidget* greyCard(QWidget* child) {
    return new core_module::PavuCard(child,
                                     {.padding = QMargins(12, 10, 12, 10), .color = R::color().grey10});
}

}  // namespace

// The argument is moved into params_ first, so the body must read params_ and not the emptied
// params. Rows made without a parent are taken over by this widget when they are added to its
// layout.
SettlementHeader::SettlementHeader(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    const auto s = core_module::S::current();
    const auto label = R::style().bodyMedium.withColor(R::color().text2);
    const auto value = R::style().bodyMedium;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    column->addWidget(new TextView(params_.title, R::style().bodyMedium.withColor(R::color().text2), this));
    column->addWidget(new TextView(money(params_.amountToPay),
                                   R::style().headlineSmall.bold().withColor(kAmountToPayOrange), this));
    auto* divider = new QFrame(this);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background:%1").arg(R::color().grey100.name()));
    column->addWidget(divider);
    // The total and the discount get a line only when positive, so the default "0" leaves the line
    // out rather than showing a zero amount.
    if (data_module::isPositiveAmount(params_.totalAmount))
        column->addWidget(
            settlementLine(withColon(s.total_amount()), money(params_.totalAmount), label, value));
    if (data_module::isPositiveAmount(params_.discountAmount))
        column->addWidget(
            settlementLine(withColon(s.discount_amount()), money(params_.discountAmount), label, value));
    // Exactly one of the two tax lines is shown. The tax-free line appears even for a zero amount,
    // and in that case taxLine() never runs, so there is no popup.
    if (params_.exempt)
        column->addWidget(
            settlementLine(withColon(s.tax_free_amount()), money(params_.taxFreeAmount), label, value));
    else
        column->addWidget(taxLine());
    if (params_.showCouponRow) {
        couponRow_ = new CouponSummaryRow({.selectedCoupon = params_.selectedCoupon,
                                           .couponAmount = params_.couponAmount,
                                           .connectedNetwork = params_.connectedNetwork,
                                           .onOpen = params_.onOpenCoupons,
                                           .onClear = params_.onClearCoupon},
                                          this);
        column->addWidget(couponRow_);
    }
    if (params_.showBalanceDue) column->addWidget(balanceRow());
    if (params_.showPoints) column->addWidget(pointsRow());
}

QWidget* SettlementHeader::taxLine() {
    auto* line = new QWidget(this);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new TextView(core_module::S::current().total_tax_amount(),
                                R::style().bodyMedium.withColor(R::color().text2), line),
                   1);
    // The icon and the amount share one widget so that the popup is anchored to both; the label
    // stays outside it and, with stretch 1, takes the spare width and pushes them to the end.
    auto* anchor = new QWidget;
    auto* anchorRow = new QHBoxLayout(anchor);
    anchorRow->setContentsMargins(0, 0, 0, 0);
    anchorRow->setSpacing(4);
    anchorRow->addWidget(new CellIcon(QStringLiteral("images/question.svg"), {16, 16}, R::color().text3));
    anchorRow->addWidget(new TextView(money(params_.totalTaxAmount), R::style().bodyMedium));
    // The builder makes a new view from the stored cart lines and order discount each time it is
    // called. Capturing this is sound because the popup is parented to line, a child of this
    // header, and so does not outlive it.
    taxPopup_ = new core_module::CustomPopup(
        anchor,
        {.contentBuilder = [this](core_module::CustomPopup::Close) -> QWidget* {
             return new TaxAmountGroupView(params_.cartLines, params_.orderDiscountAmount);
         },
         .contentWidth = TaxAmountGroupView::kWidth},
        line);
    taxPopup_->setAccessibleName(core_module::S::current().tax_summary());
    row->addWidget(taxPopup_);
    return line;
}

QWidget* SettlementHeader::pointsRow() {
    const auto s = core_module::S::current();
    const QColor theme = R::colorThemeExtension().colors->theme;
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    // The label and the points are separate views so that the number alone can be bold and in the
    // theme colour. They have to read as one text, so the layout adds no gaps: the space before
    // the unit is in the string, and the one before the edit button is added by hand.
    row->setSpacing(0);
    row->addWidget(new TextView(withColon(s.points_to_use()), R::style().bodyMedium, content));
    // With 120 points the row reads "(", "120", then the unit and ")", with the deduction at the
    // far end. With zero or fewer, both are left out and only the label and the edit button
    // remain.
    const bool some = params_.pointsToUse > 0;
    if (some) {
        row->addWidget(new TextView(QStringLiteral("("), R::style().bodyMedium, content));
        row->addWidget(new TextView(QString::number(params_.pointsToUse),
                                    R::style().bodyMedium.bold().withColor(theme), content));
        row->addWidget(
            new TextView(QLatin1Char(' ') + s.pts() + QLatin1Char(')'), R::style().bodyMedium, content));
    }
    row->addStretch(1);
    if (some)
        row->addWidget(new TextView(money(params_.pointsDeductionAmount),
                                    R::style().bodyMedium.withColor(R::color().text2), content));
    row->addSpacing(8);
    auto* edit = new zu_devora_zar::SingleGestureDetector(content);
    edit->setChild(new core_module::PavuCard(new CellIcon(QStringLiteral("images/pen.svg"), {14, 14}, theme),
                                             {.padding = QMargins(6, 4, 6, 4),
                                              .color = R::colorThemeExtension().colors->theme.lighter(190),
                                              .borderRadius = R::radius().radius4,
                                              .border = core_module::BoxBorder{theme, 0.5}}));
    edit->setAccessibleName(s.points_to_use());
    edit->setOnTap([this] {
        // The callback is optional, and calling an empty std::function would throw, so a tap
        // without one does nothing.
        if (params_.onEditPoints) params_.onEditPoints();
    });
    row->addWidget(edit);
    pointsEdit_ = edit;
    pointsCard_ = greyCard(content);
    pointsCard_->setObjectName(QStringLiteral("pointsCard"));
    return pointsCard_;
}

QWidget* SettlementHeader::balanceRow() {
    // The card is kept in a member because the getter and the object name both refer to the card,
    // not to the line inside it.
    balanceCard_ =
        greyCard(settlementLine(withColon(core_module::S::current().balance_due()), money(params_.balanceDue),
                                R::style().bodyMedium, R::style().bodyMedium.bold()));
    balanceCard_->setObjectName(QStringLiteral("balanceCard"));
    return balanceCard_;
}

QStringList SettlementHeader::lineTexts() const {
    return visibleTexts(this);
}

void SettlementHeader::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // This plain QWidget draws its own ground; the rows are child widgets, so they are painted
    // after it and stay on top.
    p.setBrush(Qt::white);
    p.drawRoundedRect(rect(), R::radius().radius8, R::radius().radius8);
}

}  // namespace pos_module
