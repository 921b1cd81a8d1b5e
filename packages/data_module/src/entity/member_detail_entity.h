#pragma once

#include "data_module/generated/json/json_field.h"

namespace data_module {

// A member's details as the server gives them, without the local fields of MemberEntity. The
// VAT number is an integer here, as the server's record has it.
struct MemberDetailEntity {
    PAVU_ENTITY(MemberDetailEntity);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<std::string>, number);
    PAVU_FIELD(Opt<std::string>, name);
    PAVU_FIELD(Opt<std::string>, head);
    PAVU_FIELD(Opt<std::string>, phone);
    PAVU_FIELD(Opt<std::string>, email);
    PAVU_FIELD(Opt<int64_t>, storeId);
    PAVU_FIELD(Opt<std::string>, storeName);
    PAVU_FIELD(Opt<std::string>, lastOrderTime);
    PAVU_FIELD(Opt<std::string>, lastOrderTimeStr);
    PAVU_FIELD(Opt<int64_t>, userId);
    PAVU_FIELD(Opt<std::string>, userName);
    PAVU_FIELD(Opt<bool>, status);
    PAVU_FIELD(Opt<std::string>, registerDate);
    PAVU_FIELD(Opt<std::string>, registerDateStr);
    PAVU_FIELD(Opt<int64_t>, vatNo);
    PAVU_FIELD(Opt<int64_t>, gender);
    PAVU_FIELD(Opt<std::string>, genderName);
    PAVU_FIELD(Opt<std::string>, birthday);
    PAVU_FIELD(Opt<std::string>, birthdayStr);
    PAVU_FIELD(Opt<int64_t>, level);
    PAVU_FIELD(Opt<std::string>, levelName);
};

}  // namespace data_module
