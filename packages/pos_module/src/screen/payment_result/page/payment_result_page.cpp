#include "pos_module/src/screen/payment_result/page/payment_result_page.h"

#include "core_module/src/ui/wrapper/responsive_wrapper.h"
#include "pos_module/src/screen/onboarding/onboarding_bloc.h"
#include "pos_module/src/screen/payment_result/page/payment_result_desk_layout.h"
#include "pos_module/src/screen/payment_result/payment_result_route_args.h"

#include <QVBoxLayout>

namespace pos_module {

namespace {

QWidget* buildPaymentResultPage(const core_module::PageRouteInfo& route) {
    const auto args = core_module::routeArgs<PaymentResultRouteArgs>(route, false);
    if (!args->source())
        throw core_module::MissingOrInvalidParameterError(PaymentResultRouteArgs::kClassName);
    PaymentResultLayoutOptions options;
    options.onboardingProgress = &currentOnboardingProgress;
    return new PaymentResultPage(args->source(), std::move(options));
}

}  // namespace

PaymentResultPage::PaymentResultPage(std::shared_ptr<PaymentDataSource> source,
                                     PaymentResultLayoutOptions options, QWidget* parent)
    : core_module::BasePageState(parent) {
    desk_ = new PaymentResultDeskLayout(std::move(source), std::move(options));
    // one layout at every width: a second one would start a second cubit
    wrapper_ = new core_module::ResponsiveWrapper(nullptr, desk_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(wrapper_);
    initState();
}

PaymentResultPage::~PaymentResultPage() {
    dispose();
}

core_module::RouteDeclaration paymentResultRouteDeclaration() {
    core_module::RouteDeclaration route;
    route.name = QString::fromLatin1(kPaymentResultRouteName);
    route.builder = &buildPaymentResultPage;
    return route;
}

}  // namespace pos_module
