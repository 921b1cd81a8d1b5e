#pragma once

#include "core_module/src/base/base_page_state.h"
#include "core_module/src/router/app_router.h"
#include "pos_module/src/screen/payment_result/page/payment_result_actions.h"

#include <memory>

namespace core_module {
class ResponsiveWrapper;
}

namespace pos_module {

class PaymentResultDeskLayout;
class PaymentResultMobileLayout;

// The payment result page of "PaymentResultRoute": one cubit for the page's life, with the narrow
// and the wide layout over it; the responsive wrapper shows the one the window's width suits.
class PaymentResultPage : public core_module::BasePageState {
    Q_OBJECT
public:
    explicit PaymentResultPage(std::shared_ptr<PaymentDataSource> source,
                               PaymentResultLayoutOptions options = {}, QWidget* parent = nullptr);
    ~PaymentResultPage() override;

    PaymentResultDeskLayout* deskLayout() const { return desk_; }
    PaymentResultMobileLayout* mobileLayout() const { return mobile_; }
    core_module::ResponsiveWrapper* wrapper() const { return wrapper_; }

private:
    std::shared_ptr<PaymentResultCubit> cubit_;
    PaymentResultDeskLayout* desk_ = nullptr;
    PaymentResultMobileLayout* mobile_ = nullptr;
    core_module::ResponsiveWrapper* wrapper_ = nullptr;
};

// The row of the POS route table: "PaymentResultRoute" with its `PaymentResultRouteArgs`.
core_module::RouteDeclaration paymentResultRouteDeclaration();

}  // namespace pos_module
