#pragma once

#include "core_module/src/router/app_router.h"
#include "pos_module/src/ui/payment_amount_route_args.h"
#include "service_module/src/pos/open_store_payment.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QLineEdit;

namespace pos_module {

// What the mobile refund payment hands to its amount page: the payment lines so far, the tapped
// method and the refund amount.
struct InputRefundAmountParam {
    std::vector<std::pair<service_module::OpenStorePayment, std::string>> payments;
    service_module::OpenStorePayment payment;
    std::string totalAmount = "0";
};

// The arguments of "InputRefundAmountRoute".
struct InputRefundAmountRouteArgs
    : PaymentAmountRouteArgs<"InputRefundAmountRouteArgs", InputRefundAmountParam> {
    using PaymentAmountRouteArgs::PaymentAmountRouteArgs;
    // "InputRefundAmountRouteArgs{key: null, param: Instance of 'InputRefundAmountParam', onConfirm:
    // Closure}"
    QString toString() const override;
};

inline constexpr const char* kInputRefundAmountRouteName = "InputRefundAmountRoute";

core_module::PageRouteInfo inputRefundAmountRoute(InputRefundAmountRouteArgs args);
// The "InputRefundAmountRoute" row of the POS route table.
core_module::RouteDeclaration inputRefundAmountRouteDeclaration();

// The amount of one refund payment line on a phone: it starts at what the other lines leave of the
// refund amount and takes digits and one point within the currency's limits. "Confirm" hands the
// method and the amount in its shortest form to `onConfirm`, then pops.
class InputRefundAmountPage : public QWidget {
    Q_OBJECT
public:
    struct Options {
        // The navigator's pop when not given.
        std::function<void()> pop;
    };

    InputRefundAmountPage(InputRefundAmountParam param, InputRefundAmountRouteArgs::OnConfirm onConfirm,
                          Options options = {}, QWidget* parent = nullptr);

    QLineEdit* amountField() const { return amount_; }
    const std::string& otherPaid() const { return otherPaid_; }
    QWidget* confirmButton() const { return confirm_; }

    // The starting amount: the refund amount less the other lines, at the currency's digits, else "0".
    static std::string startingAmount(const InputRefundAmountParam& param);
    // The field's text as the line takes it: its shortest decimal form ("" gives "0").
    static std::string confirmedAmount(const QString& text);

    void confirm();

private:
    InputRefundAmountParam param_;
    InputRefundAmountRouteArgs::OnConfirm onConfirm_;
    Options options_;
    std::string otherPaid_ = "0";
    QLineEdit* amount_ = nullptr;
    QWidget* confirm_ = nullptr;
};

}  // namespace pos_module
