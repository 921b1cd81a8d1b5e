#include "data_module/src/entity/store_payment_methods.h"

#include "core_base/src/helper/string_ext.h"
#include "data_module/src/entity/store_payment_kind.h"

namespace data_module {

namespace {

constexpr int64_t kStorePaymentEnabled = 1;

}  // namespace

service_module::OpenStorePayment toOpenStorePayment(const StorePaymentEntity& entity,
                                                    const OpenStorePaymentParent& parent) {
    service_module::OpenStorePayment method;
    method.id = entity.id.value_or(0);
    method.name = core_module::textOrEmpty(entity.name);
    method.status = entity.status.value_or(0);
    method.isDefault = entity.isDefault.value_or(0);
    method.accountType = entity.accountType;
    method.paymentType = entity.paymentType;
    if (entity.icon && !entity.icon->empty()) {
        method.icon = QString::fromStdString(*entity.icon);
    } else {
        method.icon = core_module::textOrEmpty(parent.preIcon);
    }
    // children see what this method stored, not the 0, "" or borrowed icon given to it above
    const OpenStorePaymentParent self{entity.id, entity.name, entity.icon};
    for (const auto& child : entity.children) {
        auto converted = toOpenStorePayment(child, self);
        if (converted.status == kStorePaymentEnabled) method.children.push_back(std::move(converted));
    }
    method.platformId = parent.platformId;
    if (parent.platformName) method.platformName = QString::fromStdString(*parent.platformName);
    method.valueVal = entity.valueVal.value_or(0);
    return method;
}

std::vector<service_module::OpenStorePayment> toOpenStorePayments(
    const std::vector<StorePaymentEntity>& entities) {
    std::vector<service_module::OpenStorePayment> methods;
    for (const auto& entity : entities) {
        if (entity.status != kStorePaymentEnabled) continue;
        auto method = toOpenStorePayment(entity);
        if (isOnlinePayment(method) && method.children.size() == 1) {
            methods.push_back(std::move(method.children.front()));
        } else {
            methods.push_back(std::move(method));
        }
    }
    return methods;
}

}  // namespace data_module
