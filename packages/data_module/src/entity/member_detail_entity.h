#pragma once

#include "data_module/generated/json/json_field.h"
#include "data_module/src/entity/member_fields.h"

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
    PAVU_MEMBER_VISIT_FIELDS;
    PAVU_FIELD(Opt<int64_t>, vatNo);
    PAVU_MEMBER_PROFILE_FIELDS;
};

}  // namespace data_module
