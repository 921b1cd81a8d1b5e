/*
 * Shows one finished refund on a narrow screen and lets the user preview its receipt or push it to
 * eTIMS. The id from the route becomes the order id of a RefundCubit, and each state of that cubit
 * goes to render, which builds the cards anew from the order detail. The build methods also record
 * what they show in content_ under a label, and valueOf reads it back from there. The buttons
 * start coroutines that take copies of what they need before they wait, because the page can close
 * in the meantime. Without a usable id there is no cubit, and both actions end at once.
 */
#include "pos_module/src/screen/refund_mobile/pos_refund_detail_page.h"

#include "core_base/src/di/di.h"
#include "core_base/src/helper/calculator_core.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_base/src/helper/text_direction.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/router/route_args.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/widget/etims_status_chip.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/api/pos_api.h"
#include "pos_module/src/helper/utils/display_text.h"
#include "pos_module/src/helper/utils/order_codes.h"
#include "pos_module/src/screen/order_detail/detail_page_parts.h"
#include "pos_module/src/screen/order_detail/dialog/order_detail_products_table.h"
#include "pos_module/src/screen/refund_mobile/pos_refund_page.h"
#include "pos_module/src/screen/refund_mobile/refund_mobile_route_args.h"
#include "pos_module/src/ui/cell/cell_icon.h"
#include "pos_module/src/ui/promotion_line_label.h"
#include "pos_module/src/ui/tap_button.h"
#include "zq_http_kit/src/api_service.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace pos_module {

namespace {

using core_module::R;
using data_module::OrderDetailEntity;
using data_module::OrderDetailForm;
using data_module::OrderDetailInfoList;

constexpr const char* kRefundDetailNone = "--";
constexpr int kRefundDetailButtonHeight = 46;

QWidget* buildPosRefundDetailRoutePage(const core_module::PageRouteInfo& route) {
    const auto args =
        core_module::routeArgs<PosRefundDetailRouteArgs>(route, PosRefundDetailRouteArgs::kHasDefault);
    return new PosRefundDetailPage(args->id);
}

// Missing and empty texts look the same on the page: both become "--".
QString refundDetailText(const std::optional<std::string>& text) {
    const QString value = QString::fromStdString(text.value_or(""));
    return value.isEmpty() ? QString::fromLatin1(kRefundDetailNone) : value;
}

core_module::TextView* refundDetailLabel(const QString& text, const core_module::TextStyle& style,
                                         int maxLines = 1) {
    auto* label = new core_module::TextView(text, style);
    label->setMaxLines(maxLines);
    return label;
}

// The add-on's price: each item's price times its quantity, exactly.
std::string refundDetailAddOnSum(const std::vector<data_module::PromotionBundledItem>& items) {
    // Prices are added as decimal texts through CalculatorCore and not as floating point numbers.
    // Two items at 1.25 and one at 0.50 give 3; an empty price counts as 0, and no items give 0.
    core_module::CalculatorCore sum("0", 9);
    for (const auto& item : items) {
        const std::string qty = std::to_string(item.qty);
        sum =
            sum + core_module::CalculatorCore(
                      item.finalPriceIncludingTax.empty() ? std::string("0") : item.finalPriceIncludingTax, 9)
                      .multiply(qty);
    }
    return sum.exactText();
}

// The places an amount text was written with.
int refundDetailOwnDecimals(const std::optional<std::string>& amount) {
    // "12.50" gives 2, "12" and "12." give 0, and so does a missing amount. The payment rows use
    // this so an amount keeps the places it came with.
    if (!amount) return 0;
    const auto point = amount->find('.');
    return point == std::string::npos ? 0 : static_cast<int>(amount->size() - point - 1);
}

// A line without returned serial numbers gives an empty list, and its card then has no serial row.
QStringList refundDetailSerials(const OrderDetailInfoList& line) {
    QStringList serials;
    for (const auto& serial : line.returnSerial.value_or(std::vector<std::string>{}))
        serials << QString::fromStdString(serial);
    return serials;
}

// Wraps the preview page in a task without a result, the form that params_.showPreview is awaited
// in. The parameters are taken by value, so they live in the coroutine for as long as it needs
// them.
QCoro::Task<> refundDetailPreview(OrderPreviewReceiptParams params) {
    auto showing = OrderPreviewReceiptPage::show(std::move(params));
    co_await std::move(showing);
}

}  // namespace

