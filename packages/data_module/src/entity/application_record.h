#pragma once

// The application record that the POS and the ERP modules read alike; each module derives its own
// ApplicationEntity from it, read and written by its own converter.

#include "data_module/generated/json/json_field.h"

#include <cstdint>
#include <string>

namespace data_module {

// An application's record as both modules read it; texts keyed by language code. Every field
// holds a value: the empty text or 0.
struct ApplicationRecord {
    PAVU_FIELDS(ApplicationRecord);
    PAVU_FIELD(int64_t, id) = 0;
    PAVU_FIELD(std::string, name);
    PAVU_FIELD(std::string, logoImage);
    PAVU_FIELD(std::string, description);
    PAVU_FIELD(int64_t, status) = 0;
    PAVU_FIELD(int64_t, price) = 0;
    PAVU_FIELD(int64_t, createUserId) = 0;
    PAVU_FIELD(int64_t, modifyUserId) = 0;
    PAVU_FIELD(std::string, gmtCreate);
    PAVU_FIELD(std::string, gmtModified);
    PAVU_FIELD(std::string, modifyUserName);
    PAVU_FIELD(std::string, createUserName);
    PAVU_FIELD(std::string, zh);
    PAVU_FIELD(std::string, fr);
    PAVU_FIELD(std::string, pt);
    PAVU_FIELD(std::string, en);
    PAVU_FIELD(std::string, ha);
    PAVU_FIELD(std::string, sw);
    PAVU_FIELD(int64_t, systemType) = 0;
};

}  // namespace data_module
