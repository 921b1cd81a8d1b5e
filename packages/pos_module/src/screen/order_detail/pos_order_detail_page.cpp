/*
 * Draws one sale from the bloc's state as a column of cards, with a bar of actions chosen by the
 * order's status and the user's permissions. The constructor creates the bloc, listens to its
 * stream and draws the present state; each later state rebuilds the content. Most taps go back to
 * the bloc as events, while the cancel dialogs and the eTIMS push run as coroutines of the page.
 * Values and buttons are recorded under their labels while they are built, and the lookup methods
 * read those records. A shared flag tells a cancel coroutine that the page has gone.
 */
#include "pos_module/src/screen/order_detail/pos_order_detail_page.h"

#include "core_base/src/helper/text_direction.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "pos_module/src/helper/utils/order_codes.h"
#include "pos_module/src/screen/refund/retail_cancel_order_dialog.h"

#include "core_base/src/di/di.h"
#include "core_base/src/helper/calculator_core.h"
#include "core_base/src/helper/decimal.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/router/route.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/widget/etims_status_chip.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/helper/utils/display_text.h"
#include "pos_module/src/repository/order_repository.h"
#include "pos_module/src/screen/order_detail/detail_page_parts.h"
#include "pos_module/src/screen/order_detail/order_detail_payment_section.h"
#include "pos_module/src/screen/order_detail/order_detail_route_args.h"
#include "pos_module/src/screen/order_detail/order_etims_record.h"
#include "pos_module/src/ui/cell/cell_icon.h"
#include "pos_module/src/ui/dialog/custom_common_dialog.h"
#include "pos_module/src/ui/promotion_line_label.h"
#include "service_module/src/user/user_open_service.h"
#include "zq_http_kit/src/api_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace pos_module {

