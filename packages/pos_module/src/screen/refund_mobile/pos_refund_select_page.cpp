/*
 * Lets the user tick goods lines of refundable orders and sends the chosen order into the matching
 * refund flow. A tap only adds an event to the bloc; the ticks change when the resulting state
 * reaches render. Return reads that same state and goes to the credit cancellation, the pre-sale
 * cancellation or the refund edit page. To update cells in place, the page keeps shownOrderIds_,
 * headers_ and cells_ as parallel lists whose index is also the group's position in the state's
 * data, so they must grow and be cleared together.
 */
#include "pos_module/src/screen/refund_mobile/pos_refund_select_page.h"

#include "core_base/src/di/di.h"
#include "core_base/src/helper/text_direction.h"
#include "core_module/src/design/r.h"
#include "core_module/src/helper/image_utils.h"
#include "core_module/src/router/route_args.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/grouped_list/pinned_group_list.h"
#include "core_module/src/ui/input/pavu_search_bar.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/helper/utils/display_text.h"
#include "pos_module/src/helper/utils/order_codes.h"
#include "pos_module/src/repository/order_repository.h"
#include "pos_module/src/screen/cancel_presale_order/cancel_presale_order_page.h"
#include "pos_module/src/screen/order_detail/detail_page_parts.h"
#include "pos_module/src/screen/pos_order/order_filter_bottom_sheet.h"
#include "pos_module/src/screen/refund/order_cancellation.h"
#include "pos_module/src/screen/refund/refund_order_classes.h"
#include "pos_module/src/screen/refund/refund_whole_order.h"
#include "pos_module/src/screen/refund/retail_cancel_order_dialog.h"
#include "pos_module/src/screen/refund_edit/refund_edit_route_args.h"
#include "pos_module/src/ui/cell/price_drop_label.h"
#include "pos_module/src/ui/cell/promotion_kind_label.h"
#include "pos_module/src/ui/grouped_pages_list_frame.h"
#include "pos_module/src/ui/promotion_line_label.h"
#include "pos_module/src/ui/tap_button.h"
#include "service_module/src/user/user_open_service.h"
#include "zq_http_kit/src/api_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace pos_module {

namespace {

using core_module::R;
using data_module::OrderDetailInfoList;

constexpr int kRefundSelectReturnHeight = 46;
constexpr int kRefundSelectHeaderHeight = 48;

QWidget* buildPosRefundSelectRoutePage(const core_module::PageRouteInfo&) {
    return new PosRefundSelectPage;
}

// Also appends the text to the caller's list, which the cell and the header later join into the
// name of their tap button. The order of calls is therefore the order of words in that name.
core_module::TextView* refundSelectLabel(QStringList& texts, const QString& text,
                                         const core_module::TextStyle& style, int maxLines = 1) {
    texts << text;
    auto* label = new core_module::TextView(text, style);
    label->setMaxLines(maxLines);
    return label;
}

// Treats an unset list and a null list alike, as no lines. The result is a copy, so it does not
// depend on the group staying alive.
std::vector<OrderDetailInfoList> refundSelectLines(const data_module::RefundListDataEntity& group) {
    if (!group.infoList.isSet() || !*group.infoList) return {};
    return **group.infoList;
}

bool refundSelectAllTicked(const data_module::RefundListDataEntity& group) {
    const auto lines = refundSelectLines(group);
    // std::all_of is true for an empty range, so without the first test an order with no lines
    // would show as fully ticked.
    return !lines.empty() &&
           std::all_of(lines.begin(), lines.end(), [](const auto& line) { return line.selected; });
}

// The chosen order's group: the last one of that id.
const data_module::RefundListDataEntity* refundSelectChosen(const PosRefundState& state) {
    // The result points into state.data and is valid only as long as that state object; onReturn
    // therefore calls this on its own local copy.
    if (!state.selectOrderId) return nullptr;
    const data_module::RefundListDataEntity* chosen = nullptr;
    for (const auto& group : state.data)
        if (group.orderId == *state.selectOrderId) chosen = &group;
    return chosen;
}

service_module::OpenUserPermission refundSelectPermissions() {
    const auto users = core_module::DI::tryGet<service_module::UserOpenService>();
    // Without a user service the page runs on a default-constructed permission set.
    return users ? users->permission() : service_module::OpenUserPermission{};
}

QCoro::Task<core_module::Either<zq_http_kit::APIError, std::optional<data_module::OrderDetailEntity>>>
refundSelectOrderInfo(int64_t orderId) {
    // The shared pointer lives in the coroutine's frame, which keeps the repository alive until
    // the reading ends, also when it was created just for this call.
    auto repository = core_module::DI::tryGet<OrderRepository>();
    if (!repository)
        repository = std::make_shared<OrderRepository>(core_module::DI::tryGet<zq_http_kit::ApiService>());
    auto reading = repository->getOrderInfo(orderId);
    co_return co_await std::move(reading);
}

}  // namespace

