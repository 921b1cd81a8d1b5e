#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "data_module/src/domain/value_object/payment_result.h"
#include "pos_module/src/screen/online_payment/bloc/online_payment_state.h"
#include "pos_module/src/screen/settlement/settlement_pay_state.h"
#include "service_module/src/pos/open_store_payment.h"
#include "service_module/src/user/open_user.h"
#include "zq_json_kit/src/state_fields.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace data_module {
struct MemberBalanceDueSummaryEntity;
struct PayOnlineVo;
}  // namespace data_module

namespace pos_module {

class OrderRepository;

// Whose balance is paid.
struct MemberBalancePaymentParameters {
    int64_t memberId = 0;
    bool operator==(const MemberBalancePaymentParameters&) const = default;
    QString toString() const;
};

// The member's balance as the page shows it; amounts are the server's decimal texts.
struct MemberBalancePaymentSummary {
    QString totalAmount = QStringLiteral("0");
    QString totalAmountPaid = QStringLiteral("0");
    QString totalBalanceDue = QStringLiteral("0");
    QString customerName;
    QString customerPhone;

    // The defaults where the server sent nothing (and for no entity at all).
    static MemberBalancePaymentSummary from(
        const std::optional<data_module::MemberBalanceDueSummaryEntity>& entity);
    bool operator==(const MemberBalancePaymentSummary&) const = default;
    QString toString() const;
};

// An online payment that went through while its settlement did not: charged once, it is settled
// with its own reference and never charged again.
struct MemberBalancePaidOnline {
    service_module::OpenStorePayment method;
    QString amount;  // what the customer was charged
    std::optional<std::string> paymentIdentifier;
    std::optional<std::string> tradeNo;
    bool operator==(const MemberBalancePaidOnline&) const = default;
};

struct MemberBalancePaymentState {
    PAVU_STATE(MemberBalancePaymentState);
    PAVU_FIELD(core_module::DataLoadingStatus, pageStatus) = core_module::DataLoadingStatus::initial;
    PAVU_FIELD(std::optional<MemberBalancePaymentParameters>, parameters);
    PAVU_FIELD(std::optional<MemberBalancePaymentSummary>, summary);
    PAVU_FIELD(std::vector<service_module::OpenStorePayment>, supportPayments);
    PAVU_FIELD(std::optional<service_module::OpenStorePayment>, selectedPayment);
    PAVU_FIELD(QString, payAmount) = QStringLiteral("0");
    PAVU_FIELD(QString, onlineCustomerNo);
    PAVU_FIELD(std::optional<service_module::OpenCountry>, country);
    PAVU_FIELD(std::optional<service_module::OpenStorePayment>, currentPayment);
    PAVU_FIELD(std::optional<QString>, errorMessage);
    PAVU_FIELD(std::optional<MemberBalancePaidOnline>, paidOnline);

