#include "pos_module/src/screen/refund/pay/refund_pay_page.h"

#include "core_module/src/router/args_route_declaration.h"
#include "pos_module/src/screen/refund/pay/refund_pay_route_args.h"
#include "pos_module/src/screen/refund/pay/refund_payment_desk_layout.h"
#include "pos_module/src/screen/refund/pay/refund_payment_mobile_layout.h"

namespace pos_module {

RefundPayPage::RefundPayPage(data_module::RefundPaymentParameter param, RefundPayBlocOptions options,
                             QWidget* parent)
    : WidthLayoutsPage(parent), bloc_(std::make_unique<RefundPayBloc>(std::move(param), std::move(options))) {
    setObjectName(QStringLiteral("RefundPayPage"));
    setDesk(new RefundPaymentDeskLayout(*bloc_));
    setMobile(new RefundPaymentMobileLayout(*bloc_));
}

RefundPayPage::~RefundPayPage() {
    bloc_->close();
}

core_module::RouteDeclaration refundPayRouteDeclaration() {
    return core_module::argsRouteDeclaration<RefundPayRouteArgs>(
        kRefundPayRouteName,
        [](const RefundPayRouteArgs& args) -> QWidget* { return new RefundPayPage(args.param); });
}

}  // namespace pos_module
