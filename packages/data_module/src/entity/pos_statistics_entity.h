#pragma once

#include "core_base/src/value_object/quantity_element.h"
#include "data_module/generated/json/json_field.h"

namespace data_module {

// The available stock of one product in a store (a page element of the stock list).
struct ProductStockEntity {
    PAVU_ENTITY(ProductStockEntity);
    PAVU_FIELD(Opt<int64_t>, goodsId);
    PAVU_FIELD(Opt<core_module::QuantityElement>, availableStockCount);
};

// The sales volume of one product in a store (a page element of the sales-volume list).
struct ProductSalesVolumeEntity {
    PAVU_ENTITY(ProductSalesVolumeEntity);
    PAVU_FIELD(Opt<int64_t>, goodsId);
    PAVU_FIELD(Opt<core_module::QuantityElement>, sales);
};

// A running pre-sale activity of one SKU; amounts are decimal text.
struct PresaleOngoingEntity {
    PAVU_ENTITY(PresaleOngoingEntity);
    PAVU_FIELD(Opt<int64_t>, skuId);
    PAVU_FIELD(Opt<std::string>, deposit);
    PAVU_FIELD(Opt<std::string>, deductible);
    PAVU_FIELD(Opt<int64_t>, actId);
};

// The four figures of the POS home; a record is only whole when the server sent all four.
struct PosHomeStatEntity {
    PAVU_ENTITY(PosHomeStatEntity);
    PAVU_REQUIRED(int64_t, orderNums);
    PAVU_REQUIRED(std::string, totalAmount);
    PAVU_REQUIRED(int64_t, members);
    PAVU_REQUIRED(int64_t, refundedNums);
};

// The answer of settling a member's outstanding orders from the balance; amounts are decimal text.
struct PosBatchSettleBalanceDueResultEntity {
    PAVU_ENTITY(PosBatchSettleBalanceDueResultEntity);
    PAVU_FIELD(Opt<int64_t>, memberId);
    PAVU_FIELD(Opt<std::string>, requestedAmount);
    PAVU_FIELD(Opt<std::string>, successSettleAmount);
    PAVU_FIELD(Opt<std::string>, remainingAmount);
    PAVU_FIELD(Opt<int64_t>, totalCount);
    PAVU_FIELD(Opt<int64_t>, successCount);
    PAVU_FIELD(Opt<int64_t>, failedCount);
};

}  // namespace data_module