PosRefundDetailPage::PosRefundDetailPage(std::optional<QString> id, Params params, QWidget* parent)
    : QWidget(parent), id_(std::move(id)), params_(std::move(params)) {
    setObjectName(QStringLiteral("PosRefundDetailPage"));
    // A QWidget subclass paints a style sheet background only with this attribute. The rule is
    // bound to the object name, so the grey does not spread to the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#PosRefundDetailPage { background: #F6F6F6; }"));
    // Whatever the caller left out is filled in here, before the first render can hand it on. The
    // api may still be null afterwards, and onPushEtims checks for that.
    if (!params_.loadTemplate) params_.loadTemplate = &loadRefundReceiptTemplate;
    if (!params_.showPreview) params_.showPreview = &refundDetailPreview;
    if (!params_.api) params_.api = core_module::DI::tryGet<zq_http_kit::ApiService>();
    if (!params_.push) params_.push = &posRefundPush;

    auto* layout = core_module::columnLayout(this, {}, 0);
    layout->addWidget(
        new core_module::PavuAppBar({.title = pos_module::PosTexts::current().refunded_details()}, this));
    // The content has to be in the layout before render fills it below.
    content_.placeIn(layout);

    bool parsed = false;
    // An absent id and one that is not a whole number both leave parsed false; the 0 is then never
    // used as an order id.
    const int64_t orderId = id_ ? id_->toLongLong(&parsed) : 0;
    if (parsed) {
        auto cubitParams = params_.cubit;
        // The id of the route replaces any order id the caller put into the cubit's parameters.
        cubitParams.orderId = orderId;
        cubit_ = RefundCubit::create(std::move(cubitParams));
        states_ = cubit_->stream().listen([this](const RefundState& state) { render(state); });
        // The current state is drawn directly, so the page does not have to wait for the next
        // change to show something.
        render(cubit_->state());
    } else {
        // Without a cubit the page is drawn once from a default state and does not change after
        // that.
        render(RefundState{});
    }
}

PosRefundDetailPage::~PosRefundDetailPage() {
    *alive_ = false;
    // The subscription ends before the cubit is closed, so no late state is rendered into a page
    // that is being torn down.
    states_.cancel();
    if (cubit_) cubit_->close();
}

QString PosRefundDetailPage::valueOf(const QString& label) const {
    return content_.valueOf(label);
}

// Cards are counted from 0 in the order of the detail's lines. Every render empties the list
// first, so a card is good only until the next state, and while loading each index gives null.
QWidget* PosRefundDetailPage::lineCard(int index) const {
    return index >= 0 && index < static_cast<int>(lines_.size()) ? lines_[static_cast<std::size_t>(index)]
                                                                 : nullptr;
}

// For a credit sale that was cancelled while partly paid, the refund is the deposit: with 30 paid
// the result is "30", whatever returnActual holds. All three codes must match; otherwise
// returnActual counts, and a missing amount is "0".
std::string PosRefundDetailPage::totalRefundAmount(const OrderDetailForm& form) {
    if (form.orderType == order_code::kCreditOrder && form.orderStatus == order_code::kCancelledOrder &&
        form.paymentStatus == order_code::kPartlyPaid)
        return form.paidDepositAmount.value_or("0");
    return form.returnActual.value_or("0");
}

QString PosRefundDetailPage::refundTypeText(const std::optional<std::string>& refundType) {
    const auto s = pos_module::PosTexts::current();
    if (!refundType || refundType->empty()) return QString::fromLatin1(kRefundDetailNone);
    // Only "2" means money back without goods; any other text that is not empty reads as return
    // and refund.
    return *refundType == "2" ? s.refund_only() : s.return_and_refund();
}