namespace {

using core_module::DI;
using core_module::R;
using data_module::OrderDetailEntity;
using data_module::OrderDetailForm;
using data_module::OrderDetailInfoList;

constexpr const char* kOrderDetailPageNone = "--";
constexpr int kOrderDetailActionHeight = 46;
// The refund type sent when a pre-sale order is cancelled. A retail cancellation takes its type
// from the dialog instead.
constexpr int64_t kOrderDetailWholeRefundType = 1;

// The page is created without a parent, so the caller has to take it over. Only the id is passed
// on, which leaves the bloc's actions and the cancel dialogs at their defaults.
QWidget* buildPosOrderDetailRoutePage(const core_module::PageRouteInfo& route) {
    const auto args =
        core_module::routeArgs<PosOrderDetailRouteArgs>(route, PosOrderDetailRouteArgs::kHasDefault);
    return new PosOrderDetailPage(args->id);
}

QString orderDetailText(const std::optional<std::string>& text) {
    const QString value = QString::fromStdString(text.value_or(""));
    // Trimming serves the test only: "   " becomes "--", while " A1 " is shown with its spaces.
    return value.trimmed().isEmpty() ? QString::fromLatin1(kOrderDetailPageNone) : value;
}

// The pointer to member lets one helper read whichever flag the caller names. Without a user
// service the answer is no, so the button is left out.
bool orderDetailAllows(bool service_module::OpenUserPermission::*flag) {
    const auto users = DI::tryGet<service_module::UserOpenService>();
    return users && users->permission().*flag;
}

// Compares as a number, since a text test would take "0.00" for something other than "0". A
// missing amount counts as zero.
bool orderDetailIsZero(const std::optional<std::string>& amount) {
    return core_module::compare(core_module::parseDecimalOrZero(amount.value_or("0")),
                                core_module::Decimal{}) == 0;
}

// This is not the opposite of the zero test: "-5" is neither zero nor above zero.
bool orderDetailAboveZero(const std::optional<std::string>& amount) {
    return core_module::compare(core_module::parseDecimalOrZero(amount.value_or("0")),
                                core_module::Decimal{}) > 0;
}

QWidget* orderDetailHeading(const QString& text) {
    auto* heading = new core_module::TextView(text, R::style().titleMedium);
    heading->setAccessibleName(text);
    return heading;
}

// The line's type decides which of its promotions is read, even if others are filled in. The
// pointer leads into the line, so the line must outlive it; a missing promotion or another type
// gives null.
const data_module::PromotionItem* orderDetailPromotionOf(const OrderDetailInfoList& line) {
    switch (line.promotionActType.value_or(0)) {
        case order_code::kBundleLine:
            return line.promotionBundledSale ? &*line.promotionBundledSale : nullptr;
        case order_code::kAddOnLine:
            return line.promotionAddPurchase ? &*line.promotionAddPurchase : nullptr;
        case order_code::kGiftLine:
            return line.promotionGiftPurchase ? &*line.promotionGiftPurchase : nullptr;
        default:
            return nullptr;
    }
}

// The add-on's price: each item's price times its quantity, exactly.
QString orderDetailAddOnSum(const std::vector<data_module::PromotionBundledItem>& items) {
    core_module::CalculatorCore sum("0", 9);
    // Two items at 1.50 and one at 0.25 make 3.00 + 0.25 = 3.25. The amount is formatted once,
    // after the last item, and an empty list leaves the starting zero.
    for (const auto& item : items) {
        const std::string qty = std::to_string(item.qty);
        sum = sum + core_module::CalculatorCore(item.finalPriceIncludingTax, 9).multiply(qty);
    }
    return core_module::formatCurrency(sum.raw());
}

// Asks first and, after a yes, reads the order again, so that the caller refunds it as it is now
// and not as the page loaded it. No value means that the user declined or the read failed, and the
// caller then does nothing.
QCoro::Task<std::optional<OrderDetailEntity>> orderDetailPresaleCancelStandIn(int64_t formId) {
    const auto s = pos_module::PosTexts::current();
    // The flag is shared with the dialog's callback, so it stays valid whichever of the two ends
    // first.
    auto confirmed = std::make_shared<bool>(false);
    CustomCommonDialog::Params params;
    params.title = s.cancel_pre_sale_order();
    params.content = s.this_action_refunds_the_deposit_and_cancels_the_pre_order();
    params.onConfirm = [confirmed] { *confirmed = true; };
    params.onCancel = [] {};
    auto opening = CustomCommonDialog::open(std::move(params));
    co_await std::move(opening);
    // Only a confirmation sets the flag, so a dialog closed in another way counts as a no.
    if (!*confirmed) co_return std::nullopt;
    // The repository lives in the coroutine's frame and so lasts until the read has been answered.
    OrderRepository repository(DI::tryGet<zq_http_kit::ApiService>());
    auto reading = repository.getOrderInfo(formId);
    const auto answer = co_await std::move(reading);
    if (answer.isLeft() || !answer.right()) co_return std::nullopt;
    co_return *answer.right();
}

}  // namespace

PosOrderDetailPage::PosOrderDetailPage(QString id, Params params, QWidget* parent)
    : QWidget(parent), id_(std::move(id)), params_(std::move(params)) {
    setObjectName(QStringLiteral("PosOrderDetailPage"));
    // Filled in before first use, so the cancel methods can call both dialogs without testing
    // them.
    if (!params_.cancelRetailOrder) params_.cancelRetailOrder = &RetailCancelOrderDialog::show;
    if (!params_.cancelPresaleOrder) params_.cancelPresaleOrder = &orderDetailPresaleCancelStandIn;
    bool parsed = false;
    const int64_t orderId = id_.toLongLong(&parsed);
    // The id "1024" loads order 1024; text that is not a number loads order 0.
    bloc_ = std::make_unique<PosOrderDetailBloc>(RetailOrderDetailSource{.orderId = parsed ? orderId : 0},
                                                 params_.actions, params_.repository);

    auto* layout = core_module::columnLayout(this, {}, 0);
    layout->addWidget(
        new core_module::PavuPosAppbar({.title = pos_module::PosTexts::current().order_details()}, this));
    // The content must be in the layout before the first render below fills it.
    content_.placeIn(layout);
    states_ = bloc_->stream().listen([this](const PosOrderDetailState& state) { render(state); });
    // Draws the state the bloc already holds, without waiting for the stream to bring one.
    render(bloc_->state());
}

