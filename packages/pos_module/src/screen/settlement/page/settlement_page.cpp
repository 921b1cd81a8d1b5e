#include "pos_module/src/screen/settlement/page/settlement_page.h"

#include "core_module/src/router/args_route_declaration.h"
#include "core_module/src/ui/wrapper/responsive_wrapper.h"
#include "pos_module/src/screen/onboarding/onboarding_bloc.h"
#include "pos_module/src/screen/settlement/desk/settlement_desk_layout.h"
#include "pos_module/src/screen/settlement/page/settlement_mobile_layout.h"
#include "pos_module/src/screen/settlement/settlement_route_args.h"

#include <QVBoxLayout>

namespace pos_module {

SettlementPage::SettlementPage(const SettlementParameter& param, SettlementPayBlocOptions options,
                               QWidget* parent)
    : QWidget(parent), bloc_(std::make_unique<SettlementPayBloc>(param, std::move(options))) {
    setObjectName(QStringLiteral("SettlementPage"));
    desk_ = new SettlementDeskLayout(*bloc_);
    mobile_ = new SettlementMobileLayout(*bloc_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new core_module::ResponsiveWrapper(mobile_, desk_, this));
}

SettlementPage::~SettlementPage() {
    bloc_->close();
}

core_module::RouteDeclaration settlementRouteDeclaration() {
    return core_module::argsRouteDeclaration<SettlementRouteArgs>(
        kSettlementRouteName, [](const SettlementRouteArgs& args) -> QWidget* {
            SettlementPayBlocOptions options;
            options.onboardingProgress = &currentOnboardingProgress;
            return new SettlementPage(args.param, std::move(options));
        });
}

}  // namespace pos_module
