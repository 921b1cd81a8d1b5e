/*
 * Shows the chosen order from the cubit's state, and render picks one of two ways to do it. A
 * newly loaded order, or a switch to or from the empty page, builds the whole content again; any
 * other state just updates the date, type, line quantities, totals and refund button in place.
 * Free functions work out the totals, the actions and the date row's visibility from the order,
 * the state and the permissions, without touching widgets. Taps go out through the callbacks in
 * Params, while a changed refund type goes straight to the cubit and returns as a new state.
 */
#include "pos_module/src/screen/refund/view/refund_panel.h"

#include "config_module/src/config.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/toast.h"
#include "data_module/src/entity/order_detail_form_entity.h"
#include "data_module/src/entity/pos_desk_tab.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/helper/utils/display_text.h"
#include "pos_module/src/helper/utils/is_zero_price.h"
#include "pos_module/src/helper/utils/local_date_time_qt.h"
#include "pos_module/src/screen/refund/refund_cubit.h"
#include "pos_module/src/screen/refund/refund_order_classes.h"
#include "pos_module/src/screen/refund/refund_points_split.h"
#include "pos_module/src/screen/refund/refund_type_view.h"
#include "pos_module/src/ui/cell/order_info_cell.h"
#include "service_module/src/user/user_open_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pos_module {

namespace {

constexpr QRgb kRefundPanelBannerText = 0xFFD12531u;
constexpr QRgb kRefundPanelBannerFill = 0xFFFAE8E6u;
constexpr int kRefundPanelBannerHeight = 46;

// Adds the quantities as decimal texts, so no floating-point rounding gets in. An order without
// lines gives "0".
std::string refundPanelReturnedQuantity(const data_module::OrderDetailEntity& order) {
    std::string sum = "0";
    if (order.infoList)
        for (const auto& line : *order.infoList) sum = addDecimalTexts(sum, line.returnNums.toJson());
    return sum;
}

// A missing form and a missing amount both count as "0", that is, as no coupon.
bool refundPanelHasCoupon(const data_module::OrderDetailEntity& order) {
    return !isZeroPrice(order.form ? order.form->couponAmount.value_or("0") : std::string("0"));
}

// The panel's buttons all ignore a second tap within 150 ms.
QWidget* refundPanelTextButton(const QString& text, const QString& icon, bool outlined,
                               std::function<void()> onTap, std::optional<QColor> color = std::nullopt) {
    return paneButton({.text = text, .icon = icon, .filled = !outlined, .throttle = true, .color = color},
                      std::move(onTap));
}

}  // namespace

RefundPanelPermissions RefundPanelPermissions::ofSignedInUser() {
    // The result is a snapshot: the panel keeps the copy it was given in Params, so permissions
    // changed later do not reach it. Without the service each flag stays at its default, false.
    const auto users = core_module::DI::tryGet<service_module::UserOpenService>();
    if (!users) return {};
    const auto p = users->permission();
    return {.refund = p.posRefundRefund,
            .orderDate = p.posRefundOrderdate,
            .creditCancel = p.posOrderCancel,
            .creditPayBalance = p.posOrderPartpay,
            .presaleCancel = p.posPresaleCancelOrder,
            .presalePayBalance = p.posPresalePayBalance};
}

