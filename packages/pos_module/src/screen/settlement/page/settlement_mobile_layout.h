#pragma once

#include "core_base/src/base/stream.h"
#include "pos_module/src/screen/settlement/sections/settlement_layout_actions.h"
#include "pos_module/src/screen/settlement/settlement_dialog_openers.h"
#include "pos_module/src/screen/settlement/settlement_pay_state.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace core_module {
class CustomPopup;
class PrimaryButton;
}  // namespace core_module

namespace pos_module {

class PaymentStatusSelector;
class SettlementPayBloc;
struct SettlementPaymentRouteArgs;
class SettlementPaymentSection;
class SettlementSummarySection;

// What the narrow settlement reaches outside itself; each empty entry takes the application's own
// (the bloc, the dialogs, the toast, the navigator's push of the payment page).
struct SettlementMobileLayoutOptions : SettlementLayoutWays {
    std::function<void(SettlementPaymentRouteArgs)> openPaymentPage;
};

// The narrow settlement screen over the page's bloc: one scrolling column of the amounts, the
// payment status, the payment lines and the store's methods, "Check Out" at the bottom, and the
// order discount and exemption in the app bar's menu. A tapped method opens the payment page,
// whose confirmation becomes one payment line.
class SettlementMobileLayout : public QWidget {
    Q_OBJECT
public:
    using Options = SettlementMobileLayoutOptions;

    explicit SettlementMobileLayout(SettlementPayBloc& bloc, QWidget* parent = nullptr);
    SettlementMobileLayout(SettlementPayBloc& bloc, Options options, QWidget* parent = nullptr);
    ~SettlementMobileLayout() override;

    SettlementPayBloc& bloc() const { return bloc_; }

    void render(const SettlementPayState& state);

    // The cashier's actions, as the controls run them.
    void openPaymentPage(const service_module::OpenStorePayment& method);
    QCoro::Task<> openExemption() { return actions_.openExemption(); }
    QCoro::Task<> openOrderDiscount() { return actions_.openOrderDiscount(); }
    QCoro::Task<> openPoints() { return actions_.openPoints(); }
    QCoro::Task<> openCoupons() { return actions_.openCoupons(); }

    // What the screen shows, for checks; null when not shown.
    QWidget* body() const { return body_; }
    QWidget* header() const { return header_; }
    PaymentStatusSelector* statusSelector() const { return status_; }
    SettlementSummarySection* summarySection() const { return summary_; }
    SettlementPaymentSection* paymentSection() const { return methods_; }
    core_module::PrimaryButton* checkoutButton() const { return checkout_; }
    core_module::CustomPopup* moreMenu() const { return more_; }
    CouponSelectionDialog* couponDialog() const { return actions_.couponDialog(); }

private:
    QWidget* buildMoreMenu();
    void renderBody(const SettlementPayState& state);
    void renderBottomBar(const SettlementPayState& state);
    void send(SettlementPayEvent event) { actions_.send(std::move(event)); }

    SettlementPayBloc& bloc_;
    Options options_;
    SettlementPayState shown_;
    core_module::StreamSubscription states_;

    QVBoxLayout* bodySlot_ = nullptr;
    QVBoxLayout* barSlot_ = nullptr;
    QWidget* body_ = nullptr;
    QWidget* header_ = nullptr;
    PaymentStatusSelector* status_ = nullptr;
    SettlementSummarySection* summary_ = nullptr;
    SettlementPaymentSection* methods_ = nullptr;
    QWidget* bar_ = nullptr;
    core_module::PrimaryButton* checkout_ = nullptr;
    core_module::CustomPopup* more_ = nullptr;
    SettlementLayoutActions actions_{this, bloc_, options_, shown_};
};

}  // namespace pos_module
