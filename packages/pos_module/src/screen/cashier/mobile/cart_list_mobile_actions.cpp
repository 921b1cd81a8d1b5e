/*
 * Runs the narrow cart page's commands: each opens its dialog or page if it needs one, waits for
 * the answer, and then sends an event to the cart bloc or suspends the cart. Empty dialog
 * functions are filled with defaults when the object is built. The member, suspend, clear and edit
 * steps are free coroutines that take copies of the dialogs, so they can finish after this object
 * is destroyed. Date, salesperson and note are handed to the shared cart actions, promotion and
 * checkout to the cashier actions.
 */
#include "pos_module/src/screen/cashier/mobile/cart_list_mobile_actions.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/pavu_confirm_dialog.h"
#include "data_module/src/domain/value_object/sku_item.h"
#include "data_module/src/entity/employee_entity.h"
#include "data_module/src/entity/member_entity.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/manager/cart_data_manager.h"
#include "pos_module/src/screen/cashier/bloc/cart_list_bloc.h"
#include "pos_module/src/screen/cashier/line_editor/edit_sku_page.h"
#include "pos_module/src/screen/cashier/page/cashier_actions.h"
#include "pos_module/src/screen/member/list/member_list_page.h"

#include <QCoro/QCoroTimer>
#include <QVBoxLayout>

namespace pos_module {

namespace {

using core_module::DI;

// The bloc is looked up at the moment of sending; when none is registered, the event is dropped.
void cartMobileAdd(CartListEvent event) {
    if (const auto bloc = DI::tryGet<CartListBloc>()) bloc->add(std::move(event));
}

// The salesperson page answers the chosen employee, or nothing when the user went back.
QCoro::Task<std::optional<data_module::EmployeeEntity>> cartMobilePushSalesPerson() {
    const auto navigator = DI::tryGet<core_module::AppNavigator>();
    if (!navigator) co_return std::nullopt;
    auto pushing = navigator->push(core_module::PageRouteInfo(QStringLiteral("SelectSalesPersonRoute")));
    const auto result = co_await std::move(pushing);
    // Going back yields no employee, and a result of some other type is treated the same way.
    if (!result || !result->canConvert<data_module::EmployeeEntity>()) co_return std::nullopt;
    co_return result->value<data_module::EmployeeEntity>();
}

QCoro::Task<std::optional<data_module::MemberEntity>> cartMobileSelectMember() {
    // Single selection still answers with a list, so the first entry is the chosen member and an
    // empty list counts as no choice.
    SelectMembersParams params{.multiple = false, .selectedIds = std::nullopt, .supportOrder = true};
    auto choosing = selectMembers(params);
    const auto chosen = co_await std::move(choosing);
    if (!chosen || chosen->empty()) co_return std::nullopt;
    co_return chosen->front();
}

QCoro::Task<> cartMobileEditLine(data_module::SkuItem line,
                                 std::function<void(data_module::SkuItem)> onConfirmed) {
    auto opening = EditSkuPage::open({.skuItem = std::move(line), .onConfirmed = std::move(onConfirmed)});
    co_await std::move(opening);
}

// A confirmation's picture above its text.
QWidget* cartMobileTip(const QString& icon, const QString& text) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(new core_module::AssetImage(icon, QSizeF(50, 50)), 0, Qt::AlignHCenter);
    auto* content = new core_module::TextView(text, core_module::R::style().bodyMedium);
    content->setObjectName(QStringLiteral("content"));
    content->setAlignment(Qt::AlignCenter);
    column->addWidget(content);
    return box;
}

QCoro::Task<bool> cartMobileConfirmSuspend() {
    const auto navigator = DI::tryGet<core_module::AppNavigator>();
    // Without a navigator nobody can be asked, so the answer is no and the cart stays as it is.
    if (!navigator) co_return false;
    const auto s = pos_module::PosTexts::current();
    auto shown = navigator->showDialog(
        [s] {
            const core_module::PavuConfirmDialog dialog{
                .title = s.information_t(),
                .contentWidget = cartMobileTip(QStringLiteral("images/hand.svg"), s.suspend_order_tip())};
            return dialog.build();
        },
        QColor(Qt::transparent));  // the dialog dims the page itself
    const auto result = co_await std::move(shown);
    // Only a result that reads as true confirms; closing the dialog without an answer leaves the
    // cart alone.
    co_return result && result->toBool();
}

QCoro::Task<bool> cartMobileConfirmClear() {
    const auto s = pos_module::PosTexts::current();
    const core_module::PavuConfirmDialog dialog{
        .title = s.information_t(),
        .contentWidget = cartMobileTip(QStringLiteral("images/warning.svg"), s.clear_all_goods_tip()),
        .confirmText = s.clear_t()};
    auto shown = dialog.show();
    const auto result = co_await std::move(shown);
    // No answer counts as a refusal.
    co_return result.value_or(false);
}

void cartMobileClosePage() {
    if (const auto navigator = DI::tryGet<core_module::AppNavigator>()) navigator->pop();
}

// Fills only the empty entries, so a caller can replace one dialog and keep the rest.
// `dialogs.cart` gets just its salesperson default here; its other entries and `dialogs.cashier`
// pass through untouched.
CartListMobileActions::Dialogs cartMobileWithDefaults(CartListMobileActions::Dialogs dialogs) {
    if (!dialogs.cart.salesPerson) dialogs.cart.salesPerson = &cartMobilePushSalesPerson;
    if (!dialogs.selectMember) dialogs.selectMember = &cartMobileSelectMember;
    if (!dialogs.editLine) dialogs.editLine = &cartMobileEditLine;
    if (!dialogs.confirmSuspend) dialogs.confirmSuspend = &cartMobileConfirmSuspend;
    if (!dialogs.confirmClear) dialogs.confirmClear = &cartMobileConfirmClear;
    if (!dialogs.closePage) dialogs.closePage = &cartMobileClosePage;
    return dialogs;
}

// `dialogs` is taken by value: the coroutine's own copy can outlive the actions object while the
// member list is open.
QCoro::Task<> cartMobileCustomer(CartListMobileActions::Dialogs dialogs) {
    auto choosing = dialogs.selectMember();
    const auto member = co_await std::move(choosing);
    if (member) cartMobileAdd(CartListMemberEvent{*member});
}

// Confirm, wait, suspend, then close. `alive` is shared with the actions object, whose destructor
// sets it to false, so the flag can still be read after that object is gone. The cart is suspended
// even if the page closed during the wait; only closing the page depends on the flag.
QCoro::Task<> cartMobileSuspend(CartListMobileActions::Dialogs dialogs, std::shared_ptr<bool> alive) {
    auto asking = dialogs.confirmSuspend();
    const bool confirmed = co_await std::move(asking);
    if (!confirmed) co_return;
    auto waiting = QCoro::sleepFor(CartListMobileActions::kSuspendDelay);
    co_await std::move(waiting);
    if (const auto carts = DI::tryGet<CartDataManager>()) carts->suspendAndCreateCart();
    // closed meanwhile: the top page is some other page now
    if (*alive) dialogs.closePage();
}

QCoro::Task<> cartMobileClear(CartListMobileActions::Dialogs dialogs) {
    auto asking = dialogs.confirmClear();
    const bool confirmed = co_await std::move(asking);
    if (confirmed) cartMobileAdd(CartListClearAllSku{});
}

QCoro::Task<> cartMobileEdit(CartListMobileActions::Dialogs dialogs, int64_t index,
                             data_module::SkuItem line) {
    // The callback holds just the index and no pointer to the actions object. The index is the
    // line's position when the editor opened and is not looked up again on confirm.
    auto editing = dialogs.editLine(std::move(line), [index](data_module::SkuItem edited) {
        cartMobileAdd(CartListEditSkuItem{index, std::move(edited)});
    });
    co_await std::move(editing);
}

}  // namespace

