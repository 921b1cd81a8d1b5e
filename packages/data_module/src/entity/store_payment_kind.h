#pragma once

#include "service_module/src/pos/open_store_payment.h"

#include <cstdint>

namespace data_module {

// What a store payment method's "paymentType" number means. The number stays as the server sends
// it and the store's list keeps it; every comparison of it goes through the predicates below, so a
// new kind is one value here and the screens that treat it differently.
enum class StorePaymentType : int64_t {
    counter = 0,  // taken at the counter (cash, card, cheque ...): works without the network
    online = 1,   // through a payment platform, whose channels are its children: needs the network,
                  // and a sale or a refund holds at most one such line
};

inline constexpr int64_t toWire(StorePaymentType type) {
    return static_cast<int64_t>(type);
}

inline constexpr bool isOnlinePaymentType(int64_t paymentType) {
    return paymentType == toWire(StorePaymentType::online);
}

inline bool isOnlinePayment(const service_module::OpenStorePayment& method) {
    return isOnlinePaymentType(method.paymentType);
}

// The cash method ("valueVal" 1): change is given through it only.
inline bool isCashPayment(const service_module::OpenStorePayment& method) {
    return method.valueVal == 1;
}

// A card terminal of the payment platform: an online method of the "pesapal" platform named
// "pesapal", "terminal" or "pesapal terminal" (compared trimmed and in lower case). It takes no
// customer number or country.
bool isPesapalTerminal(const service_module::OpenStorePayment& method);

}  // namespace data_module
