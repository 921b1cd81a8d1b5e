#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <functional>
#include <string>

namespace erp_module {

// A user offered for choice (the creator filter of the transfer list). One user is one id: two
// records with the same id are equal whatever else they hold, and hash alike.
struct UserElectEntity {
    PAVU_ENTITY_OWN_EQUALITY(UserElectEntity);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<std::string>, name);
    PAVU_FIELD(Opt<std::string>, number);
    PAVU_FIELD(Opt<bool>, state);
    PAVU_FIELD(Opt<int64_t>, warehouseType);

    bool operator==(const UserElectEntity& other) const { return id == other.id; }
};

}  // namespace erp_module

template <>
struct std::hash<erp_module::UserElectEntity> {
    std::size_t operator()(const erp_module::UserElectEntity& user) const noexcept {
        return std::hash<std::optional<int64_t>>{}(user.id);
    }
};
