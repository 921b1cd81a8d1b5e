#pragma once

#include "core_base/src/base/stream.h"
#include "core_module/src/router/app_router.h"
#include "data_module/src/domain/value_object/payment_result.h"
#include "pos_module/src/screen/settlement/payment/payment_edit_online_amount_desk_cell.h"
#include "pos_module/src/ui/payment_amount_route_args.h"
#include "service_module/src/pos/open_store_payment.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QLineEdit;
class QVBoxLayout;

namespace core_module {
class CustomPopup;
class TextView;
}  // namespace core_module

namespace pos_module {

class CountryFlagBox;
class SettlementPayBloc;

// What the mobile settlement hands to its payment page: its own bloc, the payment lines so far,
// the tapped method and the amount to pay.
struct SettlementPaymentParam {
    SettlementPayBloc* bloc = nullptr;
    std::vector<std::pair<service_module::OpenStorePayment, std::string>> payments;
    service_module::OpenStorePayment payment;
    std::string amount = "0";
};

// The arguments of "SettlementPaymentRoute".
struct SettlementPaymentRouteArgs
    : PaymentAmountRouteArgs<"SettlementPaymentRouteArgs", SettlementPaymentParam> {
    using PaymentAmountRouteArgs::PaymentAmountRouteArgs;
    // "SettlementPaymentRouteArgs{key: null, param: Instance of 'SettlementPaymentParam', onConfirm:
    // Closure: (OpenStorePayment, String) => void}"
    QString toString() const override;
};

inline constexpr const char* kSettlementPaymentRouteName = "SettlementPaymentRoute";

core_module::PageRouteInfo settlementPaymentRoute(SettlementPaymentRouteArgs args);
// The "SettlementPaymentRoute" row of the POS route table.
core_module::RouteDeclaration settlementPaymentRouteDeclaration();

// The payment against the amount to pay: the other lines' sum plus the typed amount, at the
// currency's digits (an unreadable amount counts as 0).
data_module::PaymentResult settlementPaymentResult(const std::string& otherLines, const QString& amountText,
                                                   const std::string& total, int decimalDigits);
// The amount as the bloc takes it: the decimal's own text without trailing zeros ("" gives "0").
std::string settlementPaymentAmountText(const QString& amountText);

// The amount of one payment method on a phone: pre-filled with what is left to pay, the remaining
// or change as it is typed, and for an online method (not a card terminal) the customer's country
// and number. "Confirm" hands the method and the amount to `onConfirm` and pops; back sends nothing.
class SettlementPaymentPage : public QWidget {
    Q_OBJECT
public:
    struct Options {
        // The user module's country selector when not given.
        CountrySelectorPage countrySelectorPage;
        // The navigator's pop when not given.
        std::function<void()> pop;
    };

    SettlementPaymentPage(SettlementPaymentParam param, SettlementPaymentRouteArgs::OnConfirm onConfirm,
                          Options options = {}, QWidget* parent = nullptr);
    ~SettlementPaymentPage() override;

    QLineEdit* amountField() const { return amount_; }
    // Null for an exact payment.
    QWidget* changeRemainCard() const { return changeRemain_; }
    const data_module::PaymentResult& paymentResult() const { return result_; }
    // Null unless the method is an online one that is not a card terminal.
    QLineEdit* numberField() const { return number_; }
    core_module::CustomPopup* countryBox() const { return countryBox_; }
    QWidget* flag() const;
    QString mobileCodeText() const;
    QWidget* countryRow() const { return countryRow_; }
    // The popup's width: the measured width of the country and number row.
    std::optional<int> popupWidth() const { return popupWidth_; }

    void confirm();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildAmountCard();
    QWidget* buildOnlineCard();
    void priceChanged();
    void renderCountry();
    bool isTerminal() const;
    bool isOnline() const;

    SettlementPaymentParam param_;
    SettlementPaymentRouteArgs::OnConfirm onConfirm_;
    Options options_;
    int digits_;
    std::string otherLines_ = "0";
    std::string total_ = "0";
    data_module::PaymentResult result_;
    QLineEdit* amount_ = nullptr;
    QWidget* changeRemain_ = nullptr;
    QVBoxLayout* changeSlot_ = nullptr;
    QLineEdit* number_ = nullptr;
    core_module::CustomPopup* countryBox_ = nullptr;
    CountryFlagBox* flagBox_ = nullptr;
    core_module::TextView* code_ = nullptr;
    QWidget* countryRow_ = nullptr;
    std::optional<int> popupWidth_;
    std::optional<service_module::OpenCountry> shownCountry_;
    core_module::StreamSubscription states_;
};

}  // namespace pos_module