    // A method is chosen and the amount reads as a number above 0.
    bool canSubmit() const;
    QString toString() const;
};

struct MemberBalancePaymentInitialized {
    bool operator==(const MemberBalancePaymentInitialized&) const = default;
    QString toString() const;
};
struct MemberBalancePaymentRetried {
    bool operator==(const MemberBalancePaymentRetried&) const = default;
    QString toString() const;
};
struct MemberBalancePaymentSelected {
    service_module::OpenStorePayment payment;
    bool operator==(const MemberBalancePaymentSelected&) const = default;
    QString toString() const;
};
struct MemberBalancePaymentDeleted {
    bool operator==(const MemberBalancePaymentDeleted&) const = default;
    QString toString() const;
};
struct MemberBalancePaymentPayAmountChanged {
    QString amount;
    bool operator==(const MemberBalancePaymentPayAmountChanged&) const = default;
    QString toString() const;
};
struct MemberBalancePaymentOnlinePaymentCustomerNoChanged {
    QString value;
    bool operator==(const MemberBalancePaymentOnlinePaymentCustomerNoChanged&) const = default;
    QString toString() const;
};
struct MemberBalancePaymentCountryChanged {
    service_module::OpenCountry country;
    bool operator==(const MemberBalancePaymentCountryChanged&) const = default;
    QString toString() const;
};
struct MemberBalancePaymentSubmitted {
    bool operator==(const MemberBalancePaymentSubmitted&) const = default;
    QString toString() const;
};
using MemberBalancePaymentEvent =
    std::variant<MemberBalancePaymentInitialized, MemberBalancePaymentRetried, MemberBalancePaymentSelected,
                 MemberBalancePaymentDeleted, MemberBalancePaymentPayAmountChanged,
                 MemberBalancePaymentOnlinePaymentCustomerNoChanged, MemberBalancePaymentCountryChanged,
                 MemberBalancePaymentSubmitted>;

// What the bloc reaches outside itself; each empty entry takes the application's own.
struct MemberBalancePaymentOptions {
    // The online payment dialog; showOnlinePaymentDialog when empty.
    std::function<QCoro::Task<std::optional<OnlinePaymentResult>>(data_module::PayOnlineVo)> onlinePayment;
    std::function<void(const QString&)> toast;
    // Shows (true) or dismisses (false) the loading overlay.
    std::function<void(bool)> loading;
    // Closes the page with the result; the navigator's pop when empty.
    std::function<void(bool)> pop;
    // The device identifier in new local order numbers.
    std::string deviceNo;
    // The local time now; the system clock when empty.
    std::function<QDateTime()> clock;
};

// Pays a member's balance due with one method: loads the balance, the store's methods and the
// default country, runs the online payment first for an online method, then asks the server to
// settle. The amount stays the typed text; nothing here passes through binary floating point.
class MemberBalancePaymentBloc
    : public core_module::BaseBloc<MemberBalancePaymentEvent, MemberBalancePaymentState> {
public:
    explicit MemberBalancePaymentBloc(MemberBalancePaymentParameters parameters,
                                      MemberBalancePaymentOptions options = {});
    ~MemberBalancePaymentBloc() override;

    const MemberBalancePaymentParameters& parameters() const { return parameters_; }
    bool submitting() const { return submitting_; }

    // What an online method may charge: the amount, at most the balance due.
    static QString onlineChargeAmount(const QString& payAmount, const QString& balanceDue);

private:
    QCoro::Task<> onInitialized(const MemberBalancePaymentInitialized& event);
    QCoro::Task<> onRetried(const MemberBalancePaymentRetried& event);
    QCoro::Task<> onSelected(const MemberBalancePaymentSelected& event);
    QCoro::Task<> onDeleted(const MemberBalancePaymentDeleted& event);
    QCoro::Task<> onPayAmountChanged(const MemberBalancePaymentPayAmountChanged& event);
    QCoro::Task<> onCustomerNoChanged(const MemberBalancePaymentOnlinePaymentCustomerNoChanged& event);
    QCoro::Task<> onCountryChanged(const MemberBalancePaymentCountryChanged& event);
    QCoro::Task<> onSubmitted(const MemberBalancePaymentSubmitted& event);

    QCoro::Task<> load();
    QCoro::Task<std::optional<MemberBalancePaidOnline>> payOnline(service_module::OpenStorePayment method,
                                                                  QString amount);
    QCoro::Task<> settle(MemberBalancePaymentState state);
    void toast(const QString& message) const;
    void loading(bool shown) const;

    MemberBalancePaymentParameters parameters_;
    MemberBalancePaymentOptions options_;
    std::shared_ptr<OrderRepository> repository_;
    bool submitting_ = false;
};

// The amount against the balance due, compared at 18 places: change, remaining or equal. For an
// online method, which cannot hand change back, an amount above the balance counts as equal.
data_module::PaymentResult memberBalanceDifference(const MemberBalancePaymentState& state);

// The number pad's digit or "." applied to the amount: at most two digits after the point,
// whatever the currency's digits.
QString memberBalanceAmountAfterKey(const QString& amount, const QString& key);
// The pad's delete key: one character less, "0" once one or none is left.
QString memberBalanceAmountAfterDelete(const QString& amount);
// A quick-add key: the sum rounded to the currency's digits.
QString memberBalanceAmountPlus(const QString& amount, const QString& add, int decimalDigits);

}  // namespace pos_module
