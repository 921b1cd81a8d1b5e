#include "pos_module/src/screen/payment_result/page/payment_result_page.h"

#include "core_module/src/router/args_route_declaration.h"
#include "core_module/src/ui/wrapper/responsive_wrapper.h"
#include "pos_module/src/screen/onboarding/onboarding_bloc.h"
#include "pos_module/src/screen/payment_result/page/payment_result_desk_layout.h"
#include "pos_module/src/screen/payment_result/page/payment_result_mobile_layout.h"
#include "pos_module/src/screen/payment_result/payment_result_route_args.h"

#include <QVBoxLayout>

namespace pos_module {

namespace {

QWidget* buildPaymentResultPage(const PaymentResultRouteArgs& args) {
    if (!args.source) throw core_module::MissingOrInvalidParameterError(PaymentResultRouteArgs::kClassName);
    PaymentResultLayoutOptions options;
    options.onboardingProgress = &currentOnboardingProgress;
    return new PaymentResultPage(args.source, std::move(options));
}

}  // namespace

PaymentResultPage::PaymentResultPage(std::shared_ptr<PaymentDataSource> source,
                                     PaymentResultLayoutOptions options, QWidget* parent)
    : core_module::BasePageState(parent) {
    cubit_ = PaymentResultCubit::create(std::move(source), options.cubit);
    desk_ = new PaymentResultDeskLayout(cubit_, options);
    mobile_ = new PaymentResultMobileLayout(cubit_, std::move(options));
    wrapper_ = new core_module::ResponsiveWrapper(mobile_, desk_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(wrapper_);
    initState();
}

PaymentResultPage::~PaymentResultPage() {
    // the layouts listen to the cubit: they go before it closes
    delete wrapper_;
    cubit_->cancelTimer();
    cubit_->close();
    dispose();
}

core_module::RouteDeclaration paymentResultRouteDeclaration() {
    return core_module::argsRouteDeclaration<PaymentResultRouteArgs>(kPaymentResultRouteName,
                                                                     &buildPaymentResultPage);
}

}  // namespace pos_module
