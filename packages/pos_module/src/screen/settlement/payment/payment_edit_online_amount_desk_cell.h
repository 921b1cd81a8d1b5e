#pragma once

#include "pos_module/src/screen/settlement/payment/payment_line.h"
#include "service_module/src/user/open_user.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;

namespace core_module {
class TextEditingController;
class CustomPopup;
}  // namespace core_module

namespace pos_module {

class CountryFlagBox;
class PaymentAmountField;

// The country selector page of the user module: given the callback that receives the picked
// country, the page. Set by the user module; without it the country chip opens nothing.
using CountrySelectorPage = std::function<QWidget*(std::function<void(const service_module::OpenCountry&)>)>;

// The chosen online payment: its amount, the customer's country (flag and dialling code, chosen
// in a popup) and the customer's number for the method. The number's text belongs to the owner.
class PaymentEditOnlineAmountDeskCell : public QWidget {
    Q_OBJECT
public:
    // a `PaymentLine`'s fields, then the customer's country and number
    struct Params {
        service_module::OpenStorePayment payment;
        QString amount;
        bool isSelected = false;
        PaymentLine::PaymentCallback onSelect;
        PaymentLine::PaymentCallback onClose;
        PaymentLine::AmountCallback onAmountChanged;
        core_module::TextEditingController* numberController = nullptr;
        std::optional<service_module::OpenCountry> country;
        std::function<void(const service_module::OpenCountry&)> onCountryChanged;
        CountrySelectorPage countrySelectorPage;
    };

    // The static file host of the flag pictures; empty (the default): no flag is shown.
    static void setFlagHost(const QString& host);
    static QString flagHost();
    // The flag's address for a country ("" without a host).
    static QString flagUrl(const std::optional<service_module::OpenCountry>& country);

    explicit PaymentEditOnlineAmountDeskCell(Params params, QWidget* parent = nullptr);
    void update(Params params);

    QLineEdit* textController() const;
    PaymentAmountField* amountField() const { return field_; }
    QLineEdit* numberField() const { return number_; }
    core_module::CustomPopup* countryChip() const { return chip_; }
    QString mobileCodeText() const;
    QWidget* flag() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void renderCountry();
    void bindNumberController();
    QCoro::Task<> chooseCountry(std::function<QCoro::Task<>()> close, service_module::OpenCountry country);

    Params params_;
    PaymentAmountField* field_;
    core_module::CustomPopup* chip_ = nullptr;
    CountryFlagBox* flagBox_ = nullptr;
    QWidget* code_ = nullptr;
    QLineEdit* number_ = nullptr;
    QMetaObject::Connection numberLink_;
};

}  // namespace pos_module