PosRefundTick::PosRefundTick(bool ticked, QWidget* parent) : QWidget(parent) {
    setFixedSize(18, 18);
    on_ = new core_module::AssetImage(QStringLiteral("images/checkbox_select.svg"), QSizeF(18, 18),
                                      R::color().theme);
    off_ = new core_module::AssetImage(QStringLiteral("images/checkbox_normal.svg"), QSizeF(18, 18),
                                       R::color().text1);
    // Without a layout both images sit at the widget's origin, one over the other, and setTicked
    // shows one of them. They need their parent first: making a parentless widget visible would
    // open it as a window of its own.
    on_->setParent(this);
    off_->setParent(this);
    setTicked(ticked);
}

void PosRefundTick::setTicked(bool ticked) {
    ticked_ = ticked;
    on_->setVisible(ticked);
    off_->setVisible(!ticked);
}

PosRefundLineCell::PosRefundLineCell(const OrderDetailInfoList& line, std::function<void()> onTap,
                                     const QString& orderNumber, QWidget* parent)
    : QWidget(parent) {
    // The card is built without a parent and handed to fillWithTapButton at the end, once the
    // labels have filled texts_.
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("refundSelectLine"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#refundSelectLine { background: #F5F6F7; border-radius: 8px; }"));
    auto* row = core_module::rowLayout(card, {10, 10, 10, 10}, 10);
    tick_ = new PosRefundTick(line.selected);
    row->addWidget(tick_, 0, Qt::AlignVCenter);
    core_module::NetworkImageOptions imageOptions;
    imageOptions.placeholder = QStringLiteral("images/img_no proudct.svg");
    // The fixed 64 by 64 box has no layout, so the image inside needs its geometry set by hand.
    // The box also holds the column's place in the row whatever the image itself would ask for.
    auto* picture = new QWidget;
    picture->setFixedSize(64, 64);
    auto* image = core_module::ImageUtils::networkImage(
        QString::fromStdString(line.goodsMainImg.value_or("")), imageOptions, picture);
    image->setGeometry(0, 0, 64, 64);
    row->addWidget(picture, 0, Qt::AlignTop);

    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    auto* title = new QHBoxLayout;
    // The label may be null, in which case the title starts with the goods name. A line without a
    // promotion type is looked up as 0.
    if (auto* label = promotionLineLabel(line.promotionActType.value_or(0)))
        title->addWidget(label, 0, Qt::AlignTop);
    const QString name = line.goodsName ? QString::fromStdString(*line.goodsName) : QStringLiteral("--");
    title->addWidget(refundSelectLabel(texts_, name, R::style().bodyMedium, 2), 1);
    column->addLayout(title);
    column->addWidget(refundSelectLabel(texts_, QString::fromStdString(line.goodSpecificsInfo.value_or("")),
                                        R::style().bodySmall.withColor(R::color().text2)));
    auto* price = new QHBoxLayout;
    const QString perUnit =
        pricePerUnitText(line.finalPriceIncludingTax, line.multiUnitName, line.baseUnitName);
    price->addWidget(refundSelectLabel(texts_, perUnit, R::style().bodyMedium.withColor(R::color().theme), 4),
                     1);
    price->addWidget(
        refundSelectLabel(texts_, QStringLiteral("x") + line.nums.toString(), R::style().bodyMedium));
    column->addLayout(price);
    row->addLayout(column, 1);

    // The name joins goods name, specifics, unit price and quantity. The order number goes last,
    // so the same goods in orders A1 and A2 give buttons with different names.
    QString tapName = texts_.join(QLatin1Char(' '));
    if (!orderNumber.isEmpty()) tapName += QLatin1Char(' ') + orderNumber;
    tap_ = fillWithTapButton(this, card, tapName, std::move(onTap), QMargins(12, 4, 12, 4));
}

PosRefundOrderHeader::PosRefundOrderHeader(const data_module::RefundListDataEntity& group,
                                           std::function<void()> onTap, QWidget* parent)
    : QWidget(parent) {
    auto* band = new QWidget;
    band->setObjectName(QStringLiteral("refundSelectHeader"));
    band->setAttribute(Qt::WA_StyledBackground);
    band->setStyleSheet(
        QStringLiteral("#refundSelectHeader { background: white; border-top-left-radius: 8px; "
                       "border-top-right-radius: 8px; }"));
    auto* row = core_module::rowLayout(band, {16, 0, 16, 0}, 8);
    // The header's tick is derived from the lines: with two of three ticked it stays off, and it
    // turns on with the third.
    tick_ = new PosRefundTick(refundSelectAllTicked(group));
    row->addWidget(tick_);
    QStringList texts;
    row->addWidget(
        refundSelectLabel(texts, QString::fromStdString(group.memberName), R::style().bodyMedium.bold()), 1);
    row->addWidget(refundSelectLabel(texts, QString::fromStdString(group.orderNumber),
                                     R::style().bodySmall.withColor(R::color().text2)));
    tap_ =
        fillWithTapButton(this, band, texts.join(QLatin1Char(' ')), std::move(onTap), QMargins(8, 8, 8, 0));
}

QSize PosRefundOrderHeader::sizeHint() const {
    // 48 for the band plus the 8 px top margin given to fillWithTapButton, 56 in all. The bottom
    // margin there is 0, so the band meets the order's body without a gap.
    return {QWidget::sizeHint().width(), kRefundSelectHeaderHeight + 8};
}

PosRefundSelectPage::PosRefundSelectPage(Params params, QWidget* parent)
    : QWidget(parent), actions_(std::move(params.actions)) {
    const auto s = pos_module::PosTexts::current();
    setObjectName(QStringLiteral("PosRefundSelectPage"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#PosRefundSelectPage { background: #F6F6F6; }"));
    // Read once here; later checks through allows use this copy, so a permission changed while the
    // page is open does not reach it.
    permissions_ = params.permissions.value_or(refundSelectPermissions());
    // A reference into actions_, so the defaults below are stored in the member itself. They must
    // be in place before the refunded button copies push.
    auto& page = actions_.page;
    if (!page.push) page.push = &posRefundPush;
    if (!page.showFilter) page.showFilter = &OrderFilterBottomSheet::show;
    if (!actions_.getOrderInfo) actions_.getOrderInfo = &refundSelectOrderInfo;
    if (!actions_.openRetailCancel) actions_.openRetailCancel = &RetailCancelOrderDialog::show;
    if (!actions_.refundWholeOrder) actions_.refundWholeOrder = &prepareMtoRefund;
    if (!actions_.cancelPresale) actions_.cancelPresale = &CancelPresaleOrderPage::show;
    if (!actions_.startWholeOrderRefund) actions_.startWholeOrderRefund = &startWholeOrderRefund;
    // The same bloc class serves both pages; this flag sets the select list apart from the record
    // list and must be set before the params are moved.
    params.bloc.isRecord = false;
    bloc_ = std::make_unique<PosRefundBloc>(std::move(params.bloc));

    auto* layout = core_module::columnLayout(this, {}, 0);
    auto* refundedFace = new QWidget;
    refundedFace->setObjectName(QStringLiteral("refundSelectRefunded"));
    refundedFace->setAttribute(Qt::WA_StyledBackground);
    refundedFace->setStyleSheet(
        QStringLiteral("#refundSelectRefunded { background: #F2F4F7; border-radius: 4px; }"));
    auto* refundedRow = new QHBoxLayout(refundedFace);
    // Keeps the tappable area at the minimum touch size although the icon and text are smaller.
    refundedFace->setMinimumHeight(core_module::kMinTouchTarget);
    refundedRow->setContentsMargins(8, 4, 8, 4);
    refundedRow->addWidget(
        new core_module::AssetImage(QStringLiteral("images/icon_open_refunded.svg"), QSizeF(16, 16)));
    refundedRow->addWidget(new core_module::TextView(s.refunded_t(), R::style().bodySmall));
    auto* refunded = tapButton(refundedFace, s.refunded_t(), [push = page.push] {
        push(core_module::PageRouteInfo(QStringLiteral("PosRefundRoute")));
    });
    refunded_ = refunded;
    layout->addWidget(new core_module::PavuPosAppbar(
        {.title = s.refunded_list(), .actions = QList<QWidget*>{refunded}}, this));
    // Needs bloc_ to exist already, as its bare pointer is captured by the search bar's callback.
    std::tie(searchBar_, frame_) = addPosRefundSearchedList(
        layout, bloc_.get(), [this] { (void)onFilter(); }, [this] { scrollListener(); },
        [this] { pullToRefresh(); }, this);

    // Without this permission the strip is not built, so the lines can still be ticked but there
    // is no Return button.
    if (allows(&service_module::OpenUserPermission::posRefundRefund)) {
        auto* strip = new QWidget;
        strip->setObjectName(QStringLiteral("refundSelectReturnBar"));
        strip->setAttribute(Qt::WA_StyledBackground);
        strip->setStyleSheet(QStringLiteral("#refundSelectReturnBar { background: white; }"));
        auto* stripRow = new QHBoxLayout(strip);
        stripRow->setContentsMargins(12, 8, 12, 8);
        auto* face = new QWidget;
        face->setObjectName(QStringLiteral("refundSelectReturn"));
        face->setAttribute(Qt::WA_StyledBackground);
        face->setStyleSheet(QStringLiteral("#refundSelectReturn { background: %1; border-radius: 6px; }")
                                .arg(R::color().theme.name()));
        face->setFixedHeight(kRefundSelectReturnHeight);
        auto* faceRow = new QHBoxLayout(face);
        faceRow->addWidget(
            new core_module::TextView(s.return_t(), R::style().bodyMedium.bold().withColor(Qt::white)), 0,
            Qt::AlignCenter);
        auto* button = tapButton(face, s.return_t(), [this] {
            // The task is dropped, not awaited: a QCoro coroutine starts at once and keeps running
            // without its Task object.
            auto returning = onReturn();
            (void)returning;
        });
        return_ = button;
        stripRow->addWidget(button);
        layout->addWidget(strip);
    }

    render(bloc_->state());
    states_ = bloc_->stream().listen([this](const PosRefundState& state) { render(state); });
}

PosRefundSelectPage::~PosRefundSelectPage() {
    *alive_ = false;
    // Rendering stops before the bloc closes, so no late state reaches headers or cells that are
    // being destroyed. A waiting onReturn notices through its weak flag that the page has gone.
    states_.cancel();
    bloc_->close();
}

// The pointer to member names the flag to read, so one function serves the different permissions.
bool PosRefundSelectPage::allows(bool service_module::OpenUserPermission::*flag) const {
    return permissions_.*flag;
}

std::optional<QStringList> PosRefundSelectPage::goodsQtyMapOf(const PosRefundState& state) {
    const auto* chosen = refundSelectChosen(state);
    if (!chosen) return QStringList{};
    if (!chosen->infoList.isSet() || !*chosen->infoList) return std::nullopt;
    QStringList ids;
    for (const auto& line : **chosen->infoList)
        ids << (line.selected && line.id ? QString::number(*line.id) : QString());
    return ids;
}

bool PosRefundSelectPage::isPresaleOrderWithBalance(const data_module::RefundListDataEntity& group) {
    // The payment status is taken from the group's first order alone, and a group without orders
    // does not qualify. After that a single pre-sale line is enough.
    if (group.orders.empty() || group.orders.front().paymentStatus != order_code::kPartlyPaid) return false;
    const auto lines = refundSelectLines(group);
    return std::any_of(lines.begin(), lines.end(),
                       [](const auto& line) { return line.promotionActType == order_code::kPresaleLine; });
}

// Picks the flow for the chosen order, testing credit before pre-sale, so an order that meets both
// rules is cancelled as a credit order. What is needed after a wait is copied into locals first,
// because the page may be destroyed while the coroutine is suspended.
QCoro::Task<> PosRefundSelectPage::onReturn() {
    const auto s = pos_module::PosTexts::current();
    const std::weak_ptr<bool> alive = alive_;
    // A copy, so that ticks or a reload during the waits cannot change the order being returned.
    const PosRefundState state = bloc_->state();
    if (!state.selectOrderId) {
        core_module::showToast(s.select_the_products_to_refund());
        co_return;
    }
    const auto* found = refundSelectChosen(state);
    // When the chosen id has no group in the loaded data, both balance checks are skipped and the
    // edit page opens with the id and an empty goods list.
    const data_module::RefundListDataEntity chosen = found ? *found : data_module::RefundListDataEntity{};
    const auto actions = actions_;
    if (found && PosRefundBloc::isCreditOrderWithBalance(chosen)) {
        if (!allows(&service_module::OpenUserPermission::posOrderCancel)) {
            core_module::showToast(s.no_permission_to_cancel_orders());
            co_return;
        }
        if (state.selectOrderId->empty()) co_return;
        auto reading = actions.getOrderInfo(QString::fromStdString(*state.selectOrderId).toLongLong());
        const auto answer = co_await std::move(reading);
        // From here on the page may be gone; stopping avoids a toast or a cancel dialog for a page
        // the user has left.
        if (!alive.lock()) co_return;
        if (answer.isLeft()) {
            core_module::showToast(QString::fromStdString(answer.left().message));
            co_return;
        }
        const auto& detail = answer.right();
        // The list may be older than the order, so the balance is tested again on the detail just
        // read. If the detail is missing or no balance remains, the flow ends without a message.
        if (!detail || !isCreditOrderWithBalance(*detail)) co_return;
        // The detail is a reference into answer, which stays in this coroutine's frame until the
        // cancellation has been awaited.
        auto cancelling =
            cancelRetailOrderThenRefund(*detail, actions.openRetailCancel, actions.refundWholeOrder);
        co_await std::move(cancelling);
        co_return;
    }
    if (found && isPresaleOrderWithBalance(chosen)) {
        if (!allows(&service_module::OpenUserPermission::posPresaleCancelOrder)) {
            core_module::showToast(s.no_permission_to_cancel_pre_sale_orders());
            co_return;
        }
        bool integer = false;
        // The flag tells a real id from text that does not parse: "42" gives 42, while "A42"
        // leaves it false and the flow stops before anything is cancelled.
        const int64_t orderId = QString::fromStdString(*state.selectOrderId).toLongLong(&integer);
        if (!integer) co_return;
        auto cancelling =
            cancelPresaleOrderThenRefund(orderId, actions.cancelPresale, actions.startWholeOrderRefund);
        co_await std::move(cancelling);
        co_return;
    }
    // An order without an open balance goes to the edit page, which receives the id, the ticked
    // lines by position and, when the state has one, the server time. The push is not awaited.
    PosRefundEditRouteArgs args;
    args.id = QString::fromStdString(*state.selectOrderId);
    args.goodsQtyMap = goodsQtyMapOf(state);
    if (state.serverTime) args.serverTime = QString::fromStdString(*state.serverTime);
    actions.page.push(core_module::argsRoute("PosRefundEditRoute", std::move(args)));
}

void PosRefundSelectPage::clearGroups() {
    // headers_ and cells_ hold bare pointers to widgets in this list, so they are emptied along
    // with it; a leftover entry would be ticked by the next render.
    frame_->list()->clear();
    shownOrderIds_.clear();
    headers_.clear();
    cells_.clear();
}

// True when the shown orders are the beginning of the new data. With A and B shown, the data A, B,
// C passes and C can be appended, while A alone or B, A fails and forces a rebuild. An empty page
// passes too, as there is nothing to clear.
bool PosRefundSelectPage::showsSameOrders(const PosRefundState& state) const {
    if (state.data.size() < shownOrderIds_.size()) return false;
    for (std::size_t g = 0; g < shownOrderIds_.size(); ++g) {
        if (state.data[g].orderId != shownOrderIds_[g]) return false;
        // Render walks cells_[g] by the new state's line index, so a different number of lines
        // must count as a different order list.
        if (refundSelectLines(state.data[g]).size() != cells_[g].size()) return false;
    }
    return true;
}

void PosRefundSelectPage::addGroup(const data_module::RefundListDataEntity& group, std::size_t index) {
    auto* bloc = bloc_.get();
    // Copied because the callbacks outlive the group reference. The captured index stays right
    // because groups are appended at the end or all cleared, never moved or removed singly.
    const std::string orderId = group.orderId;
    auto* header = new PosRefundOrderHeader(group, [bloc, orderId, index] {
        bloc->add(PosRefundSelectAllGoodsEvent{orderId, index});
    });
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("refundSelectBody"));
    body->setAttribute(Qt::WA_StyledBackground);
    body->setStyleSheet(
        QStringLiteral("#refundSelectBody { background: white; border-bottom-left-radius: 8px; "
                       "border-bottom-right-radius: 8px; }"));
    auto* column = core_module::columnLayout(body, {0, 0, 0, 8}, 0);
    std::vector<PosRefundLineCell*> cells;
    for (const auto& line : refundSelectLines(group)) {
        // May be empty; the event then carries no line id, just the order and the group's index.
        const auto lineId = line.id;
        auto* cell = new PosRefundLineCell(
            line,
            [bloc, orderId, lineId, index] {
                bloc->add(PosRefundSelectGoodsEvent{orderId, lineId, index});
            },
            QString::fromStdString(group.orderNumber));
        column->addWidget(cell);
        cells.push_back(cell);
    }
    auto* holder = new QWidget;
    auto* holderLayout = new QVBoxLayout(holder);
    // The 8 px sides match the header's margins, so the white band and the white body line up as
    // one card.
    holderLayout->setContentsMargins(8, 0, 8, 0);
    holderLayout->addWidget(body);
    frame_->list()->addGroup(header, holder);
    // The three lists are extended together; render takes the length of shownOrderIds_ as the
    // number of groups already on screen.
    shownOrderIds_.push_back(orderId);
    headers_.push_back(header);
    cells_.push_back(std::move(cells));
}

void PosRefundSelectPage::render(const PosRefundState& state) {
    frame_->showStatusOf(state);
    // ticks change the cells in place and a next page adds its orders, so the list keeps its place
    if (!showsSameOrders(state)) clearGroups();
    for (std::size_t g = 0; g < state.data.size(); ++g) {
        // addGroup lengthens shownOrderIds_, so this holds again for the next new group. With two
        // groups shown and four in the state, 0 and 1 get their ticks updated, and 2 and 3 are
        // added. After a clear, it holds from 0 on.
        if (g == shownOrderIds_.size()) {
            addGroup(state.data[g], g);
            // A new group needs no tick update, as its header and cells were just built from this
            // state.
            continue;
        }
        const auto lines = refundSelectLines(state.data[g]);
        headers_[g]->setTicked(refundSelectAllTicked(state.data[g]));
        for (std::size_t l = 0; l < lines.size(); ++l) cells_[g][l]->setTicked(lines[l].selected);
    }
    frame_->list()->relayout();
}

void PosRefundSelectPage::scrollListener() {
    // Passes true for needGoodsItem, where the record page passes nothing: this list draws the
    // goods lines of each order.
    posRefundLoadMoreNearEnd(*bloc_, *frame_, true);
}

void PosRefundSelectPage::pullToRefresh() {
    // Repeats the current search text, so a pull reloads the same search instead of dropping it.
    bloc_->add(PosRefundRefreshEvent{bloc_->state().searchText, true});
}

QCoro::Task<> PosRefundSelectPage::onFilter() {
    return posRefundChooseFilter(actions_.page, alive_, bloc_.get());
}

core_module::RouteDeclaration posRefundSelectRouteDeclaration() {
    return {.name = QStringLiteral("PosRefundSelectRoute"), .builder = &buildPosRefundSelectRoutePage};
}

}  // namespace pos_module
