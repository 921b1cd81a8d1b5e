/*
 * Draws the refund edit page from the bloc's state and turns what the user does into events for
 * that bloc. The constructor listens to the state stream, draws the starting state and then starts
 * the load; from there on each state received makes render build the content anew. Line controls
 * carry the position they were built for, and the serial selectors open as routes whose answers
 * come back through callbacks. No edit is kept in the widgets: quantities, date and choices go to
 * the bloc and return as a new state. lines_ and values_ describe the latest rendering only.
 */
#include "pos_module/src/screen/refund_edit/pos_refund_edit_page.h"

#include "config_module/src/config.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/calculator_core.h"
#include "core_base/src/helper/decimal.h"
#include "core_base/src/helper/text_direction.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/route.h"
#include "core_module/src/router/route_args.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/calendar/show_calendar_view.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/gesture/named_tap_area.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/helper/utils/display_text.h"
#include "pos_module/src/helper/utils/local_date_time_qt.h"
#include "pos_module/src/helper/utils/order_codes.h"
#include "pos_module/src/repository/pos_session.h"
#include "pos_module/src/screen/cashier/actions/cashier_cart_actions.h"
#include "pos_module/src/screen/refund/refund_bundle_goods_info_cell.h"
#include "pos_module/src/screen/refund/refund_day_picker.h"
#include "pos_module/src/screen/refund/refund_points_split.h"
#include "pos_module/src/screen/refund/refund_type_view.h"
#include "pos_module/src/screen/refund_edit/refund_edit_route_args.h"
#include "pos_module/src/screen/refund_edit/refund_serial_selector_page.h"
#include "pos_module/src/ui/cell/cell_icon.h"
#include "pos_module/src/ui/cell/promotion_cells.h"
#include "pos_module/src/ui/cell/quantity_selector.h"
#include "pos_module/src/ui/drop_later.h"
#include "pos_module/src/ui/promotion_line_label.h"
#include "service_module/src/user/user_open_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <chrono>