// The flag falls first, so a cancel coroutine that resumes later returns before it touches a
// member.
PosOrderDetailPage::~PosOrderDetailPage() {
    *alive_ = false;
    // The listener captures this page, so it is cancelled before the bloc closes and no state can
    // reach a page being destroyed.
    states_.cancel();
    bloc_->close();
}

QString PosOrderDetailPage::valueOf(const QString& label) const {
    return content_.valueOf(label);
}

// The texts come in the order the buttons were built: the eTIMS push first, if there is one, then
// the action bar from its first button on.
QStringList PosOrderDetailPage::actionTexts() const {
    QStringList texts;
    for (const auto& [text, button] : actions_) texts << text;
    return texts;
}

// The first button recorded under the text wins; an action not offered at present gives null.
QWidget* PosOrderDetailPage::actionButton(const QString& text) const {
    for (const auto& [name, button] : actions_)
        if (name == text) return button;
    return nullptr;
}

// An index outside the drawn lines, negative ones included, gives null.
QWidget* PosOrderDetailPage::lineCard(int index) const {
    return index >= 0 && index < static_cast<int>(lines_.size()) ? lines_[static_cast<std::size_t>(index)]
                                                                 : nullptr;
}

void PosOrderDetailPage::render(const PosOrderDetailState& state) {
    // The records of the last drawing go first, so that a lookup made while the page is loading
    // finds no outdated buttons or cards.
    actions_.clear();
    lines_.clear();
    if (state.pageStatus == core_module::DataLoadingStatus::loading) {
        content_.showLoading();
        return;
    }
    // A state that is no longer loading may still have no order, as after a failed read. It is
    // drawn from empty values, so texts show "--" and the line list is empty.
    const OrderDetailEntity detail = state.orderInfo.value_or(OrderDetailEntity{});
    const OrderDetailForm form = detail.form.value_or(OrderDetailForm{});
    const auto s = pos_module::PosTexts::current();

    auto* list = content_.startList();

    content_.addBlock(buildHeaderCard(detail), QStringLiteral("header"));
    if (form.customerName)
        content_.addBlock(detailCustomerCard(QStringLiteral("orderDetailCustomer"), *form.customerName),
                          QStringLiteral("customer"));
    content_.addBlock(orderDetailHeading(s.sold_items()), s.sold_items());
    const int lineCount = detail.infoList ? static_cast<int>(detail.infoList->size()) : 0;
    for (int index = 0; index < lineCount; ++index) {
        auto* card = buildLineCard(detail, index);
        // Cards are recorded in list order, so lineCard(2) is the card of the third entry in
        // infoList.
        lines_.push_back(card);
        list->addWidget(card);
    }
    // Built before the action bar, which puts its push button ahead of the bar's buttons in the
    // records.
    if (state.showEtims) content_.addBlock(buildEtimsBox(form), s.etims());
    content_.addBlock(orderDetailHeading(s.payment_method()), s.payment_method());
    list->addWidget(new OrderDetailPaymentSection(detail));
    // The card is null when the order neither earns nor uses points, and then no block is added.
    if (auto* points = buildPointsCard(form)) content_.addBlock(points, QStringLiteral("points"));
    content_.addBlock(orderDetailHeading(s.bill_details()), s.bill_details());
    list->addWidget(buildBillDetails(detail));
    list->addSpacing(24);
    // The stretch takes up spare height, so a short order keeps its cards together at the top.
    list->addStretch(1);
    // The bar goes into the outer column and not into the list, so it stays below the cards.
    // Without an order there is nothing to act on, and it is left out.
    if (state.orderInfo) content_.column()->addWidget(buildActionBar(detail));
}