// Gives the items to list under a line, or null when there is nothing to list, so callers never
// see an empty list. The pointer leads into the given line and is good only as long as that line
// is.
const std::vector<data_module::PromotionBundledItem>* PosRefundDetailPage::shownPromotionItems(
    const OrderDetailInfoList& line) {
    // A bundle lists its items even when only part of it came back, while add-on and gift items
    // need the whole line returned. With 3 sold and 1 returned, a bundle line still shows its
    // items and an add-on line shows none.
    const bool whole = line.nums == line.returnNums;
    const data_module::PromotionItem* promotion = nullptr;
    switch (line.promotionActType.value_or(0)) {
        case order_code::kBundleLine:
            promotion = line.promotionBundledSale ? &*line.promotionBundledSale : nullptr;
            break;
        case order_code::kAddOnLine:
            promotion = whole && line.promotionAddPurchase ? &*line.promotionAddPurchase : nullptr;
            break;
        case order_code::kGiftLine:
            promotion = whole && line.promotionGiftPurchase ? &*line.promotionGiftPurchase : nullptr;
            break;
        default:
            break;
    }
    // The promotion itself, its item list and the entries in it can each be missing, and all three
    // cases end the same way.
    if (!promotion || !promotion->bundledItems || promotion->bundledItems->empty()) return nullptr;
    return &*promotion->bundledItems;
}

void PosRefundDetailPage::render(const RefundState& state) {
    // The pointers to the widgets of the previous state are dropped before anything else, so
    // during loading there are no line cards and no buttons to reach.
    lines_.clear();
    share_ = print_ = nullptr;
    if (state.pageStatus == core_module::DataLoadingStatus::loading) {
        content_.showLoading();
        return;
    }
    // A missing detail or form is replaced by a default one, so the cards below are still built
    // and show their placeholders.
    const OrderDetailEntity detail = state.orderDetail.value_or(OrderDetailEntity{});
    const OrderDetailForm form = detail.form.value_or(OrderDetailForm{});
    const auto s = pos_module::PosTexts::current();

    // The list is started before the first block is added, since the blocks go into it.
    auto* list = content_.startList();

    content_.addBlock(buildHeadline(form), QStringLiteral("header"));
    if (form.customerName && !form.customerName->empty())
        content_.addBlock(detailCustomerCard(QStringLiteral("refundDetailCustomer"), *form.customerName),
                          QStringLiteral("customer"));
    auto* goods = detailCard(QStringLiteral("refundDetailGoods"), QStringLiteral("white"));
    auto* goodsColumn = new QVBoxLayout(goods);
    goodsColumn->setContentsMargins(12, 12, 12, 12);
    goodsColumn->addWidget(refundDetailLabel(s.sold_items(), R::style().titleMedium));
    for (const auto& line : detail.infoList.value_or(std::vector<OrderDetailInfoList>{})) {
        auto* card = buildLineCard(line);
        lines_.push_back(card);
        goodsColumn->addWidget(card);
    }
    content_.addBlock(goods, s.sold_items());
    if (state.showEtims) content_.addBlock(buildEtimsBox(form), s.etims());
    content_.addBlock(buildPaymentCard(detail), s.payment_method());
    content_.addBlock(buildBillDetails(form), s.bill_details());
    list->addSpacing(24);
    // The stretch takes the spare height, so a short refund keeps its cards at the top.
    list->addStretch(1);
    // The buttons go into the outer column and not into the list, so they stand below it as a bar
    // of their own.
    content_.column()->addWidget(buildButtons());
}

