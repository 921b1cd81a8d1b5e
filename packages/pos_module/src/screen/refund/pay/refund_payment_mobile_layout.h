#pragma once

#include "core_base/src/base/stream.h"
#include "pos_module/src/screen/refund/pay/refund_pay_event.h"
#include "pos_module/src/screen/refund/pay/refund_pay_state.h"

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace core_module {
class PrimaryButton;
}

namespace pos_module {

struct InputRefundAmountRouteArgs;
class PosPaymentSummarySection;
class RefundPayBloc;
class SettlementPaymentSection;

// What the narrow refund payment reaches outside itself; each empty entry takes the application's
// own (the bloc, the navigator's push of the amount page).
struct RefundPaymentMobileLayoutOptions {
    std::function<void(RefundPayEvent)> send;
    std::function<void(InputRefundAmountRouteArgs)> openAmountInput;
};

// The narrow refund payment screen over the page's bloc: one scrolling column of the refund amount,
// the sale's payments and the points, the payment lines and the store's methods, "Check Out" at
// the bottom once there are lines. A tapped method opens the amount page, whose confirmation
// becomes one payment line.
class RefundPaymentMobileLayout : public QWidget {
    Q_OBJECT
public:
    using Options = RefundPaymentMobileLayoutOptions;

    explicit RefundPaymentMobileLayout(RefundPayBloc& bloc, Options options = {}, QWidget* parent = nullptr);
    ~RefundPaymentMobileLayout() override;

    void render(const RefundPayState& state);
    void openAmountInput(const service_module::OpenStorePayment& method);

    // What the screen shows, for checks; null when not shown.
    QWidget* body() const { return body_; }
    QWidget* pointsCard() const { return pointsCard_; }
    QWidget* defaultPaymentView() const { return defaultPayments_; }
    PosPaymentSummarySection* summarySection() const { return summary_; }
    SettlementPaymentSection* paymentSection() const { return methods_; }
    core_module::PrimaryButton* checkoutButton() const { return checkout_; }

private:
    void renderBody(const RefundPayState& state);
    void renderBottomBar(const RefundPayState& state);
    void send(RefundPayEvent event);

    RefundPayBloc& bloc_;
    Options options_;
    core_module::StreamSubscription states_;
    QVBoxLayout* bodySlot_ = nullptr;
    QVBoxLayout* barSlot_ = nullptr;
    QWidget* body_ = nullptr;
    QWidget* bar_ = nullptr;
    QWidget* pointsCard_ = nullptr;
    QWidget* defaultPayments_ = nullptr;
    PosPaymentSummarySection* summary_ = nullptr;
    SettlementPaymentSection* methods_ = nullptr;
    core_module::PrimaryButton* checkout_ = nullptr;
};

}  // namespace pos_module
