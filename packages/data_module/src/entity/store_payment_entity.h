#pragma once

#include "data_module/generated/json/json_field.h"

namespace data_module {

// One payment method of a store, with its sub-methods. The store table keeps a store's list of
// them as the JSON text written here, so the written form is a stored format.
struct StorePaymentEntity {
    PAVU_ENTITY(StorePaymentEntity);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<std::string>, name);
    PAVU_FIELD(Opt<int64_t>, status);
    PAVU_FIELD(Opt<int64_t>, isDefault);
    PAVU_FIELD(Opt<std::string>, icon);
    PAVU_FIELD(int64_t, accountType) = 0;
    PAVU_FIELD(int64_t, paymentType) = 0;
    PAVU_FIELD(List<StorePaymentEntity>, children);
    PAVU_FIELD(Opt<int64_t>, valueVal);
};

}  // namespace data_module
