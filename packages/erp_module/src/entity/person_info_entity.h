#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <cstdint>
#include <string>

namespace erp_module {

// One salesperson as the server returns it. The customer editor takes "id" and "contactName" as
// the customer's salesperson, so both hold a value even when the answer lacks them; the fields
// the application never reads are kept as they came.
struct PersonInfoEntity {
    PAVU_ENTITY(PersonInfoEntity);
    PAVU_FIELD(int64_t, id) = preset<int64_t>;
    PAVU_FIELD(std::string, headImg) = preset<std::string>;
    PAVU_FIELD(std::string, contactName) = preset<std::string>;
    PAVU_FIELD(std::string, contactTel) = preset<std::string>;
    PAVU_FIELD(std::string, contactEmail) = preset<std::string>;
    PAVU_FIELD(JsonValue, deptId);
    PAVU_FIELD(JsonValue, parentId);
    PAVU_FIELD(std::string, employeeNumber) = preset<std::string>;
    PAVU_FIELD(JsonValue, provinceId);
    PAVU_FIELD(std::string, provinceName) = preset<std::string>;
    PAVU_FIELD(JsonValue, cityId);
    PAVU_FIELD(std::string, cityName) = preset<std::string>;
    PAVU_FIELD(JsonValue, regionId);
    PAVU_FIELD(JsonValue, regionName);
    PAVU_FIELD(std::string, address) = preset<std::string>;
    PAVU_FIELD(JsonValue, auditStatus);
    PAVU_FIELD(JsonValue, salesmanStatus);
    PAVU_FIELD(std::string, staffName) = preset<std::string>;
    PAVU_FIELD(JsonValue, extendId);
    PAVU_FIELD(int64_t, status) = preset<int64_t>;
    PAVU_FIELD(JsonValue, countryId);
    PAVU_FIELD(std::string, countryName) = preset<std::string>;
    PAVU_FIELD(JsonValue, whatsApp);
    PAVU_FIELD(JsonValue, entryTime);
    PAVU_FIELD(JsonValue, resignTime);
    PAVU_FIELD(JsonValue, parentName);
    PAVU_FIELD(JsonValue, entryTimeStr);
    PAVU_FIELD(JsonValue, resignTimeStr);
    PAVU_FIELD(std::string, deptName) = preset<std::string>;
};

}  // namespace erp_module
