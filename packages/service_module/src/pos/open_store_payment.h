#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace service_module {

// One payment method of the store as the other modules see it. A channel of an online platform
// names its platform; the customer's number and dialling code are filled by the settlement.
struct OpenStorePayment {
    qint64 id = 0;
    QString name;
    qint64 status = 0;
    qint64 isDefault = 0;
    qint64 accountType = 0;
    qint64 paymentType = 0;  // its kind: data_module::StorePaymentType, asked through its predicates
    QString icon;
    std::vector<OpenStorePayment> children;  // the enabled sub-methods
    std::optional<qint64> platformId;
    std::optional<QString> platformName;
    std::optional<QString> customerNumber;
    std::optional<QString> countryCode;
    qint64 valueVal = 0;

    bool operator==(const OpenStorePayment&) const = default;
};

}  // namespace service_module
