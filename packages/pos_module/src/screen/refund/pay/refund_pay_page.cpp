#include "pos_module/src/screen/refund/pay/refund_pay_page.h"

#include "pos_module/src/screen/refund/pay/refund_pay_route_args.h"
#include "pos_module/src/screen/refund/pay/refund_payment_desk_layout.h"
#include "pos_module/src/screen/refund/pay/refund_payment_mobile_layout.h"

#include <QResizeEvent>
#include <QStackedLayout>

namespace pos_module {

RefundPayPage::RefundPayPage(data_module::RefundPaymentParameter param, RefundPayBlocOptions options,
                             QWidget* parent)
    : QWidget(parent), bloc_(std::make_unique<RefundPayBloc>(std::move(param), std::move(options))) {
    setObjectName(QStringLiteral("RefundPayPage"));
    desk_ = new RefundPaymentDeskLayout(*bloc_);
    mobile_ = new RefundPaymentMobileLayout(*bloc_);
    stack_ = new QStackedLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);
    stack_->addWidget(desk_);
    stack_->addWidget(mobile_);
    stack_->setCurrentWidget(desk_);
}

RefundPayPage::~RefundPayPage() {
    bloc_->close();
}

QWidget* RefundPayPage::shownLayout() const {
    return stack_->currentWidget();
}

void RefundPayPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    QWidget* fits = event->size().width() < kNarrowWidth ? static_cast<QWidget*>(mobile_) : desk_;
    if (stack_->currentWidget() != fits) stack_->setCurrentWidget(fits);
}

core_module::RouteDeclaration refundPayRouteDeclaration() {
    core_module::RouteDeclaration route;
    route.name = QString::fromLatin1(kRefundPayRouteName);
    route.builder = [](const core_module::PageRouteInfo& info) -> QWidget* {
        const auto args = core_module::routeArgs<RefundPayRouteArgs>(info, false);
        return new RefundPayPage(args->param());
    };
    return route;
}

}  // namespace pos_module