namespace pos_module {

namespace {

using core_module::R;
using data_module::OrderDetailInfoList;
using data_module::PromotionBundledItem;

constexpr const char* kRefundEditNone = "--";
// The pause between taking the focus away and sending the submit event; submit() explains the need
// for it.
constexpr auto kRefundEditFocusWait = std::chrono::milliseconds(100);
const QColor kRefundEditHighlight = QColor::fromRgba(0xFFF59A23u);

// Absent and empty text look the same to the user: both show the dashes.
QString refundEditText(const std::optional<std::string>& text) {
    const QString value = QString::fromStdString(text.value_or(""));
    return value.isEmpty() ? QString::fromLatin1(kRefundEditNone) : value;
}

// The name doubles as the style sheet's selector, so the background applies to this card and is
// not inherited by the widgets inside it. The card has no parent until the caller puts it into a
// layout.
QWidget* refundEditCard(const QString& name, const QString& color, int radius = 8) {
    auto* card = new QWidget;
    card->setObjectName(name);
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(
        QStringLiteral("#%1 { background: %2; border-radius: %3px; }").arg(name, color).arg(radius));
    return card;
}

// Without a user service the permission counts as missing. The date row is then left out, and the
// refund keeps the date the bloc started with.
bool refundEditAllowsDate() {
    const auto users = core_module::DI::tryGet<service_module::UserOpenService>();
    return users && users->permission().posRefundOrderdate;
}

QString refundEditServedBy() {
    const auto users = core_module::DI::tryGet<service_module::UserOpenService>();
    return users ? users->currentUserName() : QString();
}

// The bundled items the line shows, none when its rule hides them.
const std::vector<PromotionBundledItem>* refundEditShownItems(const OrderDetailInfoList& line) {
    // Add-on and gift items show only while the full sold quantity goes back: sold 2 and returning
    // 1 hides them. This matches withChosenSerials, which empties their numbers in that case.
    // Bundle items show at any quantity.
    const bool whole = line.returnNums.value == line.nums.value;
    const std::optional<data_module::PromotionItem>* promotion = nullptr;
    switch (line.promotionActType.value_or(0)) {
        case order_code::kBundleLine:
            promotion = &line.promotionBundledSale;
            break;
        case order_code::kAddOnLine:
            if (whole) promotion = &line.promotionAddPurchase;
            break;
        case order_code::kGiftLine:
            if (whole) promotion = &line.promotionGiftPurchase;
            break;
        default:
            break;
    }
    // An empty list counts as nothing to show, so buildBundledItems adds no empty card. The
    // pointer returned below leads into the line and is good only while the line exists.
    if (!promotion || !*promotion || !(*promotion)->bundledItems || (*promotion)->bundledItems->empty())
        return nullptr;
    return &*(*promotion)->bundledItems;
}

// Each item's price times its quantity, every step at 9 places.
QString refundEditAddOnAmount(const std::vector<PromotionBundledItem>& items) {
    // A price of 2.5 with quantity 3 and a price of 1 with quantity 2 add up to 9.5. The quantity
    // is the item's own; the line's refund quantity does not enter.
    core_module::CalculatorCore sum("0", 9);
    for (const auto& item : items)
        sum = sum +
              core_module::CalculatorCore(item.finalPriceIncludingTax, 9).multiply(std::to_string(item.qty));
    return QString::fromStdString(sum.raw());
}

void refundEditPagePush(core_module::PageRouteInfo route) {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    auto pushing = navigator->push(std::move(route));
    (void)pushing;  // the selector answers through its callback
}

QWidget* buildPosRefundEditRoutePage(const core_module::PageRouteInfo& route) {
    // The route has to carry PosRefundEditRouteArgs. Params and parent are left at their defaults,
    // so a page opened by route uses the push, date picker and close set up in the constructor.
    const auto args =
        core_module::routeArgs<PosRefundEditRouteArgs>(route, PosRefundEditRouteArgs::kHasDefault);
    return new PosRefundEditPage(args->id, args->goodsQtyMap, args->serverTime);
}

}  // namespace

// Empty callbacks are filled first, then the bloc is built, then the stream is connected and last
// the load is started. That order matters: render needs body_ and bloc_, and the load reports
// through the stream.
PosRefundEditPage::PosRefundEditPage(QString id, std::optional<QStringList> goodsQtyMap,
                                     std::optional<QString> serverTime, Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    setObjectName(QStringLiteral("PosRefundEditPage"));
    // A QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        QStringLiteral("#PosRefundEditPage { background: %1; }").arg(R::color().backgroundGray.name()));
    if (!params_.push) params_.push = &refundEditPagePush;
    // The lambda may hold `this` because params_ belongs to the page. onDateTime copies the
    // callback before waiting on it.
    if (!params_.pickDate)
        params_.pickDate = [this](QDate current, std::optional<QDate> firstDay, QDate lastDay) {
            return pickRefundDay(this, current, firstDay, lastDay);
        };
    // Leaves through the navigator when there is one; otherwise the route host closes the page.
    if (!params_.close)
        params_.close = [this] {
            if (const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>()) {
                navigator->pop();
                return;
            }
            core_module::RouteHost::pop(this);
        };
    // The bloc's parameters are moved out here, so params_.bloc must not be read afterwards.
    bloc_ = std::make_unique<PosRefundEditBloc>(std::move(serverTime), std::move(params_.bloc));

    body_ = core_module::columnLayout(this, {}, 0);
    body_->addWidget(new core_module::PavuAppBar(
        {.title = pos_module::PosTexts::current().refund_item(), .backgroundColor = Qt::white}));
    // Listening begins before the load, so a state the load emits is not missed. The direct render
    // after it shows the loading indicator without waiting for a first emission.
    states_ = bloc_->stream().listen([this](const PosRefundEditState& state) { render(state); });
    render(bloc_->state());
    auto loading = bloc_->loadOrder(std::move(id), std::move(goodsQtyMap));
    (void)loading;  // its state arrives through the stream
}

// The subscription ends first, so that nothing set off by closing the bloc can call render on a
// page that is being destroyed.
PosRefundEditPage::~PosRefundEditPage() {
    states_.cancel();
    bloc_->close();
}

// Reads what the latest render recorded, by the label without its colon. An unknown label gives a
// null string, and of two rows with one label the later one counts.
QString PosRefundEditPage::valueOf(const QString& label) const {
    const auto found = values_.find(label);
    return found == values_.end() ? QString() : found->second;
}

// This lookup and the three below go by the line's position in the latest rendering. They give
// null for a position out of range and while loading, and their widgets are replaced by the next
// render.
QWidget* PosRefundEditPage::lineCell(int index) const {
    return index >= 0 && std::size_t(index) < lines_.size() ? lines_[std::size_t(index)].cell : nullptr;
}

QuantitySelector* PosRefundEditPage::lineStepper(int index) const {
    return index >= 0 && std::size_t(index) < lines_.size() ? lines_[std::size_t(index)].stepper : nullptr;
}

QWidget* PosRefundEditPage::editQuantityLink(int index) const {
    return index >= 0 && std::size_t(index) < lines_.size() ? lines_[std::size_t(index)].editLink : nullptr;
}

QWidget* PosRefundEditPage::deleteButton(int index) const {
    return index >= 0 && std::size_t(index) < lines_.size() ? lines_[std::size_t(index)].remove : nullptr;
}

void PosRefundEditPage::render(const PosRefundEditState& state) {
    // the control whose change brought this state may still be running: old widgets go on the next turn
    int scrolled = 0;
    // Read before the old content is dropped, because the new scroll area starts at the top and
    // each edit would otherwise throw the user back there.
    if (auto* scroll = content_ ? content_->findChild<QScrollArea*>() : nullptr)
        scrolled = scroll->verticalScrollBar()->value();
    dropLater(content_);
    dropLater(loading_);
    // The lookups are emptied together with the widgets they describe; the builders below fill
    // them again. On the loading path they stay empty.
    values_.clear();
    lines_.clear();
    dateRow_ = submit_ = cancel_ = nullptr;
    // A status other than loading goes on to the full content. With no order in the state, the
    // order fields then show dashes and the list of items is empty.
    if (state.pageStatus == core_module::DataLoadingStatus::loading) {
        loading_ = new core_module::LoadingIndicator;
        body_->addWidget(loading_, 1);
        return;
    }
    content_ = buildContent(state);
    body_->addWidget(content_, 1);
    // A scroll bar limits its value to its range, and the new one has no range before the layout
    // has run. The old position is therefore set on the next turn of the event loop.
    if (auto* scroll = content_->findChild<QScrollArea*>(); scroll && scrolled > 0) {
        QPointer<QScrollArea> kept(scroll);
        QTimer::singleShot(0, scroll, [kept, scrolled] {
            if (kept) kept->verticalScrollBar()->setValue(scrolled);
        });
    }
}

// Puts the bottom bar outside the scroll area, so totals and buttons stay visible however long the
// list of lines is.
QWidget* PosRefundEditPage::buildContent(const PosRefundEditState& state) {
    auto* content = new QWidget;
    auto* column = core_module::columnLayout(content, {}, 0);
    auto* scroll = new QScrollArea;
    // Lets the sections take the width of the scroll area and not keep a size of their own.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* sections = new QWidget;
    auto* list = core_module::columnLayout(sections, {12, 12, 12, 0}, 12);
    if (refundEditAllowsDate()) list->addWidget(buildDateRow(state));
    auto* types = refundEditCard(QStringLiteral("refundEditType"), QStringLiteral("white"));
    auto* typesRow = new QVBoxLayout(types);
    typesRow->setContentsMargins(0, 0, 0, 0);
    // A plain pointer for the callbacks. They must not capture `state`, which is a reference meant
    // for this call.
    auto* bloc = bloc_.get();
    typesRow->addWidget(new RefundTypeView(
        {.onChanged = [bloc](int64_t type) { bloc->add(PosRefundChangeRefundTypeEvent{type}); },
         .color = QColor(Qt::white),
         .margin = QMargins(12, 8, 12, 8),
         .refundType = state.refundType}));
    list->addWidget(types);
    list->addWidget(buildOrderCard(state));
    list->addWidget(buildProductsCard(state));
    list->addSpacing(16);
    list->addStretch(1);
    scroll->setWidget(sections);
    column->addWidget(scroll, 1);
    column->addWidget(buildBottomBar(state));
    return content;
}

QWidget* PosRefundEditPage::labelValueRow(const QString& label, const QString& value, bool bold,
                                          std::optional<QColor> valueColor, int valueLines) {
    // Recorded for valueOf under the bare label; the colon is added only to the text on screen.
    values_[label] = value;
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 4, 0, 4);
    auto style = R::style().bodyMedium;
    if (bold) style = style.bold();
    line->addWidget(new core_module::TextView(label + QLatin1Char(':'), style), 0, Qt::AlignTop);
    // A colour given applies to the value alone, and the label keeps the plain style. Bold applies
    // to both.
    auto valueStyle = valueColor ? style.withColor(*valueColor) : style;
    auto* shown = new core_module::TextView(value, valueStyle);
    shown->setMaxLines(valueLines);
    shown->setAlignment(Qt::AlignRight);
    line->addWidget(shown, 1);
    return row;
}

