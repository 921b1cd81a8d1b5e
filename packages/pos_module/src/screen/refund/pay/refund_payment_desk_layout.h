#pragma once

#include "pos_module/src/screen/refund/pay/refund_pay_event.h"
#include "pos_module/src/screen/refund/pay/refund_pay_state.h"
#include "pos_module/src/screen/settlement/desk/payment_desk_parts.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace pos_module {

class PaymentEditAmountDeskCell;
class RefundPayBloc;
class ShakeScaleText;

// What the wide refund payment screen reaches outside itself; each empty entry takes the
// application's own (the bloc, the navigator's pop, the user module's country selector).
struct RefundPaymentDeskLayoutOptions {
    std::function<void(RefundPayEvent)> send;
    std::function<void()> pop;
    CountrySelectorPage countrySelectorPage;
};

// The wide refund payment screen: the refund amount and the payment lines on the left, the store's
// methods over a collapsible number pad on the right. It keeps no payment data: it renders each
// RefundPayState and turns each cashier action into one bloc event. It owns the online line's
// customer number.
class RefundPaymentDeskLayout : public PaymentDeskFrame {
    Q_OBJECT
public:
    using Options = RefundPaymentDeskLayoutOptions;

    static constexpr int kRightColumnWidth = 348;
    static constexpr int kPaymentAreaMaxWidth = 495;

    explicit RefundPaymentDeskLayout(RefundPayBloc& bloc, Options options = {}, QWidget* parent = nullptr);
    ~RefundPaymentDeskLayout() override;

    void render(const RefundPayState& state);

    // The cashier's actions, as the controls run them.
    void tapBack();
    void pressPadKey(const QString& key) override;
    void pressPadDelete() override;
    void pressQuickAmount(const QString& amount) override;  // "10", "20", "50", "100"
    void confirm() override;

    // What the screen shows, for checks.
    ShakeScaleText* refundAmountText() const { return amount_; }
    // The payment area's widgets, top to bottom.
    QList<QWidget*> paymentAreaWidgets() const;
    QWidget* selectMethodNotice() const { return notice_; }
    QWidget* pointsCard() const { return pointsCard_; }
    QWidget* defaultPaymentView() const { return defaultPayments_; }
    QWidget* actualRefundRow() const { return actualRow_; }

private:
    QWidget* buildCard();
    QWidget* buildRightColumn();
    void renderArea(const RefundPayState& state);
    void renderLines(const RefundPayState& state);
    void renderOnlineLine(const RefundPayState& state, const RefundPayState::PaymentLine& line);
    // A line's cell params: its method and amount, current or not, its taps sent as refund events.
    PaymentLine paymentLine(const RefundPayState& state, const service_module::OpenStorePayment& method,
                            const std::string& amount);
    void renderMethods(const RefundPayState& state);
    void followMethodsWithAmounts(const RefundPayState& state);
    void renderPad(const RefundPayState& state);
    // A line's method as the bloc knows it (the cells carry fewer fields).
    service_module::OpenStorePayment storeMethod(const service_module::OpenStorePayment& cellMethod) const;
    void send(RefundPayEvent event);

    RefundPayBloc& bloc_;
    Options options_;
    RefundPayState shown_;

    ShakeScaleText* amount_ = nullptr;
    QVBoxLayout* area_ = nullptr;
    QList<QWidget*> transient_;  // rebuilt with every state
    QWidget* notice_ = nullptr;
    QWidget* pointsCard_ = nullptr;
    QWidget* defaultPayments_ = nullptr;
    QWidget* actualRow_ = nullptr;
};

}  // namespace pos_module
