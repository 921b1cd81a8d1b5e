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

// The payment result page of "PaymentResultRoute": the layout the responsive wrapper shows. Each
// layout makes its own cubit, so only the shown one is made (the desktop one on this build).
class PaymentResultPage : public core_module::BasePageState {
    Q_OBJECT
public:
    explicit PaymentResultPage(std::shared_ptr<PaymentDataSource> source,
                               PaymentResultLayoutOptions options = {}, QWidget* parent = nullptr);
    ~PaymentResultPage() override;

    PaymentResultDeskLayout* deskLayout() const { return desk_; }

private:
    PaymentResultDeskLayout* desk_ = nullptr;
    core_module::ResponsiveWrapper* wrapper_ = nullptr;
};

// The row of the POS route table: "PaymentResultRoute" with its `PaymentResultRouteArgs`.
core_module::RouteDeclaration paymentResultRouteDeclaration();

}  // namespace pos_module
