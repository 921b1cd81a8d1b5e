/*
 * Lists the carts of the bloc's state as a scrolling column of cards and throws the cards away and
 * rebuilds them at each new state. Search text and confirmed deletions go to the bloc as events,
 * and the changed list comes back through its state stream. Resuming a cart takes another path: it
 * switches the cart in the manager directly and rearranges the navigator's stack. The confirmation
 * dialogs are coroutines that can outlast the page, so they hold a weak pointer to a member of the
 * page and test it before touching the bloc.
 */
#include "pos_module/src/screen/suspend_order/suspend_order_page.h"

#include "core_base/src/base/app_log.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/box_style.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/pavu_confirm_dialog.h"
#include "core_module/src/ui/input/pavu_search_bar.h"
#include "core_module/src/ui/widget/state_views.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/helper/utils/display_text.h"
#include "pos_module/src/helper/utils/local_date_time_qt.h"
#include "pos_module/src/manager/cart_data_manager.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pos_module {

namespace {

using data_module::CartAggregate;

// Object name shared by buildCard, which sets it, and deleteButtonOf, which searches for it.
constexpr const char* kSuspendOrderDeleteName = "suspendOrderDelete";

// Passes no manager or cart bloc, so the page made for the route takes its CartDataManager from
// DI.
QWidget* buildSuspendOrderRoutePage(const core_module::PageRouteInfo&) {
    return new SuspendOrderPage;
}

// A red trash icon and text on the given ground.
QWidget* suspendOrderDeleteButton(const QString& text, const QColor& ground, std::function<void()> onTap) {
    const QColor red = core_module::R::color().deleteRed;
    auto* content = new QWidget;
    auto* row = core_module::rowLayout(content, {}, 4);
    row->addWidget(new core_module::AssetImage(QStringLiteral("images/trash.svg"), QSizeF(16, 16), red));
    row->addWidget(new core_module::TextView(text, core_module::R::style().bodyMedium.withColor(red)));
    auto* button = new core_module::TWElevatedButton(
        content, {.onTap = std::move(onTap), .padding = QMargins(10, 4, 10, 4), .color = ground});
    // The visible text sits in a child widget, so the button is given the same text as its own
    // accessible name.
    button->setAccessibleName(text);
    return button;
}

// The label with ":" at the left, the value at the right.
QHBoxLayout* suspendOrderLabelRow(const QString& label, const QString& value) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(new core_module::TextView(
        label + QLatin1Char(':'),
        core_module::R::style().bodyMedium.withColor(core_module::R::color().text2)));
    auto* text = new core_module::TextView(value, core_module::R::style().bodyMedium);
    text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The stretch hands the value all the width the label leaves, which is what puts right-aligned
    // text at the card's edge.
    row->addWidget(text, 1);
    return row;
}

// Lists a cart's items in cart order on a grey box, one row each: the name, cut to two lines, then
// the quantity, so that a quantity with the text 2 reads x2.
QWidget* suspendOrderLines(const CartAggregate& cart) {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("suspendOrderLines"));
    box->setAttribute(Qt::WA_StyledBackground);
    // The selector names this one object, so the background and the rounded corners do not spread
    // to the child widgets.
    box->setStyleSheet(QStringLiteral("#suspendOrderLines { background: #F6F6F6; border-radius: 8px; }"));
    auto* column = core_module::columnLayout(box, {10, 8, 10, 8}, 6);
    for (const auto& line : cart.items) {
        auto* row = new QHBoxLayout;
        auto* name =
            new core_module::TextView(QString::fromStdString(line.name), core_module::R::style().bodyMedium);
        name->setMaxLines(2);
        row->addWidget(name, 1);
        row->addWidget(
            new core_module::TextView(QStringLiteral("x") + QString::fromStdString(line.quantity.toJson()),
                                      core_module::R::style().bodyMedium));
        column->addLayout(row);
    }
    return box;
}

// Asks a yes or no question and answers true only for an explicit yes. The message is taken by
// value because a reference could dangle while the coroutine is suspended.
QCoro::Task<bool> suspendOrderAsk(QString message) {
    const auto s = pos_module::PosTexts::current();
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setSpacing(12);
    column->addWidget(new core_module::AssetImage(QStringLiteral("images/warning.svg"), QSizeF(48, 48)), 0,
                      Qt::AlignHCenter);
    auto* text = new core_module::TextView(message, core_module::R::style().bodyMedium);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    const core_module::PavuConfirmDialog dialog{
        .title = s.information_t(), .content = message, .contentWidget = content};
    const auto answer = co_await dialog.show();
    // A dialog that closes without an answer counts as a no, so nothing is deleted by dismissing
    // it.
    co_return answer.value_or(false);
}

}  // namespace

