#include "pos_module/src/screen/refund/pay/refund_pay_page.h"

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
    core_module::RouteDeclaration route;
    route.name = QString::fromLatin1(kRefundPayRouteName);
    route.builder = core_module::argsPage<RefundPayRouteArgs>(
        [](const RefundPayRouteArgs& args) -> QWidget* { return new RefundPayPage(args.param); });
    return route;
}

}  // namespace pos_module