std::vector<RefundPanelTotal> refundPanelTotals(const data_module::OrderDetailEntity& order,
                                                const RefundState& state) {
    const auto s = pos_module::PosTexts::current();
    // Picks the source of the figures. For a refunded order the quantity is summed from its lines
    // and the amounts come from its form; otherwise all three are what the state holds for the
    // refund being put together.
    const bool own = !isNotYetRefundedOrder(order);
    const std::string quantity = own ? refundPanelReturnedQuantity(order) : state.totalRefundQty;
    const std::string coupon =
        own ? (order.form ? order.form->couponAmount.value_or("0") : "0") : state.couponRefundAmount;
    const std::string amount =
        own ? (order.form ? order.form->actualRefundAmount.value_or("0") : "0") : state.totalRefundAmount;
    const QString quantityText = QString::fromStdString(quantity);
    // This layout replaces the usual rows altogether, so neither coupon nor points appear in it.
    // It reads order.form without a check and so relies on usesRefundBalanceLayout being true just
    // for orders that have a form.
    if (usesRefundBalanceLayout(order)) {
        const bool credit = !isPresaleOrderWithBalance(order);
        return {{s.total_refund_qty(), quantityText},
                {credit ? s.amount_paid() : s.deposit_paid(),
                 core_module::formatCurrency(order.form->paidDepositAmount)},
                {s.balance_due(), core_module::formatCurrency(order.form->balanceDueAmount)}};
    }
    std::vector<RefundPanelTotal> totals{{s.total_refund_qty(), quantityText}};
    // The test looks at the order's own coupon, not at the share being refunded, so the row does
    // not come and go while quantities change.
    if (refundPanelHasCoupon(order))
        totals.push_back(
            {s.coupon_refund_amount(), core_module::formatCurrency(QString::fromStdString(coupon))});
    totals.push_back(
        {s.total_refund_amount(), core_module::formatCurrency(QString::fromStdString(amount)), true});
    if (own) return totals;
    // part of the total goes back as the points it was paid with: the rest is what is paid back
    const auto split = refundPointsSplit(RefundCubit::refundCopy(
        order, state.refundQuantityMap, state.totalSerialMap, state.promotionSerialMap));
    if (split)
        for (auto& row : refundPointsTotals(*split)) totals.push_back(std::move(row));
    return totals;
}

// The cases exclude each other and are tried in order: presale with balance, credit with balance,
// then the rest. An order with an open balance therefore never offers a refund. For example, a
// presale order whose user holds just presalePayBalance yields payBalance alone.
RefundPanelActions refundPanelActions(const data_module::OrderDetailEntity& order,
                                      const RefundPanelPermissions& permissions) {
    if (isPresaleOrderWithBalance(order))
        return {.cancel = permissions.presaleCancel, .payBalance = permissions.presalePayBalance};
    if (isCreditOrderWithBalance(order))
        return {.cancel = permissions.creditCancel, .payBalance = permissions.creditPayBalance};
    return {.refund = isNotYetRefundedOrder(order) && permissions.refund};
}

bool refundPanelShowsDateRow(const data_module::OrderDetailEntity& order,
                             const RefundPanelPermissions& permissions) {
    return permissions.orderDate && isNotYetRefundedOrder(order);
}

// content_ is still null here, so the first render builds the content whether or not an order is
// chosen.
RefundPanel::RefundPanel(Params params, QWidget* parent) : QWidget(parent), params_(std::move(params)) {
    setObjectName(QStringLiteral("refundPanel"));
    setFixedWidth(kWidth);
    root_ = new QVBoxLayout(this);
    root_->setContentsMargins(0, 0, 0, 0);
    render(params_.cubit->state());
    states_ = params_.cubit->stream().listen([this](const RefundState& next) { render(next); });
}

// Cancelled first because the callback calls render on a bare this.
RefundPanel::~RefundPanel() {
    states_.cancel();
}

QString RefundPanel::dateText() const {
    return date_ ? date_->text() : QString();
}

// Matches the text as displayed, in the current language, and the first match wins. It runs the
// stored action and not the button, so the button's throttle plays no part.
bool RefundPanel::press(const QString& text) {
    for (const auto& [name, action] : buttons_)
        if (name == text) {
            action();
            return true;
        }
    return false;
}