// Builds the app bar, the search bar and the empty list first, then draws the state and
// subscribes. render inserts into column_, so column_ must exist before either of the last two
// steps.
SuspendOrderPage::SuspendOrderPage(std::shared_ptr<CartDataManager> carts,
                                   std::shared_ptr<CartListBloc> cartList, QWidget* parent)
    : QWidget(parent), carts_(carts ? std::move(carts) : core_module::DI::get<CartDataManager>()) {
    const auto s = pos_module::PosTexts::current();
    setObjectName(QStringLiteral("SuspendOrderPage"));
    // A QWidget subclass does not paint a style sheet background by itself; this attribute makes
    // it do so.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#SuspendOrderPage { background: #F6F6F6; }"));
    // Uses carts_ after its fallback to DI, so the bloc and resume work on the same manager.
    bloc_ = std::make_unique<SuspendOrderBloc>(carts_, std::move(cartList));

    auto* layout = core_module::columnLayout(this, {}, 0);
    // The tap handler cannot await, so it starts the coroutine and drops the handle; the question
    // runs on to its end without it.
    deleteAll_ = suspendOrderDeleteButton(s.delete_all(), core_module::R::color().tipsBackgroundRed, [this] {
        auto asking = confirmDeleteAll();
        (void)asking;
    });
    layout->addWidget(new core_module::PavuPosAppbar(
        {.title = s.suspended_orders(), .actions = QList<QWidget*>{deleteAll_}}, this));

    searchBar_ = core_module::PavuSearchBar::listHead(
        s.order_search_hint2(),
        [this](const QString& text) { bloc_->add(SuspendOrderSearchEvent{text.toStdString()}); }, this);
    layout->addWidget(searchBar_);

    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("suspendOrderList"));
    content->setStyleSheet(QStringLiteral("#suspendOrderList { background: #F6F6F6; }"));
    column_ = core_module::columnLayout(content, {12, 0, 12, 12}, 8);
    // Takes up the spare height below the cards and keeps them at the top. render inserts in front
    // of it, so it stays the last item.
    column_->addStretch(1);
    scroll->setWidget(content);
    layout->addWidget(scroll, 1);

    // Draws what the bloc already holds, so that the page has content before the stream delivers
    // anything.
    render(bloc_->state());
    states_ = bloc_->stream().listen([this](const SuspendOrderState& state) { render(state); });
}

SuspendOrderPage::~SuspendOrderPage() {
    *alive_ = false;
    // Cancelled before the bloc is closed, so no state can reach render while the page is being
    // taken down.
    states_.cancel();
    bloc_->close();
}

// The search goes down through nested children, which it must, since a card is the gesture
// detector around the white box. A null card gives null.
QWidget* SuspendOrderPage::deleteButtonOf(QWidget* card) {
    return card ? card->findChild<QWidget*>(QString::fromLatin1(kSuspendOrderDeleteName)) : nullptr;
}

// Replaces the whole list rather than comparing old and new carts. Afterwards either empty_ is set
// and cards_ is empty, or empty_ is null and cards_ holds one widget for each cart.
void SuspendOrderPage::render(const SuspendOrderState& state) {
    for (auto* card : cards_) {
        column_->removeWidget(card);
        // The deletion waits for the event loop, so a card is not destroyed in the middle of its
        // own tap handler when that handler led to this state. Pointers taken earlier from cards()
        // must not be kept across a render.
        card->deleteLater();
    }
    cards_.clear();
    if (empty_) {
        column_->removeWidget(empty_);
        empty_->deleteLater();
        empty_ = nullptr;
    }
    if (state.carts.empty()) {
        empty_ =
            new core_module::ListEmptyView({.text = pos_module::PosTexts::current().nothing_to_see_here()});
        column_->insertWidget(0, empty_);
        return;
    }
    // Counts the insert position from the top: three carts go to 0, 1 and 2, and the stretch moves
    // to 3.
    int at = 0;
    for (const auto& cart : state.carts) {
        auto* card = buildCard(cart);
        column_->insertWidget(at++, card);
        cards_.push_back(card);
    }
}