QWidget* PosOrderDetailPage::buildHeaderCard(const OrderDetailEntity& detail) {
    const auto s = pos_module::PosTexts::current();
    const OrderDetailForm form = detail.form.value_or(OrderDetailForm{});
    auto* card = detailCard(QStringLiteral("orderDetailHeader"), QStringLiteral("white"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(12, 16, 12, 16);
    const QString actual = core_module::formatCurrency(form.actual.value_or("0"));
    // Recorded under a fixed key, as the amount is drawn without a label of its own.
    content_.setValue(QStringLiteral("actual"), actual);
    column->addWidget(
        new core_module::TextView(actual, R::style().headlineSmall.bold().withColor(R::color().theme)), 0,
        Qt::AlignHCenter);
    // The row appears for a non-zero balance whatever the kind of order, while the bill below
    // shows one only for a partly paid credit sale.
    if (!orderDetailIsZero(form.balanceDueAmount)) {
        const QString due = core_module::formatCurrency(form.balanceDueAmount.value_or("0"));
        // The prefix keeps this entry apart from the bill's balance, which is recorded under the
        // plain label.
        content_.setValue(QStringLiteral("header ") + s.balance_due(), due);
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        row->addWidget(
            new core_module::TextView(s.balance_due() + QStringLiteral(": "), R::style().bodyMedium));
        row->addWidget(new core_module::TextView(due, R::style().bodyMedium.bold()));
        row->addStretch(1);
        column->addLayout(row);
    }
    return card;
}

// The index must lie inside an existing infoList; render ensures this by looping over its size.
QWidget* PosOrderDetailPage::buildLineCard(const OrderDetailEntity& detail, int index) {
    const auto s = pos_module::PosTexts::current();
    const auto& line = (*detail.infoList)[static_cast<std::size_t>(index)];
    auto* card = detailCard(QStringLiteral("orderDetailLine"), QStringLiteral("white"));
    auto* row = core_module::rowLayout(card, {12, 12, 12, 12}, 10);
    const QStringList serials = [&] {
        QStringList list;
        for (const auto& serial : line.serial.value_or(std::vector<std::string>{}))
            list << QString::fromStdString(serial);
        return list;
    }();
    row->addWidget(detailLinePicture(line, {46, 46}), 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto* title = new QHBoxLayout;
    // A line may have no promotion label, in which case the name starts at the left edge.
    if (auto* label = promotionLineLabel(line.promotionActType.value_or(0)))
        title->addWidget(label, 0, Qt::AlignTop);
    auto* name = new core_module::TextView(orderDetailText(line.goodsName), R::style().bodyMedium);
    name->setMaxLines(2);
    title->addWidget(name, 1);
    texts->addLayout(title);
    if (line.goodSpecificsInfo && !line.goodSpecificsInfo->empty())
        texts->addWidget(new core_module::TextView(QString::fromStdString(*line.goodSpecificsInfo),
                                                   R::style().bodySmall.withColor(R::color().text2)));
    auto* price = new QHBoxLayout;
    price->addWidget(new core_module::TextView(core_module::formatCurrency(line.finalPriceIncludingTax),
                                               R::style().bodyMedium.bold()),
                     1);
    price->addWidget(
        new core_module::TextView(QStringLiteral("x") + line.nums.toString(), R::style().bodyMedium));
    texts->addLayout(price);
    // Without serials the row is left out altogether.
    if (!serials.isEmpty()) {
        auto* bloc = bloc_.get();
        texts->addWidget(detailSerialRow(
            QStringLiteral("orderDetailSerialRow"), s.serial_no(), serials, 0,
            [bloc](core_module::PageRouteInfo route) { bloc->actions().pushRoute(std::move(route)); }));
    }
    const auto* promotion = orderDetailPromotionOf(line);
    // Only a promotion with items of its own adds a block. The add-on sum is passed as a function,
    // so the block decides whether it is needed.
    if (promotion && promotion->bundledItems && !promotion->bundledItems->empty()) {
        const auto& items = *promotion->bundledItems;
        texts->addWidget(detailPromotionItems(QStringLiteral("orderDetailPromotionItems"),
                                              QStringLiteral("#F5F6F7"), line, items,
                                              [&items] { return orderDetailAddOnSum(items); }));
    }
    row->addLayout(texts, 1);

    // The detector wraps the whole card, so a tap on any free part of it counts. The detector is
    // also the widget that lineCard returns.
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setObjectName(QStringLiteral("orderDetailLineCard"));
    tap->setChild(card);
    tap->setAccessibleName(orderDetailText(line.goodsName));
    // Keeps the index and not the line, because the line belongs to this drawing while the tap
    // reads the state of its own moment.
    tap->setOnTap([this, index] { onLineTapped(index); });
    return tap;
}

void PosOrderDetailPage::onLineTapped(int index) {
    const auto& detail = bloc_->state().orderInfo;
    // The state may have changed since the card was drawn, so the order, its lines and the index
    // are tested again.
    if (!detail || !detail->infoList || index >= static_cast<int>(detail->infoList->size())) return;
    const auto& line = (*detail->infoList)[static_cast<std::size_t>(index)];
    const bool partlyPaid = detail->form && detail->form->paymentStatus == order_code::kPartlyPaid;
    // Serials are chosen by tapping only on a serial line of a partly paid pre-sale order; a tap
    // on another line does nothing.
    if (!isPresaleOrder(*detail) || !partlyPaid || !line.isSerial.value_or(false)) return;
    // Not waited for: the selector runs on by itself, and its result goes into the bloc's cache,
    // where the balance payment looks for it.
    auto choosing = bloc_->chooseLineSerials(static_cast<std::size_t>(index));
    (void)choosing;
}

QWidget* PosOrderDetailPage::buildEtimsBox(const OrderDetailForm& form) {
    std::optional<core_module::EtimsBoxRecord> record;
    // Without eTIMS data the box gets no record and works from the push status and the failure
    // remark alone.
    if (form.etimsInfo) record = orderEtimsRecord(*form.etimsInfo, isRefundSource(bloc_->source()));
    auto* box = new core_module::EtimsDetailMobileBox({.status = form.etimsPushStatus,
                                                       .record = std::move(record),
                                                       .failRemark = form.etimsFailRemark,
                                                       .onPush =
                                                           [this] {
                                                               auto pushing = onPushEtims();
                                                               (void)pushing;
                                                           },
                                                       .pendingAlwaysShowsDetails = true,
                                                       .maxWidth = 361});
    box->setAccessibleName(pos_module::PosTexts::current().etims());
    // The box has a push button only in some cases, and only then is the action recorded.
    if (auto* push = box->pushButton())
        actions_.emplace_back(pos_module::PosTexts::current().push_to_etims(), push);
    return box;
}

QWidget* PosOrderDetailPage::buildPointsCard(const OrderDetailForm& form) {
    const auto s = pos_module::PosTexts::current();
    // Points from the sale and from its profit margin are shown as one number: 10 and 5 give
    // "+15".
    const int64_t earn = form.pointEarnPoints.value_or(0) + form.profitMarginEarnPoints.value_or(0);
    const int64_t use = form.pointDeductPoints.value_or(0);
    // With nothing to earn or use there is no card. Each row is tested again below, so an order
    // that only uses points gets a single row.
    if (earn < 1 && use < 1) return nullptr;
    auto* card = detailCard(QStringLiteral("orderDetailPoints"), QStringLiteral("#F5F6F7"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(12, 12, 12, 12);
    const auto accent = R::style().bodyMedium.bold().withColor(R::color().theme);
    if (earn > 0) {
        auto* row = new QHBoxLayout;
        row->addWidget(
            new core_module::TextView(s.points_to_earn() + QStringLiteral(":"), R::style().bodyMedium), 1);
        const QString value = QStringLiteral("+") + QString::number(earn);
        row->addWidget(new core_module::TextView(value, accent));
        content_.setValue(s.points_to_earn(), value);
        column->addLayout(row);
    }
    if (use > 0) {
        auto* row = new QHBoxLayout;
        row->addWidget(
            new core_module::TextView(s.points_to_use() + QStringLiteral(":"), R::style().bodyMedium));
        row->addWidget(new core_module::TextView(QStringLiteral("("), R::style().bodyMedium));
        row->addWidget(new core_module::TextView(QString::number(use) + QStringLiteral(" "), accent));
        row->addWidget(new core_module::TextView(s.pts() + QStringLiteral(")"), R::style().bodyMedium));
        row->addStretch(1);
        const QString amount = core_module::formatCurrency(form.pointDeductAmount);
        row->addWidget(new core_module::TextView(amount, R::style().bodyMedium));
        // The record joins into one text what the row draws in pieces: 200 points give "(200 pts)"
        // followed by the amount, if the label reads "pts".
        content_.setValue(s.points_to_use(), QStringLiteral("(%1 %2) %3").arg(use).arg(s.pts(), amount));
        column->addLayout(row);
    }
    return card;
}

QWidget* PosOrderDetailPage::buildBillDetails(const OrderDetailEntity& detail) {
    const auto s = pos_module::PosTexts::current();
    const OrderDetailForm form = detail.form.value_or(OrderDetailForm{});
    auto* card = detailCard(QStringLiteral("orderDetailBill"), QStringLiteral("#F5F6F7"));
    auto* column = core_module::columnLayout(card, {12, 12, 12, 12}, 8);
    // Records and draws the same value in one step, so that a lookup by label agrees with what the
    // row shows.
    const auto add = [&](const QString& label, const QString& value, bool oneLine = false) {
        content_.setValue(label, value);
        auto* row = new QHBoxLayout;
        row->addWidget(new core_module::TextView(label, R::style().bodyMedium.withColor(R::color().text2)));
        auto* text = new core_module::TextView(value, R::style().bodyMedium);
        text->setAlignment(Qt::AlignRight);
        if (oneLine) text->setMaxLines(1);
        row->addWidget(text, 1);
        column->addLayout(row);
    };
    const auto money = [](const std::optional<std::string>& amount) {
        return core_module::formatCurrency(amount);
    };
    add(s.order_date(), core_module::leftToRightRun(orderDetailText(form.timeStr)));
    // Paid and due amounts are listed only for a credit sale that is unfinished and partly paid;
    // for other orders both rows are left out.
    if (isPartiallyPaidUnfinishedOrder(detail)) {
        add(s.amount_paid(), money(form.paidDepositAmount));
        add(s.balance_due(), money(form.balanceDueAmount));
    }
    add(s.order_no(), orderDetailText(form.number));
    add(s.receipt_no(), orderDetailText(form.subNumber));
    const auto identifiers = form.paymentIdentifier.value_or(std::vector<std::string>{});
    QStringList joined;
    for (const auto& identifier : identifiers) joined << QString::fromStdString(identifier);
    // An order paid in several parts can have several identifiers, joined by commas: "A1" and "B2"
    // give "A1,B2". With none the row shows "--".
    add(s.transcation_no(), joined.isEmpty() ? QString::fromLatin1(kOrderDetailPageNone) : joined.join(','));
    add(s.total_amount(), money(form.total));
    // The order's own discount and the promotion discount share one row: 5 and 3 are shown as 8.
    add(s.discount_amount(), money(addDecimalTexts(form.discount, form.promotionDiscountAmount)));
    // The coupon row appears only for an amount above zero, while the total, discount and change
    // rows stay even at zero.
    if (orderDetailAboveZero(form.couponAmount)) add(s.coupon_t(), money(form.couponAmount));
    add(s.change_t(), money(form.changeAmount));
    // Names are held to one line, unlike the note and the numbers, which may wrap.
    add(s.served_by(), orderDetailText(form.userName), true);
    add(s.date_created(), core_module::leftToRightRun(orderDetailText(form.gmtCreateSecStr)));
    add(s.sale_person(), orderDetailText(form.peopleName), true);
    add(s.note_t(), orderDetailText(form.data));
    // The pickup date belongs to pre-sale orders, so other orders have no such row, not even an
    // empty one.
    if (isPresaleOrder(detail)) add(s.estimated_pickup_date(), orderDetailText(form.expectedDeliveryTimeStr));
    return card;
}

QWidget* PosOrderDetailPage::addAction(QHBoxLayout* row, const QString& text, std::function<void()> onTap,
                                       int flex, bool filled, const QColor* textColor) {
    // A given colour wins; otherwise the text is white on a filled button and the normal text
    // colour on an outlined one. The pointer is read only during this call, so callers may pass
    // the address of a local.
    const QColor color = textColor ? *textColor : (filled ? QColor(Qt::white) : R::color().text1);
    auto* label = new core_module::TextView(text, R::style().bodyMedium.withColor(color));
    label->setAlignment(Qt::AlignCenter);
    QWidget* button = nullptr;
    if (filled) {
        button = new core_module::TWElevatedButton(
            label, {.onTap = std::move(onTap), .height = kOrderDetailActionHeight});
    } else {
        button = new core_module::TWOutlineButton(
            label, {.onTap = std::move(onTap), .height = kOrderDetailActionHeight, .throttle = true});
    }
    button->setAccessibleName(text);
    row->addWidget(button, flex);
    // Recorded under the text shown, which is how actionButton finds it; two actions with one text
    // would hide the second.
    actions_.emplace_back(text, button);
    return button;
}

QWidget* PosOrderDetailPage::buildActionBar(const OrderDetailEntity& detail) {
    const auto s = pos_module::PosTexts::current();
    using Permission = service_module::OpenUserPermission;
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("orderDetailActions"));
    auto* row = core_module::rowLayout(bar, {12, 8, 12, 8}, 8);
    // The tap callbacks outlive this function, so they keep a copy of this pointer and no
    // reference to a local.
    auto* bloc = bloc_.get();
    // Beside two wide text buttons sharing shrinks to an icon, recorded under the same text as the
    // full button so that a lookup works in both layouts.
    const auto shareIcon = [&] {
        auto* icon = new CellIcon(QStringLiteral("images/ic_share.svg"), {20, 20});
        auto* button = new core_module::TWOutlineButton(
            icon, {.onTap = [bloc] { bloc->add(PosOrderPrintReceiptEvent{.isPrint = false}); },
                   .height = kOrderDetailActionHeight,
                   .throttle = true});
        button->setAccessibleName(s.share());
        row->addWidget(button, 1);
        actions_.emplace_back(s.share(), button);
    };
    // Returns the callback and does not run it, so the dialog opens at the tap and not while the
    // bar is being built.
    const auto cancel = [this](bool presale) {
        return [this, presale] {
            auto cancelling = presale ? cancelPresaleOrder() : cancelRetailOrder();
            (void)cancelling;
        };
    };
    // Asked before the credit-sale test, because a credit sale with a pre-sale line can meet both;
    // it then gets the pre-sale cancellation and payment.
    if (awaitsPresaleBalance(detail)) {
        // Each button has its own permission. With both allowed, the stretch factors are 2, 2 and
        // 1, the last one for the share icon; without either, only the icon remains.
        if (orderDetailAllows(&Permission::posPresaleCancelOrder))
            addAction(row, s.cancel_t(), cancel(true), 2);
        if (orderDetailAllows(&Permission::posPresalePayBalance))
            addAction(
                row, s.pay_balance(), [bloc] { bloc->add(PosOrderPayPresaleBalanceEvent{}); }, 2, true);
        shareIcon();
        return bar;
    }
    if (isPartiallyPaidUnfinishedOrder(detail)) {
        // The layout matches the pre-sale bar, but the permissions differ and the cancellation
        // asks for a refund type.
        if (orderDetailAllows(&Permission::posOrderCancel)) addAction(row, s.cancel_t(), cancel(false), 2);
        if (orderDetailAllows(&Permission::posOrderPartpay))
            addAction(
                row, s.pay_balance(), [bloc] { bloc->add(PosOrderPayRetailBalanceEvent{}); }, 2, true);
        shareIcon();
        return bar;
    }
    // Orders with no balance step land here. Share and print need no permission, and differ only
    // in the flag that selects preview or printer.
    addAction(
        row, s.share(), [bloc] { bloc->add(PosOrderPrintReceiptEvent{.isPrint = false}); }, 1);
    const QColor theme = R::color().theme;
    addAction(
        row, s.print_t(), [bloc] { bloc->add(PosOrderPrintReceiptEvent{.isPrint = true}); }, 1, false,
        &theme);
    // Refund is offered only while the form's refundStatus is 0, so a detail without a form does
    // not offer it.
    const bool refundable = detail.form && detail.form->refundStatus == 0;
    if (refundable && orderDetailAllows(&Permission::posRefundRefund)) {
        const QColor red = R::color().red;
        addAction(
            row, s.refund_t(), [bloc] { bloc->add(PosOrderRefundEvent{}); }, 1, false, &red);
    }
    return bar;
}

// The id comes from the page's own text and not from the state, with 0 for text that is not a
// number. The page always loads a retail source, hence the fixed false for a sale.
QCoro::Task<> PosOrderDetailPage::onPushEtims() {
    bool parsed = false;
    const int64_t id = id_.toLongLong(&parsed);
    auto pushing = pushOrderToEtims(false, parsed ? id : 0);
    co_await std::move(pushing);
}

QCoro::Task<> PosOrderDetailPage::cancelRetailOrder() {
    // The coroutine keeps its own share of the flag, since the page and its members may be
    // destroyed while the dialog is open.
    const auto alive = alive_;
    const auto detail = bloc_->state().orderInfo;
    if (!detail) co_return;
    auto asking = params_.cancelRetailOrder(*detail);
    const auto refundType = co_await std::move(asking);
    // The flag is tested before bloc_ is used. No refund type means the dialog was left without a
    // choice, and the order stays as it is.
    if (!*alive || !refundType) co_return;
    bloc_->add(PosOrderCancelRetailPartialPaymentEvent{.refundType = *refundType});
}

// Needs the form's id, because the dialog is given the id alone and returns the order it read.
QCoro::Task<> PosOrderDetailPage::cancelPresaleOrder() {
    const auto alive = alive_;
    const auto detail = bloc_->state().orderInfo;
    if (!detail || !detail->form || !detail->form->id) co_return;
    auto asking = params_.cancelPresaleOrder(*detail->form->id);
    const auto updated = co_await std::move(asking);
    if (!*alive || !updated) co_return;
    // the detail as it is now is refunded whole
    bloc_->actions().refundWholeOrder(*updated, kOrderDetailWholeRefundType);
}

// Joins the route name to its builder, so that the page can be opened by name with the arguments
// the builder unpacks.
core_module::RouteDeclaration posOrderDetailRouteDeclaration() {
    return {.name = QStringLiteral("PosOrderDetailRoute"), .builder = &buildPosOrderDetailRoutePage};
}

}  // namespace pos_module
