/*
 * Builds the narrow-screen version of the serial redemption, where numbers are picked on a
 * separate route instead of in a table. RedeemSerialPage owns the bloc, and
 * RedeemSerialMobileLayout borrows it by reference, turns taps into events and redraws from the
 * state stream. selectSerials sends the current choice to the select route and feeds the answer
 * back as a modify event. Since the layout depends on a bloc it does not own, it has to be
 * destroyed first.
 */
#include "pos_module/src/screen/redemption/redeem_serial_page.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/route_args.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/member/dialogs/select_member_dialog.h"
#include "pos_module/src/screen/redemption/redeem_common.h"
#include "pos_module/src/screen/redemption/redeem_customer_selector_view.h"
#include "pos_module/src/screen/redemption/redeem_serial_dialog.h"
#include "pos_module/src/screen/redemption/redemption_route_args.h"
#include "pos_module/src/ui/dialog/pos_dialog_frame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStringList>
#include <QVBoxLayout>

namespace pos_module {

RedeemSerialMobileLayout::RedeemSerialMobileLayout(RedeemSerialBloc& bloc, QWidget* parent)
    : QWidget(parent), bloc_(bloc) {
    setObjectName(QStringLiteral("RedeemSerialMobileLayout"));
    const auto s = pos_module::PosTexts::current();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new core_module::PavuAppBar({.title = s.serial_no()}));
    auto* body = core_module::columnLayout(nullptr, {16, 8, 16, 16}, 12);
    customer_ = new RedeemCustomerSelectorView([this] {
        // Guards against the layout being gone by the time a member is picked; `bloc_` is reached
        // through `self` for the same reason.
        QPointer<RedeemSerialMobileLayout> self(this);
        auto selecting =
            SelectMemberDialog::show(false, [self](const data_module::MemberEntity& member, bool) {
                if (self) self->bloc_.add(RedeemSerialUpdateCustomerEvent{member});
            });
        (void)selecting;
    });
    body->addWidget(customer_);
    goodsName_ = new QLabel;
    goodsName_->setStyleSheet(QStringLiteral("font-weight: bold;"));
    goodsName_->setWordWrap(true);
    body->addWidget(goodsName_);
    total_ = new QLabel;
    total_->setTextFormat(Qt::RichText);
    body->addWidget(total_);
    select_ = makePosDialogOutlineButton(s.select_serial(), [this] {
        // The task is dropped on purpose: the coroutine runs on without it, and selectSerials
        // itself checks whether the layout still exists.
        auto selecting = selectSerials();
        (void)selecting;
    });
    select_->setFixedHeight(40);
    body->addWidget(select_);
    confirmed_ = addRedeemConfirmedSerials(body);
    // The body already has 16 pixels of margin at the sides, so the list drops its own to line up
    // with the labels above.
    confirmed_.column->setContentsMargins(0, 0, 0, 0);
    confirm_ = makePosDialogFilledButton(s.confirm_t(), [this] { bloc_.add(RedeemSerialRedeemEvent{}); });
    confirm_->setFixedHeight(44);
    body->addWidget(confirm_);
    column->addLayout(body, 1);

    // The first draw needs all the widgets above, and it shows the current state without waiting
    // for the stream.
    render(bloc_.state());
    states_ = bloc_.stream().listen([this](const RedeemSerialState& state) { render(state); });
}

// Ends its own subscription but does not close the bloc, which belongs to the page.
RedeemSerialMobileLayout::~RedeemSerialMobileLayout() {
    states_.cancel();
}

void RedeemSerialMobileLayout::render(const RedeemSerialState& state) {
    customer_->setCustomer(state.customer, state.availablePoints);
    goodsName_->setText(redeemGoodsName(state.item));
    showRedeemTotalPoints(total_, RedeemSerialPager::totalRedeemPoints(state));
    // Cells are rebuilt just when the chosen numbers differ, so a change of points or customer
    // leaves the list untouched.
    if (!shown_ || shown_->serials != state.serials) renderConfirmed(state);
    shown_ = state;
}

void RedeemSerialMobileLayout::renderConfirmed(const RedeemSerialState& state) {
    showRedeemConfirmedSerials(confirmed_, state.serials, cells_, [this](const std::string& serial) {
        bloc_.add(RedeemSerialRemoveEvent{serial});
    });
}

// Opens the select route with the goods and the numbers chosen so far, waits for the answer and
// passes it to the bloc. The choice is not touched while the route is open.
QCoro::Task<> RedeemSerialMobileLayout::selectSerials() {
    auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) co_return;
    // Taken before the wait, because the layout can be destroyed while the route is open and
    // `this` would then dangle.
    QPointer<RedeemSerialMobileLayout> self(this);
    RedeemSerialSelectRouteArgs args;
    const auto& spu = bloc_.state().item.spuData;
    // Goods without data or without an id are passed as 0.
    args.goodsId = spu && spu->goodsId ? *spu->goodsId : 0;
    for (const auto& serial : bloc_.state().serials) args.serials << QString::fromStdString(serial);
    auto route = core_module::argsRoute("RedeemSerialSelectRoute", std::move(args));
    auto pushing = navigator->push(std::move(route));
    const auto result = co_await std::move(pushing);
    // the back button answers nothing: the choice stays as it was
    if (!self || !result || !result->canConvert<QStringList>()) co_return;
    std::vector<std::string> serials;
    for (const auto& serial : result->toStringList()) serials.push_back(serial.toStdString());
    // An empty list is an answer too, unlike going back, and is sent on as a choice of no numbers.
    self->bloc_.add(RedeemSerialModifyEvent{std::move(serials)});
}

RedeemSerialPage::RedeemSerialPage(std::unique_ptr<RedeemSerialBloc> bloc, QWidget* parent)
    : QWidget(parent), bloc_(std::move(bloc)) {
    setObjectName(QStringLiteral("RedeemSerialPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    layout_ = new RedeemSerialMobileLayout(*bloc_);
    column->addWidget(layout_);
}

RedeemSerialPage::~RedeemSerialPage() {
    // Deleted by hand because QWidget would delete its children after `bloc_` is already freed,
    // and the layout's destructor still has to cancel its subscription to that bloc. Deleting it
    // also takes it out of the page's children, so it is not deleted twice.
    delete layout_;
    bloc_->close();
}

}  // namespace pos_module
