#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace pos_module {

// A store payment method as the payment cells read it (the cross-module value's fields of the
// same names); paymentType 1 is an online payment, which needs the network.
struct OpenStorePayment {
    qint64 id = 0;
    QString name;
    int paymentType = 0;
    QString icon;
    std::vector<OpenStorePayment> children;
    std::optional<qint64> platformId;       // a sub-method's parent method
    std::optional<QString> platformName;    // that parent's name
    std::optional<QString> customerNumber;  // filled at settlement for an online payment
    std::optional<QString> countryCode;     // its dialling code, filled with the number

    bool isOnline() const { return paymentType == 1; }
    // A card terminal of the payment platform: an online method of the "pesapal" platform named
    // "pesapal", "terminal" or "pesapal terminal" (compared trimmed and in lower case). It takes
    // no customer number or country.
    bool isPesapalTerminal() const {
        if (!isOnline() || !platformName || platformName->trimmed().toLower() != QLatin1String("pesapal"))
            return false;
        const QString own = name.trimmed().toLower();
        return own == QLatin1String("pesapal") || own == QLatin1String("terminal") ||
               own == QLatin1String("pesapal terminal");
    }
    bool operator==(const OpenStorePayment&) const = default;
};

}  // namespace pos_module