QWidget* PosRefundDetailPage::buildHeadline(const OrderDetailForm& form) {
    auto* card = detailCard(QStringLiteral("refundDetailHeadline"), QStringLiteral("white"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(12, 16, 12, 16);
    // The large amount is the form's actualRefundAmount, while the bill details further down use
    // totalRefundAmount, so the two can differ.
    const QString amount = currencyText(form.actualRefundAmount);
    content_.setValue(QStringLiteral("headline"), amount);
    column->addWidget(refundDetailLabel(amount, R::style().headlineSmall.bold().withColor(R::color().red)), 0,
                      Qt::AlignHCenter);
    return card;
}

QWidget* PosRefundDetailPage::buildLineCard(const OrderDetailInfoList& line) {
    const auto s = pos_module::PosTexts::current();
    const auto grey = R::style().bodySmall.withColor(R::color().text2);
    auto* card = detailCard(QStringLiteral("refundDetailLine"), QStringLiteral("#F5F6F7"));
    auto* outer = new QVBoxLayout(card);
    outer->setContentsMargins(10, 10, 10, 10);
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    row->addWidget(detailLinePicture(line, {0, 0}), 0, Qt::AlignTop);

    // Gathers the texts of the card in the order they are shown. At the end they become the
    // accessible name, joined by blanks, and the recorded value, joined by bars, so a text added
    // to the card should be added here too.
    QStringList texts;
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    auto* title = new QHBoxLayout;
    // Lines without a promotion label get no widget here, and the name then starts at the left
    // edge.
    if (auto* label = promotionLineLabel(line.promotionActType.value_or(0)))
        title->addWidget(label, 0, Qt::AlignTop);
    const QString name = refundDetailText(line.goodsName);
    texts << name;
    title->addWidget(refundDetailLabel(name, R::style().bodyMedium), 1);
    column->addLayout(title);

    const QString specification = QString::fromStdString(line.goodSpecificsInfo.value_or(""));
    const QString unit = QString::fromStdString(line.multiUnitName.value_or(""));
    // A specification of "Red" with the unit "pcs" reads "Red/pcs"; without a specification only
    // "pcs" is shown.
    const QString specUnit = specification.isEmpty() ? unit : specification + QStringLiteral("/") + unit;
    const QString sold = QStringLiteral("x") + line.nums.toString();
    texts << specUnit << sold;
    auto* specRow = new QHBoxLayout;
    specRow->addWidget(refundDetailLabel(specUnit, grey), 1);
    specRow->addWidget(refundDetailLabel(sold, grey));
    column->addLayout(specRow);

    auto* priceRow = new QHBoxLayout;
    const QString price = currencyText(line.finalPriceIncludingTax);
    // This is the quantity that came back, while the "x" text above is the quantity sold: "x3"
    // next to a refund quantity of 1 is a partial return.
    const QString refunded = s.refund_qty() + QStringLiteral(": ") + line.returnNums.toString();
    texts << price << refunded;
    priceRow->addWidget(refundDetailLabel(price, R::style().bodyMedium.bold(), 2), 1);
    priceRow->addWidget(new MtoRefundQuantityColumn(refundDetailLabel(refunded, R::style().bodySmall), &line,
                                                    Qt::AlignRight));
    column->addLayout(priceRow);

    const QStringList serials = refundDetailSerials(line);
    if (!serials.isEmpty()) {
        // Only the first number appears on the card and in its texts. The row also gets the full
        // list and the push function.
        texts << serials.front();
        column->addWidget(detailSerialRow(QStringLiteral("refundDetailSerialRow"),
                                          s.serial_no() + QLatin1Char(' ') + serials.front(), serials, 1,
                                          params_.push));
    }
    row->addLayout(column, 1);
    outer->addLayout(row);

    if (const auto* items = shownPromotionItems(line)) {
        outer->addSpacing(12);
        // The add-on price is passed as a function, so it is summed only if detailPromotionItems
        // calls it.
        outer->addWidget(detailPromotionItems(
            QStringLiteral("refundDetailPromotionItems"), QStringLiteral("white"), line, *items,
            [items] { return core_module::formatCurrency(refundDetailAddOnSum(*items)); }));
    }
    card->setAccessibleName(texts.join(QLatin1Char(' ')));
    content_.setValue(QStringLiteral("line ") + QString::number(lines_.size()), texts.join(QLatin1Char('|')));
    return card;
}

QWidget* PosRefundDetailPage::buildEtimsBox(const OrderDetailForm& form) {
    // the narrow eTIMS box comes with the other narrow-screen pieces; this one shows the status and push
    const auto s = pos_module::PosTexts::current();
    auto* card = detailCard(QStringLiteral("refundDetailEtims"), QStringLiteral("white"));
    card->setAccessibleName(s.etims());
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(12, 12, 12, 12);
    auto* top = new QHBoxLayout;
    top->addWidget(refundDetailLabel(s.etims(), R::style().titleSmall), 1);
    top->addWidget(new core_module::EtimsStatusChip(form.etimsPushStatus));
    column->addLayout(top);
    // The reason is shown only when the form carries one, in red and over at most four lines.
    if (form.etimsFailRemark && !form.etimsFailRemark->empty())
        column->addWidget(refundDetailLabel(QString::fromStdString(*form.etimsFailRemark),
                                            R::style().bodySmall.withColor(R::color().red), 4));
    auto* push = new core_module::TWElevatedButton(
        new core_module::TextView(s.push_to_etims(), R::style().bodyMedium.withColor(Qt::white)),
        {.onTap =
             [this] {
                 // A QCoro task starts at once and runs on after its handle is gone, so the tap
                 // returns without waiting for the answer.
                 auto pushing = onPushEtims();
                 (void)pushing;
             },
         .height = core_module::kMinTouchTarget});
    push->setAccessibleName(s.push_to_etims());
    column->addWidget(push);
    return card;
}

// Lists what was paid back by method and, below that, the points that were moved. A refund without
// settlements still gets the card with its title.
QWidget* PosRefundDetailPage::buildPaymentCard(const OrderDetailEntity& detail) {
    const auto s = pos_module::PosTexts::current();
    const auto form = detail.form.value_or(OrderDetailForm{});
    auto* card = detailCard(QStringLiteral("refundDetailPayments"), QStringLiteral("white"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(12, 12, 12, 12);
    column->addWidget(refundDetailLabel(s.payment_method(), R::style().titleMedium));
    for (const auto& payment :
         detail.settlementList.value_or(std::vector<data_module::OrderDetailSettlementList>{})) {
        auto* rowBox = detailCard(QStringLiteral("refundDetailPayment"), QStringLiteral("#F5F6F7"));
        auto* row = new QHBoxLayout(rowBox);
        const QString method = refundDetailText(payment.paymentTypeDesc);
        // The amount is formatted with its own number of places, so "12.50" keeps two and "12"
        // gets none.
        const QString amount = core_module::MoneyFormatter::format(
            payment.amount, {.decimalDigits = refundDetailOwnDecimals(payment.amount)});
        // The method name is part of the key, so two payments by the same method share one key.
        content_.setValue(QStringLiteral("payment ") + method, amount);
        row->addWidget(refundDetailLabel(method, R::style().bodyMedium, 2), 1);
        row->addWidget(refundDetailLabel(amount, R::style().bodyMedium.bold()));
        column->addWidget(rowBox);
    }
    const int64_t earned = form.refundEarnPoints.value_or(0);
    const int64_t redeemed = form.refundDeductPoints.value_or(0);
    // Without points the card ends here and has no points box. A missing number counts as 0, and a
    // negative one is treated as none.
    if (earned < 1 && redeemed < 1) return card;
    auto* points = detailCard(QStringLiteral("refundDetailPoints"), QStringLiteral("#F5F6F7"));
    auto* pointsColumn = new QVBoxLayout(points);
    const auto bold = R::style().bodyMedium.bold().withColor(R::color().theme);
    if (earned > 0) {
        auto* row = new QHBoxLayout;
        row->addWidget(refundDetailLabel(s.earned_points_refunded(), R::style().bodyMedium), 1);
        row->addWidget(refundDetailLabel(QString::number(earned) + QLatin1Char(' '), bold));
        row->addWidget(refundDetailLabel(s.pts(), R::style().bodyMedium));
        content_.setValue(s.earned_points_refunded(), QString::number(earned) + QLatin1Char(' ') + s.pts());
        pointsColumn->addLayout(row);
    }
    if (redeemed > 0) {
        auto* row = new QHBoxLayout;
        row->addWidget(refundDetailLabel(s.redeemed_points_refunded(), R::style().bodyMedium), 1);
        // The number stands in a bold label of its own, so the brackets and the amount are split
        // around it. For 50 points the three labels read "(", "50 " and "pts) " followed by the
        // amount, and the recorded value joins them again.
        const QString tail =
            s.pts() + QStringLiteral(") ") + currencyText(form.refundDeductAmount.value_or("0"));
        row->addWidget(refundDetailLabel(QStringLiteral("("), R::style().bodyMedium));
        row->addWidget(refundDetailLabel(QString::number(redeemed) + QLatin1Char(' '), bold));
        row->addWidget(refundDetailLabel(tail, R::style().bodyMedium));
        content_.setValue(s.redeemed_points_refunded(),
                          QStringLiteral("(") + QString::number(redeemed) + QLatin1Char(' ') + tail);
        pointsColumn->addLayout(row);
    }
    // Reached only when at least one points row was built, so the "points" name exists only
    // together with the box.
    content_.nameBlock(QStringLiteral("points"));
    column->addWidget(points);
    return card;
}

QWidget* PosRefundDetailPage::buildBillDetails(const OrderDetailForm& form) {
    const auto s = pos_module::PosTexts::current();
    auto* card = detailCard(QStringLiteral("refundDetailBill"), QStringLiteral("white"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(12, 12, 12, 12);
    column->addWidget(refundDetailLabel(s.bill_details(), R::style().titleMedium));
    auto* block = detailCard(QStringLiteral("refundDetailBillRows"), QStringLiteral("#F5F6F7"));
    auto* rows = new QVBoxLayout(block);
    // The rows appear in the order of this table. The label is also the key valueOf looks a value
    // up by, so each label must be used once. The last number is how many lines a value may take:
    // order number and user name may run to six. The two time texts are wrapped as left-to-right
    // runs so their digits keep their order in a right-to-left language.
    const struct {
        QString label;
        QString value;
        int maxLines;
    } shown[] = {
        {s.order_date(), refundDetailText(form.returnDateStr), 2},
        {s.total_refund_amount(), currencyText(totalRefundAmount(form)), 1},
        {s.order_no(), refundDetailText(form.number), 6},
        {s.receipt_no(), refundDetailText(form.subNumber), 1},
        {s.refund_type(), refundTypeText(form.refundType), 1},
        {s.refund_time(), core_module::leftToRightRun(refundDetailText(form.returnTimeSecStr)), 1},
        {s.refunded_by(), refundDetailText(form.returnUserName), 6},
        {s.date_created(), core_module::leftToRightRun(refundDetailText(form.gmtCreateSecStr)), 1},
        {s.sale_person(), refundDetailText(form.peopleName), 1},
    };
    for (const auto& entry : shown) {
        auto* row = new QHBoxLayout;
        row->addWidget(refundDetailLabel(entry.label, R::style().bodyMedium.withColor(R::color().text2)));
        auto* value = refundDetailLabel(entry.value, R::style().bodyMedium, entry.maxLines);
        // Values sit at the right edge and take the width the label leaves.
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(value, 1);
        rows->addLayout(row);
        content_.setValue(entry.label, entry.value);
    }
    column->addWidget(block);
    return card;
}

// Builds the bar with Share and Print. Both taps run printReceipt and differ only in the flag they
// pass; each render makes the two buttons anew and points share_ and print_ at them.
QWidget* PosRefundDetailPage::buildButtons() {
    const auto s = pos_module::PosTexts::current();
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("refundDetailButtons"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#refundDetailButtons { background: white; }"));
    auto* row = core_module::rowLayout(bar, {12, 8, 12, 8}, 8);
    const auto button = [&](const QString& name, const QString& icon, const QString& text,
                            const QString& style, const QColor& color, bool printFlag) {
        auto* face = new QWidget;
        face->setObjectName(name);
        face->setAttribute(Qt::WA_StyledBackground);
        // The rule names the face by its object name, so the border and background do not reach
        // the icon and the text inside it.
        face->setStyleSheet(QStringLiteral("#%1 { %2 border-radius: 6px; }").arg(name, style));
        face->setFixedHeight(kRefundDetailButtonHeight);
        auto* inner = new QHBoxLayout(face);
        inner->addStretch(1);
        inner->addWidget(new CellIcon(icon, {18, 18}, color));
        inner->addWidget(refundDetailLabel(text, R::style().bodyMedium.withColor(color)));
        inner->addStretch(1);
        // The tap outlives this method, so it takes the flag by value and not by reference like
        // the helper around it.
        auto* tap = tapButton(face, text, [this, printFlag] {
            auto printing = printReceipt(printFlag);
            (void)printing;
        });
        row->addWidget(tap, 1);
        return tap;
    };
    const QColor theme = R::color().theme;
    share_ = button(QStringLiteral("refundDetailShare"), QStringLiteral("images/ic_share.svg"), s.share(),
                    QStringLiteral("background: white; border: 1px solid #D0D5DD;"), R::color().text1, false);
    // The background is a much lighter shade of the theme colour, so the button follows a change
    // of theme.
    print_ = button(
        QStringLiteral("refundDetailPrint"), QStringLiteral("images/printer.svg"), s.print_t(),
        QStringLiteral("background: %1; border: 1px solid %2;").arg(theme.lighter(185).name(), theme.name()),
        theme, true);
    return bar;
}

QCoro::Task<> PosRefundDetailPage::printReceipt(bool printFlag) {
    (void)printFlag;  // the desktop prints, shares and saves from the preview
    if (!cubit_) co_return;
    // After the wait this pointer tells whether the page is still there, without keeping anything
    // of it alive.
    const std::weak_ptr<bool> alive = alive_;
    // The detail and the preview function are copied before the wait, since the cubit may move to
    // another state and the page with its params_ may be gone by then.
    const auto detail = cubit_->state().orderDetail;
    const auto showPreview = params_.showPreview;
    auto building = refundReceiptOf(detail, cubit_->companyId().toStdString(), params_.loadTemplate);
    auto receipt = co_await std::move(building);
    // A closed page, a receipt that could not be built or a missing detail ends here, and no
    // preview opens. Nothing below uses the page itself.
    if (!alive.lock() || !receipt || !detail) co_return;
    auto showing = showPreview(refundPreviewParams(std::move(*receipt), *detail));
    co_await std::move(showing);
}

QCoro::Task<> PosRefundDetailPage::onPushEtims() {
    if (!cubit_ || !params_.api) co_return;
    const auto& detail = cubit_->state().orderDetail;
    // The push needs the id of the related record. If any link on the way to it is missing, the
    // tap has no effect and no loading sign appears.
    if (!detail || !detail->form || !detail->form->relationDTO || !detail->form->relationDTO->id) co_return;
    // The id and the api are copied out first, so nothing after the wait reads the page or the
    // cubit, and the answer may come after the page has closed.
    const int64_t id = *detail->form->relationDTO->id;
    const auto api = params_.api;
    core_module::ToastUtils::showLoading();
    auto pushing = pushEtimsPosReturnOrder(*api, id);
    const auto answer = co_await std::move(pushing);
    // Taken down on success and on failure alike, before the toast with the server's message or
    // the "pushing" text is shown.
    core_module::ToastUtils::dismissLoading();
    core_module::showToast(answer.isLeft() ? QString::fromStdString(answer.left().message)
                                           : pos_module::PosTexts::current().pushing_to_etims());
}

core_module::RouteDeclaration posRefundDetailRouteDeclaration() {
    return {.name = QStringLiteral("PosRefundDetailRoute"), .builder = &buildPosRefundDetailRoutePage};
}

}  // namespace pos_module
