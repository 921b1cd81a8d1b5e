#pragma once

#include "data_module/generated/json/json_field.h"

namespace data_module {

// One node of a store's category tree. The category table keeps a store's tree as the JSON text
// of its list of nodes, so the written form is a stored format.
struct CategoryNodeEntity {
    PAVU_ENTITY(CategoryNodeEntity);
    PAVU_FIELD(Opt<std::string>, id);
    PAVU_FIELD(Opt<std::string>, pid);
    PAVU_FIELD(Opt<std::string>, name);
    PAVU_FIELD(Opt<std::string>, data);
    PAVU_FIELD(Opt<std::string>, code);
    PAVU_FIELD(Opt<List<CategoryNodeEntity>>, sub);
};

}  // namespace data_module
