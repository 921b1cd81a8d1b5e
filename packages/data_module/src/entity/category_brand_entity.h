#pragma once

#include "data_module/generated/json/json_field.h"

#include <functional>
#include <string>

namespace data_module {

// One category or one brand of the paged pickers. The picker toggles isSelected on a tap; two
// entries are the same entry when their id and their mark agree, whatever their names say.
struct CategoryBrandEntity final {
    PAVU_ENTITY_OWN_EQUALITY(CategoryBrandEntity);
    PAVU_FIELD(Opt<std::string>, id);
    PAVU_FIELD(Opt<std::string>, name);
    PAVU_FIELD(Opt<std::string>, code);
    PAVU_FIELD(Opt<std::string>, pid);
    PAVU_FIELD(Opt<bool>, state);
    PAVU_FIELD(Opt<std::string>, data);

    bool isSelected = false;  // the picker's mark; neither read nor written

    bool operator==(const CategoryBrandEntity& other) const {
        return id == other.id && isSelected == other.isSelected;
    }
};

}  // namespace data_module

// Agrees with the equality: the id and the mark.
template <>
struct std::hash<data_module::CategoryBrandEntity> {
    std::size_t operator()(const data_module::CategoryBrandEntity& entry) const noexcept {
        const std::size_t id = std::hash<std::optional<std::string>>{}(entry.id);
        return id ^ (std::hash<bool>{}(entry.isSelected) + 0x9e3779b97f4a7c15ULL + (id << 6) + (id >> 2));
    }
};