void RefundPanel::render(const RefundState& state) {
    const bool empty = !state.orderDetail;
    // The load count, not the order id, marks a new build: loading the same order again moves it
    // from 3 to 4 and builds anew, while a changed quantity leaves it at 4 and updates in place.
    // It is ignored while no order is chosen, so the empty page is not made again for nothing.
    if (empty != shownEmpty_ || !content_ || (!empty && shownLoad_ != state.orderDetailLoadCount)) {
        rebuild(state);
        return;
    }
    if (empty) return;
    const auto& order = *state.orderDetail;
    // date_ and typeView_ are null when the order or the permissions leave their rows out. The
    // accessible name contains the date, so it has to change together with the visible text.
    if (date_) {
        const QString text =
            formatDateWith(toQDateTime(state.time), config_module::Config::symbol().dateTimeFormat);
        if (text != date_->text()) {
            date_->setText(text);
            dateRow_->setAccessibleName(pos_module::PosTexts::current().date() + QLatin1Char(' ') + text);
        }
    }
    if (typeView_) typeView_->setRefundType(state.refundType);
    updateLines(state);
    updateTotals(order, state);
    const bool pale = state.totalRefundQty.empty() || state.totalRefundQty == "0";
    // The button is made anew just when its paleness flips: going from "0" to "1" replaces it,
    // going from "1" to "2" does not. The focus is read before the loop because the old button is
    // deleted there. takeAt hands over the layout item without its widget, hence the two deletes.
    if (refundHolder_ && refundPale_ != pale) {
        const bool focused = refundButton_ && refundButton_->hasFocus();
        while (auto* item = refundHolder_->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        refundHolder_->addWidget(buildRefundButton(pale));
        if (focused) refundButton_->setFocus(Qt::OtherFocusReason);  // the keyboard stays on it
    }
}

namespace {

std::optional<int64_t> refundPanelShownId(const RefundState& state) {
    return state.orderDetail && state.orderDetail->form ? state.orderDetail->form->id : std::nullopt;
}

}  // namespace

// A chosen order is always loaded again, the panel built anew: the focus waits for that build.
void RefundPanel::arriveByKeyboard(int64_t orderId) {
    arrival_.expect(orderId, *this, std::nullopt, refundButton_);
}

void RefundPanel::rebuild(const RefundState& state) {
    // Deleting the content destroys its child widgets too, so the members pointing into it are
    // reset right here, before anything can use them. A new member that points at a widget inside
    // the content needs its reset in this list as well.
    delete content_;
    date_ = nullptr;
    dateRow_ = nullptr;
    typeView_ = nullptr;
    cells_.clear();
    totalValues_.clear();
    totals_.clear();
    refundHolder_ = nullptr;
    refundButton_ = nullptr;
    refundPale_.reset();
    buttons_.clear();
    // These two record what is being shown; render compares the next state with them to choose
    // between building and updating.
    shownEmpty_ = !state.orderDetail;
    shownLoad_ = state.orderDetailLoadCount;
    if (!state.orderDetail) {
        content_ = paneEmptyPage();
        root_->addWidget(content_);
        return;
    }
    QVBoxLayout* column = nullptr;
    content_ = paneBox(QStringLiteral("refundPanelBox"), column);
    buildOrder(column, *state.orderDetail, state);
    column->addWidget(buildActionCard(*state.orderDetail, state));
    root_->addWidget(content_);
    // Comes last, when the content is in the panel and refundButton_ is either the new button or
    // null for an order without one.
    arrival_.shown(*this, refundPanelShownId(state), refundButton_);
}

void RefundPanel::buildOrder(QVBoxLayout* column, const data_module::OrderDetailEntity& order,
                             const RefundState& state) {
    const auto s = pos_module::PosTexts::current();
    const auto& style = core_module::R::style();
    QVBoxLayout* lines = nullptr;
    auto* scroll = paneScroll(lines);
    scroll->setStyleSheet(
        QStringLiteral("QScrollBar:vertical { width: 6px; background: #EEEEEE; border-radius: 4px; }"
                       "QScrollBar::handle:vertical { background: #BBBBBB; border-radius: 3px; }"));

    // Decides on the banner and the type choice. The date row has its own test, which also asks
    // for a permission.
    const bool refundable = isRefundableOrder(order);
    if (refundable) {
        auto* banner =
            new core_module::TextView(s.select_the_products_to_refund(),
                                      style.bodyMedium.withColor(QColor::fromRgba(kRefundPanelBannerText)));
        banner->setObjectName(QStringLiteral("refundPanelBanner"));
        banner->setFixedHeight(kRefundPanelBannerHeight);
        banner->setAlignment(Qt::AlignCenter);
        banner->setAutoFillBackground(true);
        QPalette palette = banner->palette();
        palette.setColor(QPalette::Window, QColor::fromRgba(kRefundPanelBannerFill));
        banner->setPalette(palette);
        lines->addWidget(banner);
    }
    if (refundPanelShowsDateRow(order, params_.permissions)) {
        auto* detector = new zu_devora_zar::SingleGestureDetector;
        auto* row = new QWidget;
        auto* rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->addWidget(
            new core_module::AssetImage(QStringLiteral("images/calendar_blank.svg"), QSizeF(18, 18)));
        rowLayout->addWidget(new core_module::TextView(s.date() + QStringLiteral(":"), style.bodyMedium));
        rowLayout->addStretch(1);
        date_ = new core_module::TextView(
            formatDateWith(toQDateTime(state.time), config_module::Config::symbol().dateTimeFormat),
            style.bodyMedium);
        date_->setObjectName(QStringLiteral("refundDate"));
        rowLayout->addWidget(date_);
        rowLayout->addWidget(
            new core_module::AssetImage(QStringLiteral("images/arrow_down.svg"), QSizeF(14, 14)));
        detector->setChild(row);
        // The callback is looked up at the tap, so an unset one simply does nothing. The same
        // action is stored in buttons_ below for press.
        detector->setOnTap([this] {
            if (params_.onDate) params_.onDate();
        });
        // the row reads with its date: the search's own "Date" filter is on the same screen
        detector->setAccessibleName(s.date() + QLatin1Char(' ') + date_->text());
        detector->setMinimumHeight(core_module::kMinTouchTarget);
        dateRow_ = detector;
        buttons_.emplace_back(s.date(), [this] {
            if (params_.onDate) params_.onDate();
        });
        lines->addWidget(detector);
    }
    if (refundable) {
        // The handler holds the cubit itself and not the panel. The chosen type comes back with
        // the next state, where render sets it on the view.
        typeView_ = new RefundTypeView(
            {.onChanged = [cubit = params_.cubit](int64_t type) { cubit->changeRefundType(type); },
             .refundType = state.refundType});
        lines->addWidget(typeView_);
    }
    lines->addWidget(orderInfoCellHeader(s.refund_qty()));

    // Each line gets a cell, none is skipped, so cells_[i] belongs to infoList[i]. updateLines and
    // the index passed to onTapLine both depend on that.
    if (order.infoList)
        for (std::size_t i = 0; i < order.infoList->size(); ++i) {
            const auto& line = (*order.infoList)[i];
            auto* cell = new OrderInfoCell({.line = line, .tab = data_module::POSDeskTab::refund});
            cells_.push_back(cell);
            lines->addWidget(paneTappableLine(cell, line.goodsName, [this, index = int(i)] {
                if (params_.onTapLine) params_.onTapLine(index);
            }));
        }
    // The cells were made with just their line and tab. Status, quantities and selection are
    // filled in here by the same code that later updates use.
    updateLines(state);

    if (auto* note =
            paneNoteBox(QStringLiteral("refundPanelNote"), order.form ? order.form->data : std::nullopt))
        lines->addWidget(note);

    // totals_ and totalValues_ are filled together, row for row, so updateTotals can later write
    // new values by index without building the box again.
    totals_ = refundPanelTotals(order, state);
    lines->addWidget(paneTotalsBox(totals_, &totalValues_));
    lines->addStretch(1);
    column->addWidget(scroll, 1);
}

QWidget* RefundPanel::buildActionCard(const data_module::OrderDetailEntity& order, const RefundState& state) {
    const auto s = pos_module::PosTexts::current();
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("refundActionCard"));
    auto* column = core_module::columnLayout(card, {12, 8, 12, 12}, 8);
    // Turns a member of Params into an action that looks the callback up when pressed:
    // call(&Params::onPrint) runs params_.onPrint if it is set and does nothing otherwise.
    const auto call = [this](std::function<void()> Params::*member) {
        return [this, member] {
            if (params_.*member) (params_.*member)();
        };
    };
    auto* firstRow = new QHBoxLayout;
    // Puts a button in the row and stores the same action under its text, which keeps the button
    // and press in agreement. The button is returned because the Tab order below needs Details and
    // Print Receipt.
    const auto add = [&](QHBoxLayout* row, const QString& text, const QString& icon, bool outlined,
                         std::function<void()> Params::*member, std::optional<QColor> color = std::nullopt) {
        QWidget* button = refundPanelTextButton(text, icon, outlined, call(member), color);
        row->addWidget(button, 1);
        buttons_.emplace_back(text, call(member));
        return button;
    };
    QWidget* details =
        add(firstRow, s.details(), QStringLiteral("images/details.svg"), true, &Params::onDetails);
    QWidget* print =
        add(firstRow, s.print_receipt(), QStringLiteral("images/printer.svg"), true, &Params::onPrint);
    column->addLayout(firstRow);

    const auto actions = refundPanelActions(order, params_.permissions);
    if (actions.cancel || actions.payBalance) {
        auto* balanceRow = new QHBoxLayout;
        // Cancel looks different in the two cases: outlined in the default colour for a presale
        // order, filled with white passed as its colour for a credit order.
        const bool presale = isPresaleOrderWithBalance(order);
        if (actions.cancel)
            add(balanceRow, s.cancel_t(), QStringLiteral("images/xthin_bold.svg"), presale, &Params::onCancel,
                presale ? std::nullopt : std::optional<QColor>(Qt::white));
        if (actions.payBalance)
            add(balanceRow, s.pay_balance(), QStringLiteral("images/refund.svg"), false,
                &Params::onPayBalance);
        column->addLayout(balanceRow);
    } else if (actions.refund) {
        // read with its order: the navigation's "Refund" is on the same screen
        refundName_ = refundActionName(order.form ? order.form->number : std::nullopt);
        // the box stays while its button is made again pale or not: Tab's order holds to it
        auto* refundBox = new QWidget;
        // render swaps the button inside this holder, so the pointer is kept. refundName_ is set
        // above, before the button is built, because buildRefundButton gives it to each new
        // button.
        refundHolder_ = new QVBoxLayout(refundBox);
        refundHolder_->setContentsMargins(0, 0, 0, 0);
        const bool pale = state.totalRefundQty.empty() || state.totalRefundQty == "0";
        refundHolder_->addWidget(buildRefundButton(pale));
        column->addWidget(refundBox);
        paneMainActionFirst(*refundBox, {details, print});
        // Stored as a call to refundTapped and not tied to the button, so it still works after the
        // button has been replaced.
        buttons_.emplace_back(s.refund_t(), [this] { refundTapped(); });
    }
    return card;
}

