#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>

namespace erp_module {

// The relation record of a document line ("relation"): the document the line came from.
struct SkuRelationEntity {
    PAVU_ENTITY(SkuRelationEntity);
    PAVU_FIELD(Opt<int64_t>, form);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<int64_t>, info);
    PAVU_FIELD(Opt<std::string>, model);
    PAVU_FIELD(Opt<std::string>, type);
    PAVU_FIELD(Opt<std::string>, number);
    PAVU_FIELD(Opt<bool>, state);
};

// The specification of a document line ("specData").
struct SpecDataEntity {
    PAVU_ENTITY(SpecDataEntity);
    PAVU_FIELD(Opt<int64_t>, skuId);
    PAVU_FIELD(Opt<std::string>, skuCode);
    PAVU_FIELD(Opt<std::string>, attributeValue);
};

}  // namespace erp_module
