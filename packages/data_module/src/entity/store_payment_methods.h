#pragma once

#include "data_module/src/entity/store_payment_entity.h"
#include "service_module/src/pos/open_store_payment.h"

#include <optional>
#include <string>
#include <vector>

namespace data_module {

// The stored values of the method a channel belongs to (none for a top-level method).
struct OpenStorePaymentParent {
    std::optional<int64_t> platformId;
    std::optional<std::string> platformName;
    std::optional<std::string> preIcon;
};

// One method and, recursively, its enabled children; never fails.
service_module::OpenStorePayment toOpenStorePayment(const StorePaymentEntity& entity,
                                                    const OpenStorePaymentParent& parent = {});

// The methods the counter offers: the enabled ones, an online platform with exactly one enabled
// channel replaced by that channel. The server fetch and the store's stored list both use this.
std::vector<service_module::OpenStorePayment> toOpenStorePayments(
    const std::vector<StorePaymentEntity>& entities);

}  // namespace data_module
