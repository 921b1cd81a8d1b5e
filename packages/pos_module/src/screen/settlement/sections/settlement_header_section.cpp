/*
 * Builds the top of the settlement once from Params: the large amount, a grey card with the rows
 * that make it up, and a coupon row when there are coupons. Nothing is calculated here except
 * whether the tax popup has rows to show; amounts arrive as texts and are only formatted. The tax
 * row and the tax-free row exclude each other, and taxRow also sets the popup that taxPopup()
 * hands out. Coupon taps go straight to the callbacks in Params.
 */
#include "pos_module/src/screen/settlement/sections/settlement_header_section.h"

#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "data_module/src/domain/policy/finance_utils.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/settlement/view/coupon_summary_row.h"
#include "pos_module/src/screen/settlement/view/settlement_line.h"
#include "pos_module/src/screen/settlement/view/tax_amount_group_view.h"
#include "pos_module/src/ui/cell/cell_icon.h"
#include "pos_module/src/ui/shake_scale_text.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <chrono>
#include <utility>

namespace pos_module {

using core_module::R;
using core_module::TextView;

namespace {

QString headerSectionMoney(const std::string& amount) {
    return core_module::formatCurrency(std::string_view(amount));
}

// The popup has nothing to show when no line carries a tax with a rate.
bool headerSectionHasTaxRows(const std::vector<data_module::SkuItem>& items) {
    // A failed calculation counts as no rows, so the popup is switched off instead of opening with
    // nothing in it.
    const auto rows = data_module::FinanceUtils::getTaxSummaryItems(items, "0");
    return rows.isRight() && !rows.right().empty();
}

}  // namespace

// The argument is moved into params_ before the body runs, so everything below, taxRow included,
// must read params_ and not params.
SettlementHeaderSection::SettlementHeaderSection(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    const auto s = pos_module::PosTexts::current();
    auto* column = core_module::columnLayout(this, {}, 8);
    column->addWidget(new TextView(s.amount_to_pay(), R::style().bodyLarge.bold(), this), 0,
                      Qt::AlignHCenter);

    core_module::TextStyle amountStyle;
    amountStyle.fontSize = 64;
    amountStyle.fontWeight = 700;
    amountStyle.color = R::color().formTipYellow;
    amount_ = new ShakeScaleText({.text = headerSectionMoney(params_.actualAmount),
                                  .style = amountStyle,
                                  .duration = std::chrono::milliseconds(1000)},
                                 this);
    // no name of its own: it reads as the amount it shows, after the title above it
    column->addWidget(amount_, 0, Qt::AlignHCenter);

    // The label and value styles are shared by the rows so that they read as one table; taxRow
    // builds its own line and repeats the same two styles by hand, so a change here belongs there
    // too.
    const auto label = R::style().bodyMedium.withColor(R::color().text2);
    const auto value = R::style().bodyMedium;
    auto* rows = new QWidget;
    auto* rowsLayout = core_module::columnLayout(rows, {}, 2);
    rowsLayout->addWidget(
        settlementLine(withColon(s.total_amount()), headerSectionMoney(params_.totalAmount), label, value));
    rowsLayout->addWidget(settlementLine(withColon(s.discount_amount()),
                                         headerSectionMoney(params_.discountAmount), label, value));
    if (params_.isExempt)
        rowsLayout->addWidget(settlementLine(withColon(s.tax_free_amount()),
                                             headerSectionMoney(params_.exemptAmount), label, value,
                                             QStringLiteral("taxFreeRow")));
    else
        rowsLayout->addWidget(taxRow(rows));
    // The rows are finished before the card wraps them. Its width is a maximum, so the centred
    // card can be narrower than kCardWidth but not wider.
    card_ =
        new core_module::PavuCard(rows, {.padding = QMargins(16, 12, 16, 12), .color = R::color().grey10});
    card_->setMaximumWidth(kCardWidth);
    column->addWidget(card_, 0, Qt::AlignHCenter);

    // Without coupons the row is not created at all, and couponRow_ stays null for callers to
    // check.
    if (params_.hasCoupons) {
        couponRow_ = new CouponSummaryRow({.selectedCoupon = params_.selectedCoupon,
                                           .couponAmount = params_.couponAmount,
                                           .connectedNetwork = params_.connectedNetwork,
                                           .onOpen = params_.onSelectCoupon,
                                           .onClear = params_.onDeleteCoupon},
                                          this);
        couponRow_->setMaximumWidth(kCardWidth);
        column->addWidget(couponRow_, 0, Qt::AlignHCenter);
    }
}

// Builds the tax line by hand because the popup's mark stands between label and amount, which a
// plain settlementLine has no place for. Called only when the sale is not exempt; otherwise
// taxPopup_ keeps its null.
QWidget* SettlementHeaderSection::taxRow(QWidget* parent) {
    const auto s = pos_module::PosTexts::current();
    auto* line = new QWidget(parent);
    line->setObjectName(QStringLiteral("taxRow"));
    auto* row = core_module::rowLayout(line, {}, 0);
    row->addWidget(
        new TextView(s.total_tax_amount(), R::style().bodyMedium.withColor(R::color().text2), line));
    row->addSpacing(4);
    // the 20 px mark sits in a target a finger can hit
    auto* icon = new QWidget;
    icon->setFixedSize(core_module::kMinTouchTarget, core_module::kMinTouchTarget);
    auto* mark = new CellIcon(QStringLiteral("images/question.svg"), {20, 20}, R::color().text3, icon);
    // Mouse events pass through the mark to the larger widget around it, so the middle of the
    // target acts the same as its edge.
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* centred = new QHBoxLayout(icon);
    centred->setContentsMargins(0, 0, 0, 0);
    centred->addWidget(mark, 0, Qt::AlignCenter);
    // Copies for the popup's builder, which runs later, when the popup opens. Holding its own
    // values, it needs nothing from this section at that time.
    const auto items = params_.items;
    const auto orderDiscount = params_.orderDiscountAmount;
    taxPopup_ = new core_module::CustomPopup(
        icon,
        {.contentBuilder = [items, orderDiscount](core_module::CustomPopup::Close) -> QWidget* {
             return new TaxAmountGroupView(items, orderDiscount);
         },
         .enabled = headerSectionHasTaxRows(params_.items),
         .contentWidth = TaxAmountGroupView::kWidth},
        line);
    taxPopup_->setAccessibleName(s.tax_summary());
    row->addWidget(taxPopup_);
    // The stretch takes the free width and pushes the amount to the right edge; the fixed 4 px
    // after it keep a gap when no free width is left.
    row->addStretch(1);
    row->addSpacing(4);
    auto* amount = new TextView(headerSectionMoney(params_.totalTaxAmount), R::style().bodyMedium, line);
    amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(amount);
    return line;
}

// Only the card is searched, so the large amount above it and the coupon row below it are not in
// the list.
QStringList SettlementHeaderSection::cardTexts() const {
    return visibleTexts(card_);
}

}  // namespace pos_module
