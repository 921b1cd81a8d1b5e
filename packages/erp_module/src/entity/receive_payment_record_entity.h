#pragma once

#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/store_entity.h"
#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>

namespace erp_module {

// One row of the payment receipt list ("/business/receiptOrder/record").
struct ReceivePaymentRecordEntity {
    PAVU_ENTITY(ReceivePaymentRecordEntity);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<int64_t>, customerType);  // 1: paid by the customer in customerData, else the store
    PAVU_FIELD(Opt<int64_t>, retailerId);
    PAVU_FIELD(Opt<int64_t>, customerId);
    PAVU_FIELD(Opt<std::string>, time);
    PAVU_FIELD(Opt<std::string>, timeStr);
    PAVU_FIELD(Opt<std::string>, gmtCreate);
    PAVU_FIELD(Opt<std::string>, gmtCreateStr);
    PAVU_FIELD(Opt<std::string>, number);
    PAVU_FIELD(Opt<int64_t>, localTotal);
    PAVU_FIELD(Opt<int64_t>, userId);
    PAVU_FIELD(Opt<std::string>, data);
    PAVU_FIELD(Opt<int64_t>, amount);
    PAVU_FIELD(Opt<int64_t>, localAmount);
    PAVU_FIELD(Opt<int64_t>, foreignCurrencyId);
    PAVU_FIELD(Opt<std::string>, foreignCurrencyCode);  // currency of total
    PAVU_FIELD(Opt<int64_t>, examine);
    PAVU_FIELD(Opt<int64_t>, orderStatus);
    PAVU_FIELD(Opt<int64_t>, nucleus);
    PAVU_FIELD(Opt<int64_t>, companyId);
    PAVU_FIELD(Opt<int64_t>, enterpriseId);
    PAVU_FIELD(Opt<bool>, relation);
    PAVU_FIELD(Opt<StoreEntity>, storeDateDTO);  // spelt so by the server
    PAVU_FIELD(Opt<CustomerEntity>, customerData);
    PAVU_FIELD(Opt<std::string>, total);
};

// The totals of one payment receipt list query ("/business/receiptOrder/getTotalAmount").
struct ReceivePaymentStatEntity {
    PAVU_ENTITY(ReceivePaymentStatEntity);
    PAVU_FIELD(Opt<std::string>, amount);
    PAVU_FIELD(Opt<std::string>, localTotal);
    PAVU_FIELD(Opt<std::string>, localUat);
    PAVU_FIELD(Opt<std::string>, localAmount);
};

}  // namespace erp_module
