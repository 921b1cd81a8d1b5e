#pragma once

#include <QString>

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

    bool isOnline() const { return paymentType == 1; }
    bool operator==(const OpenStorePayment&) const = default;
};

}  // namespace pos_module
