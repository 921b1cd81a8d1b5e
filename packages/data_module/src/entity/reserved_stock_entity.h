#pragma once

#include "core_base/src/value_object/quantity_element.h"
#include "data_module/generated/json/json_field.h"

namespace data_module {

// One document that holds stock of a goods specification reserved. Only the quantity may be
// empty.
struct ReservedStockEntity {
    PAVU_ENTITY(ReservedStockEntity);
    PAVU_FIELD(std::string, type);  // WM_TRANSFERS_ORDER, POS_SALE_ORDER or SO_SALE_ORDER
    PAVU_FIELD(int64_t, documentId) = 0;
    PAVU_FIELD(std::string, documentNo);
    PAVU_FIELD(std::string, time);
    PAVU_FIELD(std::string, timeStr);  // the date the list shows
    PAVU_FIELD(Opt<core_module::QuantityElement>, nums);
    PAVU_FIELD(int64_t, warehouseId) = 0;
    PAVU_FIELD(std::string, warehouseName);
    PAVU_FIELD(std::string, gmtCreate);
    PAVU_FIELD(std::string, gmtCreateStr);
    PAVU_FIELD(int64_t, goodsId) = 0;
    PAVU_FIELD(int64_t, goodSpecificsInfoId) = 0;
    PAVU_FIELD(int64_t, source) = 0;  // on a sale order, 1: the partner sales channel

    // What the reserved-details list shows: "--" for no number, 0 for no quantity.
    std::string documentNoText() const { return documentNo.empty() ? "--" : documentNo; }
    core_module::QuantityElement reservedQuantity() const {
        return nums.value_or(core_module::QuantityElement{});
    }
    // Only these two kinds of document open their detail from the list; a sale order of the
    // partner channel carries the channel's label.
    bool opensSaleOrder() const { return type == "POS_SALE_ORDER"; }
    bool opensGoodsReceipt() const { return type == "WM_TRANSFERS_ORDER"; }
    bool isPartnerChannelOrder() const { return type == "SO_SALE_ORDER" && source == 1; }
};

}  // namespace data_module
