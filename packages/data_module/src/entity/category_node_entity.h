#pragma once

#include "data_module/generated/json/json_field.h"

namespace data_module {

// One node of a store's category tree. The category table keeps a store's tree as the JSON text
// of its list of nodes, so the written form is a stored format. The goods grid adds a node of its
// own in front, made empty and given the id "-1" ("All").
struct CategoryNodeEntity {
    PAVU_ENTITY(CategoryNodeEntity);
    PAVU_FIELD(Opt<std::string>, id);
    PAVU_FIELD(Opt<std::string>, pid);
    PAVU_FIELD(Opt<std::string>, name);
    PAVU_FIELD(Opt<std::string>, data);
    PAVU_FIELD(Opt<std::string>, code);
    PAVU_FIELD(Opt<List<CategoryNodeEntity>>, sub);  // the children; one that does not read fails the node
};

}  // namespace data_module
