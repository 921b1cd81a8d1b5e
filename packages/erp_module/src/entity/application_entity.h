#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>

namespace erp_module {

// An application record (the data module has its own class of this name, with further keys).
// Every field holds a value: the empty text or 0.
struct ApplicationEntity {
    PAVU_ENTITY(ApplicationEntity);
    PAVU_FIELD(int64_t, id) = 0;
    PAVU_FIELD(std::string, name) = "";
    PAVU_FIELD(std::string, logoImage) = "";
    PAVU_FIELD(std::string, description) = "";
    PAVU_FIELD(int64_t, status) = 0;
    PAVU_FIELD(int64_t, price) = 0;
    PAVU_FIELD(int64_t, createUserId) = 0;
    PAVU_FIELD(int64_t, modifyUserId) = 0;
    PAVU_FIELD(std::string, gmtCreate) = "";
    PAVU_FIELD(std::string, gmtModified) = "";
    PAVU_FIELD(std::string, modifyUserName) = "";
    PAVU_FIELD(std::string, createUserName) = "";
    PAVU_FIELD(std::string, zh) = "";  // texts by language code
    PAVU_FIELD(std::string, fr) = "";
    PAVU_FIELD(std::string, pt) = "";
    PAVU_FIELD(std::string, en) = "";
    PAVU_FIELD(std::string, ha) = "";
    PAVU_FIELD(std::string, sw) = "";
    PAVU_FIELD(int64_t, systemType) = 0;
};

}  // namespace erp_module
