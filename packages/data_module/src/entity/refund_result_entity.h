/*
 * Holds a stored refund order as plain optional fields, with no logic of its own. A reader has to
 * test each field before use, since an absent value is distinct from 0 or an empty text.
 */
#pragma once

#include "data_module/generated/json/json_field.h"

namespace data_module {

// A refund order as the server stored it; amounts are decimal texts.
struct RefundResultEntity {
    PAVU_ENTITY(RefundResultEntity);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<int64_t>, customerId);
    PAVU_FIELD(Opt<int64_t>, retailerId);
    PAVU_FIELD(Opt<std::string>, time);
    PAVU_FIELD(Opt<std::string>, number);  // the refund's document number
    // This type declares no afterRead or afterWrite, so the amounts are ordinary text fields,
    // unlike those of ReturnOrderEntity, which are written back as JSON numbers.
    PAVU_FIELD(Opt<std::string>, total);
    PAVU_FIELD(Opt<std::string>, discount);
    PAVU_FIELD(Opt<std::string>, excludingTaxDiscount);
    PAVU_FIELD(Opt<std::string>, taxAmount);
    PAVU_FIELD(Opt<std::string>, actual);
    PAVU_FIELD(Opt<std::string>, changeAmount);
    PAVU_FIELD(Opt<std::string>, actualRefundAmount);
    PAVU_FIELD(Opt<int64_t>, userId);
    PAVU_FIELD(Opt<std::string>, data);
    PAVU_FIELD(Opt<int64_t>, nucleus);
    PAVU_FIELD(Opt<int64_t>, inventoryStatus);
    PAVU_FIELD(Opt<std::string>, inventoryTime);
    PAVU_FIELD(Opt<std::string>, amount);
    PAVU_FIELD(Opt<int64_t>, versionCode);
    PAVU_FIELD(Opt<int64_t>, companyId);
    PAVU_FIELD(Opt<int64_t>, enterpriseId);
    PAVU_FIELD(Opt<std::string>, gmtCreate);
    PAVU_FIELD(Opt<std::string>, gmtCreateSecStr);
    PAVU_FIELD(Opt<std::string>, gmtModified);
    // A whole number, not a bool, so absent and 0 are two different states.
    PAVU_FIELD(Opt<int64_t>, isDeleted);
};

}  // namespace data_module
