#pragma once

// The filters that list screens send as the body of paged list requests. Every key is written,
// an unset one as null; a list key must hold whole numbers only.

#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>

namespace erp_module {

// The sales order list and its statistics.
struct SaleListVo {
    PAVU_ENTITY(SaleListVo);
    PAVU_FIELD(Opt<int64_t>, page);  // from 1
    PAVU_FIELD(Opt<int64_t>, size);
    PAVU_FIELD(Opt<int64_t>, pageType);
    PAVU_FIELD(Opt<std::string>, appSearchKeyword);
    PAVU_FIELD(Opt<std::string>, startTime);
    PAVU_FIELD(Opt<std::string>, endTime);
    PAVU_FIELD(Opt<List<int64_t>>, customerIdList);
    PAVU_FIELD(Opt<List<int64_t>>, personIdList);
    PAVU_FIELD(Opt<List<int64_t>>, invoice);
    PAVU_FIELD(Opt<List<int64_t>>, nucleus);
    PAVU_FIELD(Opt<List<int64_t>>, orderStatusList);
    PAVU_FIELD(Opt<List<int64_t>>, mentList);
};

// The salesperson picker.
struct PersonElectListVoEntity {
    PAVU_ENTITY(PersonElectListVoEntity);
    PAVU_FIELD(Opt<int64_t>, page);
    PAVU_FIELD(Opt<int64_t>, size);
    PAVU_FIELD(Opt<std::string>, query);
    PAVU_FIELD(Opt<int64_t>, id);
};

// The goods list and the goods pickers.
struct GoodsListVoEntity {
    PAVU_ENTITY(GoodsListVoEntity);
    PAVU_FIELD(Opt<std::string>, keyword);
    PAVU_FIELD(Opt<List<int64_t>>, category);
    PAVU_FIELD(Opt<List<int64_t>>, brand);
    PAVU_FIELD(Opt<bool>, displayOutOfStock);
    PAVU_FIELD(Opt<int64_t>, page);
    PAVU_FIELD(Opt<int64_t>, size);
    PAVU_FIELD(Opt<int64_t>, status);
    PAVU_FIELD(Opt<int64_t>, customerId);  // whose prices apply
    PAVU_FIELD(Opt<int64_t>, priceGradeId);
    PAVU_FIELD(Opt<int64_t>, warehouseId);  // whose stock applies
};

}  // namespace erp_module
