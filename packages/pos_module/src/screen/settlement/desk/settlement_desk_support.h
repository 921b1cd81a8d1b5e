#pragma once

#include "service_module/src/pos/open_store_payment.h"

#include <QString>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pos_module {

// The method of that id among `methods` and their children, depth first.
std::optional<service_module::OpenStorePayment> findStoreMethod(
    const std::vector<service_module::OpenStorePayment>& methods, qint64 id);

// A tapped cell's method as the bloc knows it: the line's own, else the store's method of that id,
// else the cell's.
service_module::OpenStorePayment storeMethodOf(
    const std::vector<std::pair<service_module::OpenStorePayment, std::string>>& lines,
    const std::vector<service_module::OpenStorePayment>& methods,
    const service_module::OpenStorePayment& cellMethod);

// The method as the bloc takes it from the settlement: equal in every field but the customer
// number and the country code, which take the given values.
service_module::OpenStorePayment withCustomerNumber(service_module::OpenStorePayment method, QString number,
                                                    std::optional<QString> countryCode);

// The number pad's key applied to the customer number ("" is the delete key). The number takes
// digits only, appended as typed, up to kMaxCustomerNumberDigits; none when the key changes nothing.
inline constexpr int kMaxCustomerNumberDigits = 99;
std::optional<QString> customerNumberAfterKey(const QString& number, const QString& key);

// The host of the shared static files (the country flags): PAVU_STATIC_URL when set, else the dev
// server in the dev flavor and the public host otherwise.
QString staticContentHost();

}  // namespace pos_module