QWidget* RefundPanel::buildRefundButton(bool pale) {
    // refundPale_ and refundButton_ are set together with the new button, so they always describe
    // the one on screen. Pale is just a colour: the button still takes taps, and refundTapped
    // answers them with a hint.
    refundPale_ = pale;
    const auto& colors = *core_module::R::colorThemeExtension().colors;
    QWidget* button = refundPanelTextButton(
        pos_module::PosTexts::current().refund_t(), {}, false, [this] { refundTapped(); },
        pale ? colors.theme7 : colors.theme);
    button->setAccessibleName(refundName_);
    refundButton_ = button;
    return button;
}

void RefundPanel::refundTapped() {
    // The quantity is read from the cubit at the moment of the tap, not taken from the button's
    // colour. An empty text counts as "0": both show the toast and leave onRefund uncalled.
    const auto quantity = params_.cubit->state().totalRefundQty;
    if (quantity.empty() || quantity == "0") {
        core_module::showToast(pos_module::PosTexts::current().select_the_products_to_refund());
        return;
    }
    if (params_.onRefund) params_.onRefund();
}

void RefundPanel::updateLines(const RefundState& state) {
    if (!state.orderDetail || !state.orderDetail->infoList) return;
    const auto& order = *state.orderDetail;
    // The cells come from the last build and the lines from the current state, so the loop stops
    // at the shorter of the two.
    for (std::size_t i = 0; i < cells_.size() && i < order.infoList->size(); ++i) {
        const auto& line = (*order.infoList)[i];
        const auto entry = line.id ? state.refundQuantityMap.find(*line.id) : state.refundQuantityMap.end();
        cells_[i]->update(
            {.line = line,
             .tab = data_module::POSDeskTab::refund,
             .refundStatus = order.form ? order.form->refundStatus : std::nullopt,
             .refundQuantity = entry == state.refundQuantityMap.end() ? std::string("0") : entry->second,
             .refundQuantities = state.refundQuantityMap,
             .selectedLineId = state.selectedGoodsId});
    }
}

void RefundPanel::updateTotals(const data_module::OrderDetailEntity& order, const RefundState& state) {
    auto next = refundPanelTotals(order, state);
    // Equal totals leave the labels untouched. Otherwise the new rows are kept for shownTotals,
    // and the value texts are rewritten along with their accessible names, which repeat the value
    // after the label.
    if (next == totals_) return;
    totals_ = std::move(next);
    for (std::size_t i = 0; i < totals_.size() && i < totalValues_.size(); ++i) {
        totalValues_[i]->setText(totals_[i].value);
        totalValues_[i]->setAccessibleName(totals_[i].label + QStringLiteral(" ") + totals_[i].value);
    }
}

}  // namespace pos_module