// Returns the gesture detector that wraps the white card, and that detector is what cards_ holds.
// The cart is copied into both tap handlers, because the state it came from may be replaced before
// a tap.
QWidget* SuspendOrderPage::buildCard(const CartAggregate& cart) {
    const auto s = pos_module::PosTexts::current();
    auto* card = new QWidget;
    core_module::styleWhiteCard(*card, QStringLiteral("suspendOrderCard"), 8);
    auto* column = core_module::columnLayout(card, {12, 10, 12, 12}, 6);

    auto* head = new QHBoxLayout;
    auto* remove = suspendOrderDeleteButton(s.delete_(), Qt::white, [this, cart] {
        auto asking = confirmDelete(cart);
        (void)asking;
    });
    // Each card's button has this same name, so a search has to start from one card, not from the
    // page.
    remove->setObjectName(QString::fromLatin1(kSuspendOrderDeleteName));
    head->addWidget(remove);
    head->addStretch(1);
    // A cart without a member gets no chip, and the delete button then stands alone in the head
    // row.
    if (cart.member) {
        auto* chip = new core_module::TextView(QString::fromStdString(cart.member->name),
                                               core_module::R::style().bodyMedium);
        chip->setObjectName(QStringLiteral("suspendOrderCustomer"));
        chip->setMaxLines(2);
        chip->setMaximumWidth(120);
        chip->setAttribute(Qt::WA_StyledBackground);
        chip->setStyleSheet(
            QStringLiteral("#suspendOrderCustomer { background: #F2F4F7; border-radius: 4px; }"));
        chip->setContentsMargins(6, 2, 6, 2);
        head->addWidget(chip);
    }
    column->addLayout(head);
    // The order number shown is the cart's id, the same value resume hands to the manager.
    column->addLayout(suspendOrderLabelRow(s.order_no2(), QString::number(cart.id)));
    column->addLayout(suspendOrderLabelRow(s.total_t(), core_module::formatCurrency(cart.totalAmount())));
    column->addLayout(suspendOrderLabelRow(
        s.suspend_time(), formatDateWith(toQDateTime(cart.dateTime), QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
    // A cart without items leaves the grey box out instead of showing it blank.
    if (!cart.items.empty()) column->addWidget(suspendOrderLines(cart));

    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setChild(card);
    tap->setAccessibleName(s.order_no2() + QLatin1Char(' ') + QString::number(cart.id));
    tap->setProperty("accessibleRole", QStringLiteral("button"));
    tap->setOnTap([this, cart] { resume(cart); });
    return tap;
}

// Switches the cart first, so it is already current when the cart list is built, and it stays
// switched even if no navigator is registered. Once the page is popped only local variables are
// used, as the page may be gone.
void SuspendOrderPage::resume(const CartAggregate& cart) {
    carts_->switchCart(cart.id);
    auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    const core_module::PageRouteInfo cartList(QStringLiteral("PosCartListRoute"));
    const auto& stack = navigator->router().stack();
    // Looks at the page right beneath the top one. With goods list and this page on the stack,
    // size is 2 and index 0 is the goods list, so replacing the top gives goods list, cart list.
    // The size test keeps the index in range.
    if (stack.size() >= 2 && stack[stack.size() - 2]->settings().name == QStringLiteral("GoodsListRoute")) {
        auto opening = navigator->popAndPush(cartList);
        (void)opening;  // the cart list lives on by itself
        return;
    }
    const core_module::PageRouteInfo goodsList(QStringLiteral("GoodsListRoute"));
    // The pop and the two pushes below are logged as one navigation.
    core_module::app_log::info(QStringLiteral("popAndPushAll [") + goodsList.toString() +
                                   QStringLiteral(", ") + cartList.toString() +
                                   QStringLiteral("], useRootNav = false"),
                               QStringLiteral("navigator"));
    auto* current = navigator->currentStackRouter();
    // The nested router in use is preferred; the root router serves when there is none.
    core_module::StackRouter& router = current ? *current : navigator->router();
    router.pop();
    // The goods list goes in first so that it lies under the cart list: a stack of A and this page
    // becomes A, goods list, cart list, and going back from the cart list reaches the goods.
    auto openingGoods = router.push(goodsList);
    (void)openingGoods;
    auto openingCart = router.push(cartList);
    (void)openingCart;
}

// Owns its copy of the cart, since the card that was tapped may be rebuilt and deleted while the
// dialog is open.
QCoro::Task<> SuspendOrderPage::confirmDelete(CartAggregate cart) {
    const std::weak_ptr<bool> alive = alive_;
    auto asking = suspendOrderAsk(pos_module::PosTexts::current().confirm_delete_cart());
    const bool confirmed = co_await std::move(asking);
    // The page may have been destroyed during the wait. The weak pointer is a local of the
    // coroutine, so it can be tested without touching the page, and it must be tested before bloc_
    // is used.
    if (!confirmed || !alive.lock()) co_return;
    bloc_->add(SuspendOrderDeleteEvent{std::move(cart)});
}

QCoro::Task<> SuspendOrderPage::confirmDeleteAll() {
    const std::weak_ptr<bool> alive = alive_;
    auto asking = suspendOrderAsk(pos_module::PosTexts::current().confirm_delete_all_cart());
    const bool confirmed = co_await std::move(asking);
    if (!confirmed || !alive.lock()) co_return;
    // The event names no carts, so the choice of what to delete is left to the bloc.
    bloc_->add(SuspendOrderDeleteAllEvent{});
}

core_module::RouteDeclaration suspendOrderRouteDeclaration() {
    return {.name = QStringLiteral("SuspendOrderRoute"), .builder = &buildSuspendOrderRoutePage};
}

}  // namespace pos_module
