#pragma once

#include "data_module/generated/json/json_field.h"

namespace data_module {

// A member level (grade). The member-level table keeps "id" as "level_id" and "name".
struct LevelEntity {
    PAVU_ENTITY(LevelEntity);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<std::string>, name);
};

}  // namespace data_module