QWidget* PosRefundEditPage::buildDateRow(const PosRefundEditState& state) {
    const auto s = pos_module::PosTexts::current();
    auto* card = refundEditCard(QStringLiteral("refundEditDate"), QStringLiteral("white"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(12, 10, 12, 10);
    row->addWidget(new CellIcon(QStringLiteral("images/calendar_blank.svg"), QSizeF(20, 20)));
    row->addWidget(new core_module::TextView(s.date() + QLatin1Char(':'), R::style().bodyMedium));
    row->addStretch(1);
    const QString date =
        formatDateWith(toQDateTime(state.time), config_module::Config::symbol().dateTimeFormat);
    // This row is not made by labelValueRow, so its value is recorded by hand for valueOf.
    values_[s.date()] = date;
    auto* box = refundEditCard(QStringLiteral("refundEditDateBox"), R::color().backgroundGray.name(), 4);
    auto* boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(8, 4, 8, 4);
    boxRow->addWidget(new core_module::TextView(date, R::style().bodyMedium));
    boxRow->addWidget(new CellIcon(QStringLiteral("images/arrow_down.svg"), QSizeF(18, 18)));
    row->addWidget(box);
    // The whole card takes the tap and not just the box with the date. The accessible name joins
    // label and date, so the current value is announced with the action.
    dateRow_ = core_module::namedTapArea(card, s.date() + QStringLiteral(": ") + date,
                                         [this] { (void)onDateTime(); });
    return dateRow_;
}

QWidget* PosRefundEditPage::buildOrderCard(const PosRefundEditState& state) {
    const auto s = pos_module::PosTexts::current();
    auto* card = refundEditCard(QStringLiteral("refundEditOrder"), QStringLiteral("white"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(12, 8, 12, 8);
    // Points into the state and is used only while the card is being built. It is null before an
    // order is there or when the order has no form.
    const data_module::OrderDetailForm* form =
        state.orderDetail && state.orderDetail->form ? &*state.orderDetail->form : nullptr;
    // Takes a pointer to the member to read, so that a missing form, an absent field and an empty
    // one end in the same dashes.
    const auto field = [form](std::optional<std::string> data_module::OrderDetailForm::*member) {
        return refundEditText(form ? form->*member : std::nullopt);
    };
    column->addWidget(labelValueRow(
        s.refund_order_date(), core_module::leftToRightRun(field(&data_module::OrderDetailForm::timeStr))));
    column->addWidget(labelValueRow(s.order_no(), field(&data_module::OrderDetailForm::number)));
    // The one row that is left out when it has no value; the others show dashes.
    if (form && form->customerName && !form->customerName->empty())
        column->addWidget(labelValueRow(s.customer_t(), QString::fromStdString(*form->customerName)));
    const QString servedBy = refundEditServedBy();
    column->addWidget(labelValueRow(s.served_by(),
                                    servedBy.isEmpty() ? QString::fromLatin1(kRefundEditNone) : servedBy,
                                    false, std::nullopt, 2));
    column->addWidget(labelValueRow(s.sale_person(), field(&data_module::OrderDetailForm::peopleName)));
    return card;
}

QWidget* PosRefundEditPage::buildProductsCard(const PosRefundEditState& state) {
    const auto s = pos_module::PosTexts::current();
    auto* card = refundEditCard(QStringLiteral("refundEditProducts"), QStringLiteral("white"));
    auto* column = core_module::columnLayout(card, {12, 8, 12, 12}, 8);
    auto* title = new core_module::TextView(s.items(), R::style().bodyMedium.bold());
    title->setAccessibleName(s.items());
    column->addWidget(title);
    if (state.orderDetail && state.orderDetail->infoList) {
        const auto& lines = *state.orderDetail->infoList;
        // The position in the loop is the position in infoList, and buildLineCell appends to
        // lines_ in the same order. Skipping a line here would make the events and the lookups
        // point at the wrong one.
        for (std::size_t i = 0; i < lines.size(); ++i)
            column->addWidget(buildLineCell(lines[i], int(i), state));
    }
    return card;
}

QWidget* PosRefundEditPage::buildLineCell(const OrderDetailInfoList& line, int index,
                                          const PosRefundEditState& state) {
    const auto s = pos_module::PosTexts::current();
    const QColor theme = R::colorThemeExtension().colors->theme;
    const QString name = QString::fromStdString(line.goodsName.value_or(""));
    // A line with serial numbers gets its quantity from the number of ticked serials. Its stepper
    // is therefore disabled and the edit link takes its place.
    const bool sold = line.serial && !line.serial->empty();
    auto* bloc = bloc_.get();
    LineControls controls;

    auto* cell = refundEditCard(QStringLiteral("refundEditLine"), R::color().backgroundGray.name());
    controls.cell = cell;
    auto* outer = new QVBoxLayout(cell);
    outer->setContentsMargins(8, 8, 8, 8);
    auto* main = new QHBoxLayout;
    controls.remove =
        core_module::namedTapArea(new CellIcon(QStringLiteral("images/circle_delete.svg"), QSizeF(20, 20)),
                                  s.delete_() + QLatin1Char(' ') + name,
                                  [bloc, index] { bloc->add(PosRefundRemoveGoodsEvent{index}); });
    controls.remove->setFixedSize(core_module::kMinTouchTarget, core_module::kMinTouchTarget);
    main->addWidget(controls.remove, 0, Qt::AlignTop);
    auto* info = new QVBoxLayout;
    auto* first = new QHBoxLayout;
    if (auto* label = promotionLineLabel(line.promotionActType.value_or(0),
                                         {.titledPriceDrop = true, .showPresale = false}))
        first->addWidget(label);
    auto* goods = new core_module::TextView(name, R::style().bodyMedium);
    goods->setMaxLines(1);
    first->addWidget(goods, 1);
    // Shows the refund quantity, between 0 and the sold quantity. The bloc tests the upper bound
    // again in onChangeQuantity, and going down to 0 keeps the line on the page.
    controls.stepper = new QuantitySelector(
        {.quantity = line.returnNums,
         .onChanged =
             [bloc, index](core_module::QuantityElement quantity) {
                 bloc->add(PosRefundChangeQuantityEvent{.index = index, .quantity = quantity});
             },
         .max = QString::fromStdString(line.nums.toJson()),
         .min = core_module::QuantityElement(0, false),
         .enable = !sold});
    controls.stepper->setFixedSize(140, 26);  // its field 40 wide between the two steps
    controls.stepper->setAccessibleName(name);
    first->addWidget(controls.stepper);
    info->addLayout(first);
    info->addWidget(new core_module::TextView(QString::fromStdString(line.goodSpecificsInfo.value_or("")),
                                              R::style().bodySmall.withColor(R::color().grey200)));
    auto* third = new QHBoxLayout;
    const QString price =
        core_module::leftToRightRun(currencyText(line.finalPriceIncludingTax) + QLatin1Char('/') +
                                    QString::fromStdString(line.multiUnitName.value_or("")));
    third->addWidget(new core_module::TextView(price, R::style().bodyMedium.withColor(theme)));
    // The quantity sold, as the counterpart of the refund quantity in the stepper: a sale of 3
    // reads x3 even when 1 goes back.
    third->addWidget(new core_module::TextView(
        QStringLiteral("x") + QString::fromStdString(line.nums.toJson()), R::style().bodyMedium));
    third->addStretch(1);
    // The box is added with or without a link, so the right end of the row keeps its width and the
    // lines stay aligned.
    auto* linkBox = new QWidget;
    linkBox->setFixedWidth(100);
    auto* linkRow = new QHBoxLayout(linkBox);
    linkRow->setContentsMargins(0, 0, 0, 0);
    linkRow->addStretch(1);
    if (sold) {
        // The link passes the position alone; editLineSerials reads the line from the state at the
        // moment of the tap.
        controls.editLink = core_module::namedTapArea(
            new core_module::TextView(s.edit_quantity(), R::style().bodyMedium.bold().withColor(theme)),
            s.edit_quantity() + QLatin1Char(' ') + name, [this, index] { editLineSerials(index); });
        controls.editLink->setMinimumHeight(core_module::kMinTouchTarget);
        linkRow->addWidget(controls.editLink);
    }
    third->addWidget(linkBox);
    info->addLayout(third);
    main->addLayout(info, 1);
    outer->addLayout(main);
    // No widget comes back for a line without items to show, and the cell then ends with its main
    // row.
    if (auto* items = buildBundledItems(line, state)) outer->addWidget(items);
    // Stored once the controls are filled in, since lines_ takes a copy: a pointer set after this
    // would not reach the lookups.
    lines_.push_back(controls);
    return cell;
}

QWidget* PosRefundEditPage::buildBundledItems(const OrderDetailInfoList& line,
                                              const PosRefundEditState& state) {
    const auto* items = refundEditShownItems(line);
    if (!items) return nullptr;
    auto* card = refundEditCard(QStringLiteral("refundEditBundle"), QStringLiteral("white"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(8, 8, 8, 8);
    // Decides the heading above the items: the add-on amount, the gift caption, or none for a
    // bundle.
    const int64_t kind = line.promotionActType.value_or(0);
    if (kind == order_code::kAddOnLine)
        column->addWidget(new PromotionAddCartGetMoneyCell(refundEditAddOnAmount(*items)));
    if (kind == order_code::kGiftLine) column->addWidget(new PromotionGiftGetFreeCell);
    auto* bloc = bloc_.get();
    // Each cell gets the choices made so far along with the item's sold numbers. Selecting opens
    // the selector, which answers with a whole new selection, while removing sends a single
    // number.
    for (const auto& item : *items)
        column->addWidget(new RefundBundleGoodsInfoCell(
            {.item = item,
             .subSerialMap = state.subSerialMap,
             .promotionActType = kind,
             .onSelect = [this](const PromotionBundledItem& chosen) { onSerialSelect(chosen); },
             .onRemove =
                 [bloc](int64_t itemId, const std::string& serial) {
                     bloc->add(PosRefundRemoveSubSerialEvent{.itemId = itemId, .serial = serial});
                 }}));
    return card;
}

QWidget* PosRefundEditPage::buildBottomBar(const PosRefundEditState& state) {
    const auto s = pos_module::PosTexts::current();
    auto* bar = refundEditCard(QStringLiteral("refundEditBottom"), QStringLiteral("white"), 0);
    auto* column = new QVBoxLayout(bar);
    column->setContentsMargins(16, 8, 16, 12);
    column->addWidget(labelValueRow(s.total_refund_qty(), QString::fromStdString(state.totalRefundQty)));
    // The row depends on the coupon of the order and not on the share being refunded: an order
    // with a coupon shows it even when the refunded share is 0. Comparing as decimals makes 0 and
    // 0.00 equal, which a comparison of texts would not.
    const auto coupon =
        state.orderDetail && state.orderDetail->form ? state.orderDetail->form->couponAmount : std::nullopt;
    if (core_module::compare(core_module::parseDecimalOrZero(coupon.value_or("0")), core_module::Decimal{}) !=
        0)
        column->addWidget(labelValueRow(s.coupon_refund_amount(), currencyText(state.couponRefundAmount)));
    column->addWidget(labelValueRow(s.total_refund_amount(), currencyText(state.totalRefundAmount), true,
                                    kRefundEditHighlight));
    // The points are worked out over the full list, with unticked lines at 0, just as submit hands
    // the order to the payment. With the ticked lines alone, the split would rest on a different
    // set of lines than the payment gets.
    if (state.orderDetail)
        if (const auto split =
                refundPointsSplit(PosRefundEditBloc::withEveryLine(*state.orderDetail, state.oldOrderDetail)))
            for (const auto& row : refundPointsTotals(*split))
                column->addWidget(labelValueRow(row.label, row.value));
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    auto* cancelBox = refundEditCard(QStringLiteral("refundEditCancel"), QStringLiteral("white"));
    // Appended to the sheet the card already has, because setStyleSheet replaces the whole text
    // and the background would be lost.
    cancelBox->setStyleSheet(cancelBox->styleSheet() +
                             QStringLiteral(" #refundEditCancel { border: 1px solid #E4E7EC; }"));
    auto* cancelRow = new QHBoxLayout(cancelBox);
    auto* cancelText = new core_module::TextView(s.cancel_t(), R::style().bodyMedium.bold());
    cancelText->setAlignment(Qt::AlignCenter);
    cancelRow->addWidget(cancelText);
    // Leaves the page without an event to the bloc, so the edits end with it.
    cancel_ = core_module::namedTapArea(cancelBox, s.cancel_t(), [this] { params_.close(); });
    cancel_->setFixedHeight(46);
    const QColor theme = R::colorThemeExtension().colors->theme;
    auto* submitBox = refundEditCard(QStringLiteral("refundEditSubmit"), theme.name());
    auto* submitRow = new QHBoxLayout(submitBox);
    auto* submitText =
        new core_module::TextView(s.submit_t(), R::style().bodyMedium.bold().withColor(Qt::white));
    submitText->setAlignment(Qt::AlignCenter);
    submitRow->addWidget(submitText);
    submit_ = core_module::namedTapArea(submitBox, s.submit_t(), [this] { submit(); });
    submit_->setFixedHeight(46);
    buttons->addWidget(cancel_, 1);
    buttons->addWidget(submit_, 1);
    column->addLayout(buttons);
    return bar;
}

void PosRefundEditPage::submit() {
    // Acts on whichever widget of the application has the focus, so submit need not know which
    // stepper is being edited.
    if (auto* focused = QApplication::focusWidget()) focused->clearFocus();
    // the stepper being typed in reports its quantity on losing the focus first
    QPointer<PosRefundEditPage> self(this);
    // With 2 typed and submit tapped at once, the quantity event goes out first and the bloc's
    // snapshot holds 2. Sent directly, the submit could still find the old quantity. The page is
    // the timer's context, so a page closed in the meantime sends nothing.
    QTimer::singleShot(kRefundEditFocusWait, this, [self] {
        if (self) self->bloc_->add(PosRefundEditSubmit{});
    });
}

QCoro::Task<> PosRefundEditPage::onDateTime() {
    QPointer<PosRefundEditPage> self(this);
    const QDate current = toQDateTime(bloc_->state().time).date();
    // The picker's range: the first day follows from the session's financial start and may be
    // absent, which leaves the range open at that end; the last day follows from the device's
    // current date.
    const auto firstDay = CashierCartActions::firstSelectableDay(sessionFinancialStart());
    const QDate lastDay = CashierCartActions::lastSelectableDay(QDate::currentDate());
    // A local copy, because the page and its params_ may be destroyed while the picker is open,
    // and a running callback must not lose its function object.
    const auto pickDate = params_.pickDate;
    auto picking = pickDate(current, firstDay, lastDay);
    const auto picked = co_await std::move(picking);
    // The page is tested first, since bloc_ may be read only while it exists. A picker left
    // without a choice changes nothing.
    if (!self || !picked || self->bloc_->isClosed()) co_return;
    // The state is read again after the wait, and just the day is exchanged: 5 March 09:30 with 1
    // March picked becomes 1 March 09:30.
    const QDateTime shown = toQDateTime(self->bloc_->state().time);
    self->bloc_->add(PosRefundChangeOrderDateEvent{fromQDateTime(QDateTime(*picked, shown.time()))});
}

void PosRefundEditPage::editLineSerials(int index) {
    const auto& detail = bloc_->state().orderDetail;
    // The tap may come from a cell built for an earlier list, so the position is checked against
    // the current one.
    if (!detail || !detail->infoList || index < 0 || std::size_t(index) >= detail->infoList->size()) return;
    const auto lineId = (*detail->infoList)[std::size_t(index)].id;
    RefundSerialSelectorRouteArgs args;
    if (lineId)
        if (const auto stored = bloc_->lineSerials().find(*lineId); stored != bloc_->lineSerials().end())
            args.serial = stored->second;  // copies: the selector's ticks stay there until confirmed
    // The callback holds the bloc with its lifetime token and not the cell, which a render may
    // have replaced by the time the selector answers. An answer after the bloc is gone is dropped.
    auto* bloc = bloc_.get();
    const auto alive = bloc->lifetime();
    const int64_t id = lineId.value_or(0);
    // The whole list is handed on, unticked numbers included, because onSelectSerial updates the
    // stored ticks from it and counts the quantity.
    args.onConfirm = [bloc, alive, id](std::vector<RefundSerial> serials) {
        if (alive) bloc->add(PosRefundSelectSerialEvent{.serials = std::move(serials), .lineId = id});
    };
    params_.push(core_module::argsRoute(kRefundSerialSelectorRouteName, std::move(args)));
}

void PosRefundEditPage::onSerialSelect(const PromotionBundledItem& item) {
    const auto& chosenMap = bloc_->state().subSerialMap;
    const auto chosen = chosenMap.find(item.id);
    RefundSerialSelectorRouteArgs args;
    std::vector<RefundSerial> serials;
    // The selector's list is put together at each opening from the item's sold numbers, ticked
    // where subSerialMap holds them: sold A, B, C with B chosen shows three numbers and one tick.
    // An item without a selection opens with none ticked.
    for (const auto& number : item.serial.value_or(std::vector<std::string>{})) {
        const bool ticked =
            chosen != chosenMap.end() &&
            std::find(chosen->second.begin(), chosen->second.end(), number) != chosen->second.end();
        serials.push_back({.serialNo = number, .specification = std::nullopt, .isSelected = ticked});
    }
    args.serial = std::move(serials);
    auto* bloc = bloc_.get();
    const auto alive = bloc->lifetime();
    const int64_t itemId = item.id;
    // Unlike a line's answer, this one is reduced to the ticked numbers, because subSerialMap
    // keeps chosen numbers without a tick of their own. With nothing ticked an empty list goes out
    // and clears the selection.
    args.onConfirm = [bloc, alive, itemId](std::vector<RefundSerial> returned) {
        std::vector<std::string> ticked;
        for (const auto& serial : returned)
            if (serial.isSelected) ticked.push_back(serial.serialNo);
        if (alive) bloc->add(PosRefundModifySubSerialEvent{.itemId = itemId, .serials = std::move(ticked)});
    };
    params_.push(core_module::argsRoute(kRefundSerialSelectorRouteName, std::move(args)));
}

// Ties the route's name to the builder above, which expects the route to bring
// PosRefundEditRouteArgs.
core_module::RouteDeclaration posRefundEditRouteDeclaration() {
    return {.name = QStringLiteral("PosRefundEditRoute"), .builder = &buildPosRefundEditRoutePage};
}

}  // namespace pos_module
