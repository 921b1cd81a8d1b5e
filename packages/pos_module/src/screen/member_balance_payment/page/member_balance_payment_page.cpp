/*
 * Shows one of a few stacked views for the state its bloc reports. The route helpers carry the
 * member id to the page, whose constructor builds the fixed views, subscribes render and only then
 * sends the first event. From there each state picks the visible view, and the desk layout is
 * built at the first success. The destructor undoes this in order: subscription, layout, bloc.
 */
#include "pos_module/src/screen/member_balance_payment/page/member_balance_payment_page.h"

#include "core_module/src/router/args_route_declaration.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/widget/state_views.h"
#include "pos_module/src/ui/bloc_state_rendering.h"

#include <QHBoxLayout>
#include <QStackedLayout>

namespace pos_module {

QString MemberBalancePaymentRouteArgs::toString() const {
    return core_module::routeArgsText(
        kClassName, {{"key", core_module::routeArgsValue(key)}, {"parameters", parameters.toString()}});
}

core_module::PageRouteInfo memberBalancePaymentRoute(int64_t memberId) {
    MemberBalancePaymentRouteArgs args;
    args.parameters.memberId = memberId;
    return core_module::argsRoute(kMemberBalancePaymentRouteName, std::move(args));
}

core_module::RouteDeclaration memberBalancePaymentRouteDeclaration() {
    return core_module::argsRouteDeclaration<MemberBalancePaymentRouteArgs>(
        kMemberBalancePaymentRouteName, [](const MemberBalancePaymentRouteArgs& args) -> QWidget* {
            return new MemberBalancePaymentPage(args.parameters);
        });
}

// bloc_ is declared before options_, so it reads options.bloc before the struct is moved from.
MemberBalancePaymentPage::MemberBalancePaymentPage(MemberBalancePaymentParameters parameters, Options options,
                                                   QWidget* parent)
    : QWidget(parent),
      bloc_(std::make_unique<MemberBalancePaymentBloc>(parameters, options.bloc)),
      options_(std::move(options)) {
    setObjectName(QStringLiteral("MemberBalancePaymentPage"));
    stack_ = new QStackedLayout(this);
    loading_ = core_module::loadingBox();
    stack_->addWidget(loading_);
    // A retry only sends an event; the view changes when the bloc's next state reaches render.
    retry_ = new core_module::ErrorRetryWidget([this] { bloc_->add(MemberBalancePaymentRetried{}); });
    stack_->addWidget(retry_);
    empty_ = new QWidget;
    stack_->addWidget(empty_);

    // Subscribing before Initialized is added lets render see the states that event causes.
    states_ = renderBlocStates(this, *bloc_, &MemberBalancePaymentPage::render);
    bloc_->add(MemberBalancePaymentInitialized{});
}

MemberBalancePaymentPage::~MemberBalancePaymentPage() {
    // Cancelled first, since a late success state would make render build a new layout during
    // teardown.
    states_.cancel();
    // the layout listens to the bloc: it goes first
    delete layout_;
    layout_ = nullptr;
    bloc_->close();
}

void MemberBalancePaymentPage::render(const MemberBalancePaymentState& state) {
    switch (state.pageStatus) {
        case core_module::DataLoadingStatus::initial:
        case core_module::DataLoadingStatus::loading:
            stack_->setCurrentWidget(loading_);
            return;
        case core_module::DataLoadingStatus::failure:
            stack_->setCurrentWidget(retry_);
            return;
        case core_module::DataLoadingStatus::success:
            // Built once and kept, so a later reload hides the layout and shows the same one
            // again.
            if (!layout_) {
                layout_ = new MemberBalancePaymentDeskLayout(*bloc_, options_.layout);
                stack_->addWidget(layout_);
            }
            stack_->setCurrentWidget(layout_);
            return;
        // Leaves the switch for the empty widget below.
        case core_module::DataLoadingStatus::noData:
            break;
    }
    stack_->setCurrentWidget(empty_);
}

}  // namespace pos_module
