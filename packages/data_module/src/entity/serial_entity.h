#pragma once

#include "core_base/src/base/either.h"
#include "data_module/generated/json/json_field.h"

#include <string>

namespace data_module {

// A serial number as the points redemption lists it; every field always holds a value.
struct SerialGoodsEntity {
    PAVU_ENTITY(SerialGoodsEntity);
    PAVU_FIELD(int64_t, id) = 0;
    PAVU_FIELD(int64_t, goodStockId) = 0;
    PAVU_FIELD(int64_t, warehouseId) = 0;
    PAVU_FIELD(int64_t, goodsId) = 0;
    PAVU_FIELD(int64_t, goodSpecificsInfoId) = 0;
    PAVU_FIELD(std::string, number);
    PAVU_FIELD(int64_t, state) = 0;
    PAVU_FIELD(std::string, gmtCreate);
    PAVU_FIELD(std::string, gmtModified);
    PAVU_FIELD(int64_t, isDeleted) = 0;
    PAVU_FIELD(int64_t, companyId) = 0;
    PAVU_FIELD(int64_t, enterpriseId) = 0;
    PAVU_FIELD(int64_t, version) = 0;
};

// A serial number as the store database keeps it and the cart's selector lists it.
struct SerialEntity {
    PAVU_ENTITY(SerialEntity);
    PAVU_FIELD(Opt<int64_t>, id);  // the incremental pull's cursor
    PAVU_FIELD(Opt<int64_t>, goodStockId);
    PAVU_FIELD(Opt<int64_t>, warehouseId);
    PAVU_FIELD(Opt<int64_t>, goodsId);
    PAVU_FIELD(Opt<int64_t>, goodSpecificsInfoId);
    PAVU_FIELD(Opt<std::string>, number);  // unique in the store database
    PAVU_FIELD(Opt<int64_t>, state);       // 1 in stock and for sale, 0 not available
    PAVU_FIELD(Opt<int64_t>, companyId);
    PAVU_FIELD(Opt<int64_t>, enterpriseId);
    PAVU_FIELD(Opt<std::string>, gmtCreate);
    PAVU_FIELD(Opt<std::string>, gmtModified);
    PAVU_FIELD(Opt<std::string>, updateTime);
};

// One page of the incremental serial pull.
struct OfflineSerialEntity {
    PAVU_ENTITY(OfflineSerialEntity);
    PAVU_FIELD(Opt<std::string>, serverTime);
    PAVU_FIELD(Opt<List<SerialEntity>>, offlineData);

    // An empty or missing page ends the pull.
    bool endsPull() const { return !offlineData || offlineData->empty(); }
};

// The answer of one pull request as a page. A page that does not read (a record that is no map,
// a list that is no list) is a failure with the reason, never an empty page: an empty page ends
// the pull, and every record after the bad one would be skipped for good. A null answer is an
// empty page.
core_module::Either<std::string, OfflineSerialEntity> offlineSerialPageFrom(const json::Json& info);

}  // namespace data_module