// Member order matters: `dialogs_` is declared first, so its defaults are in place before
// `cartActions_` and `cashierActions_` are built from it.
CartListMobileActions::CartListMobileActions(Dialogs dialogs)
    : dialogs_(cartMobileWithDefaults(std::move(dialogs))),
      cartActions_(dialogs_.cart),
      cashierActions_(std::make_unique<CashierActions>(dialogs_.cashier)) {}

// Tells a suspension that is still waiting that its page is gone, so it does not pop another one.
CartListMobileActions::~CartListMobileActions() {
    *alive_ = false;
}

QCoro::Task<> CartListMobileActions::onTimeChanged() const {
    return cartActions_.onDateTime();
}

QCoro::Task<> CartListMobileActions::onAddSalesPerson() const {
    return cartActions_.onSalesPerson();
}

QCoro::Task<> CartListMobileActions::onAddCustomer() const {
    return cartMobileCustomer(dialogs_);
}

QCoro::Task<> CartListMobileActions::onAddNote() const {
    return cartActions_.onRemark();
}

QCoro::Task<> CartListMobileActions::onSuspend() const {
    return cartMobileSuspend(dialogs_, alive_);
}

QCoro::Task<> CartListMobileActions::onClearAll() const {
    return cartMobileClear(dialogs_);
}

void CartListMobileActions::onAddProduct() const {
    if (const auto navigator = DI::tryGet<core_module::AppNavigator>())
        navigator->popUntilRouteName(QStringLiteral("GoodsListRoute"));
}

void CartListMobileActions::onRemoveMember() const {
    cartMobileAdd(CartListRemoveMember{});
}

// No employee in the event means the salesperson is taken off.
void CartListMobileActions::onRemoveSalesPerson() const {
    cartMobileAdd(CartListSalesPersonEvent{std::nullopt});
}

// Removal is sent as an empty note, for which the layout hides the note chip.
void CartListMobileActions::onRemoveNote() const {
    cartMobileAdd(CartListAddNoteEvent{""});
}

QCoro::Task<> CartListMobileActions::onEditLine(int64_t index, data_module::SkuItem line) const {
    return cartMobileEdit(dialogs_, index, std::move(line));
}

void CartListMobileActions::onDeleteLine(int64_t index) const {
    cartMobileAdd(CartListDeleteSkuItem{index});
}

void CartListMobileActions::onLinePromotion(int64_t index, const data_module::SkuItem& line) const {
    cashierActions_->onAddSkuPromotion(index, line);
}

void CartListMobileActions::checkout() const {
    cashierActions_->onCheckout();
}

}  // namespace pos_module
