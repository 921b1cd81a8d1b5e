#pragma once

#include "core_module/src/router/app_router.h"
#include "data_module/src/domain/aggregate/refund_payment_parameter.h"
#include "pos_module/src/screen/refund/pay/refund_pay_bloc.h"
#include "pos_module/src/ui/width_layouts_page.h"

#include <QWidget>

#include <memory>

namespace pos_module {

class RefundPaymentDeskLayout;
class RefundPaymentMobileLayout;

// Where a refund is paid out: provides one RefundPayBloc made from the parameter for its lifetime
// (closed with the page) and shows the wide or the narrow screen over it, as the width suits.
// Switching keeps the bloc and its lines.
class RefundPayPage : public WidthLayoutsPage<RefundPaymentDeskLayout, RefundPaymentMobileLayout, QWidget> {
    Q_OBJECT
public:
    explicit RefundPayPage(data_module::RefundPaymentParameter param, RefundPayBlocOptions options = {},
                           QWidget* parent = nullptr);
    ~RefundPayPage() override;

    RefundPayBloc& bloc() const { return *bloc_; }

private:
    std::unique_ptr<RefundPayBloc> bloc_;
};

// The "RefundPayRoute" row of the POS route table: builds RefundPayPage from RefundPayRouteArgs.
core_module::RouteDeclaration refundPayRouteDeclaration();

}  // namespace pos_module
