#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <functional>
#include <string>

namespace erp_module {

// A goods brand. One brand is one id: a selector's record of id and name equals the listed brand.
struct BrandEntity {
    PAVU_ENTITY_OWN_EQUALITY(BrandEntity);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<std::string>, name);
    PAVU_FIELD(Opt<std::string>, code);
    PAVU_FIELD(Opt<int64_t>, brandCategoryId);
    PAVU_FIELD(Opt<bool>, state);
    PAVU_FIELD(Opt<std::string>, data);
    PAVU_FIELD(Opt<std::string>, gmtCreate);
    PAVU_FIELD(Opt<std::string>, gmtCreateStr);
    PAVU_FIELD(Opt<std::string>, gmtModified);
    PAVU_FIELD(Opt<std::string>, gmtModifiedStr);

    bool operator==(const BrandEntity& other) const { return id == other.id; }
};

}  // namespace erp_module

template <>
struct std::hash<erp_module::BrandEntity> {
    std::size_t operator()(const erp_module::BrandEntity& brand) const noexcept {
        return std::hash<std::optional<int64_t>>{}(brand.id);
    }
};
