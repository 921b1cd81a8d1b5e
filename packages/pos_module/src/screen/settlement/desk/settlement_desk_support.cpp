/*
 * Looks up payment methods by id, edits the customer number key by key and picks the static file
 * host. The functions keep no state and return new values, leaving their arguments as they are.
 */
#include "pos_module/src/screen/settlement/desk/settlement_desk_support.h"

#include "config_module/src/flavor.h"

namespace pos_module {

std::optional<service_module::OpenStorePayment> findStoreMethod(
    const std::vector<service_module::OpenStorePayment>& methods, qint64 id) {
    for (const auto& method : methods) {
        if (method.id == id) return method;
        // A method's whole subtree is searched before its next sibling, so the first match in that
        // order wins if an id occurs twice.
        if (auto child = findStoreMethod(method.children, id)) return child;
    }
    return std::nullopt;
}

service_module::OpenStorePayment storeMethodOf(
    const std::vector<std::pair<service_module::OpenStorePayment, std::string>>& lines,
    const std::vector<service_module::OpenStorePayment>& methods,
    const service_module::OpenStorePayment& cellMethod) {
    // The payment's own copy comes first because it can carry values the store's list lacks, such
    // as a customer number.
    for (const auto& [method, amount] : lines)
        if (method.id == cellMethod.id) return method;
    if (auto method = findStoreMethod(methods, cellMethod.id)) return *method;
    return cellMethod;
}

service_module::OpenStorePayment withCustomerNumber(service_module::OpenStorePayment method, QString number,
                                                    std::optional<QString> countryCode) {
    method.customerNumber = std::move(number);
    method.countryCode = std::move(countryCode);
    return method;
}

// From "12", the key "0" gives "120", the empty key gives "1" and "." gives none.
std::optional<QString> customerNumberAfterKey(const QString& number, const QString& key) {
    if (key.isEmpty()) {
        if (number.isEmpty()) return std::nullopt;
        return number.left(number.size() - 1);
    }
    // an account number is digits only: no decimal point, and a leading 0 is part of it
    if (key.size() != 1 || key.front() < u'0' || key.front() > u'9' ||
        number.size() >= kMaxCustomerNumberDigits)
        return std::nullopt;
    return number + key;
}

QString staticContentHost() {
    const QString configured = qEnvironmentVariable("PAVU_STATIC_URL");
    // A variable that is set but empty counts as not set.
    if (!configured.isEmpty()) return configured;
    if (config_module::F::appFlavor() == config_module::Flavor::dev)
        return QStringLiteral("http://127.0.0.1:18080");
    return QStringLiteral("https://static.sorbane.com");
}

}  // namespace pos_module
