#pragma once

#include "data_module/generated/json/json_field.h"
#include "data_module/src/entity/member_fields.h"

#include <optional>
#include <string>

namespace data_module {

struct OrderDetailEntity;
struct MemberEntityChanges;

// The member (the store's customer) as the whole POS passes it: pulled, stored in the member
// table, chosen in the cart, carried in the order body and pushed. "id" is the server's id, none
// until a member made at this counter is uploaded; "dbID" is its local row id.
struct MemberEntity {
    PAVU_ENTITY(MemberEntity);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<int64_t>, dbID);
    PAVU_FIELD(Opt<std::string>, number);
    PAVU_FIELD(std::string, name) = "";
    PAVU_FIELD(std::string, phone) = "";
    PAVU_FIELD(Opt<std::string>, head);
    PAVU_FIELD(Opt<std::string>, email);
    PAVU_FIELD(Opt<std::string>, homeAddress);
    PAVU_FIELD(Opt<std::string>, actual);  // actual sale amount, decimal text
    PAVU_FIELD(Opt<std::string>, countryName);
    PAVU_FIELD(Opt<int64_t>, countryId);
    PAVU_FIELD(Opt<std::string>, countryCode);
    PAVU_MEMBER_VISIT_FIELDS;
    PAVU_FIELD(Opt<std::string>, vatNo);
    PAVU_MEMBER_PROFILE_FIELDS;
    PAVU_FIELD(Opt<bool>, selected);
    PAVU_FIELD(int64_t, allowPartialPayment) = 0;  // 1 or 0; any other value does not allow it

    // Whether the member may leave part of a sale unpaid: exactly when the value is 1.
    bool allowsPartialPayment() const { return allowPartialPayment == 1; }
    // A copy with the given fields replaced; a field not given keeps its value. To clear a field,
    // set it to none on the copy.
    MemberEntity copyWith(const MemberEntityChanges& changes) const;
};

// The fields the member editor changes, each optional: MemberEntity::copyWith({.name = "Ann"}).
struct MemberEntityChanges {
    std::optional<int64_t> allowPartialPayment;
    std::optional<std::string> birthday;
    std::optional<std::string> birthdayStr;
    std::optional<std::string> countryCode;
    std::optional<int64_t> countryId;
    std::optional<std::string> countryName;
    std::optional<int64_t> dbID;
    std::optional<std::string> email;
    std::optional<int64_t> gender;
    std::optional<std::string> genderName;
    std::optional<std::string> homeAddress;
    std::optional<int64_t> id;
    std::optional<std::string> name;
    std::optional<std::string> number;
    std::optional<std::string> phone;
    std::optional<std::string> registerDate;
    std::optional<std::string> vatNo;
};

// A member's point account.
struct MemberPoint {
    PAVU_ENTITY(MemberPoint);
    PAVU_FIELD(int64_t, id) = 0;
    PAVU_FIELD(int64_t, memberId) = 0;
    PAVU_FIELD(int64_t, totalPoints) = 0;
    PAVU_FIELD(int64_t, availablePoints) = 0;
    PAVU_FIELD(int64_t, frozenPoints) = 0;
    PAVU_FIELD(std::string, gmtCreate) = "";
    PAVU_FIELD(std::string, gmtModified) = "";
};

// A member's level as the point account query gives it.
struct MemberLevel {
    PAVU_ENTITY(MemberLevel);
    PAVU_FIELD(int64_t, id) = 0;
    PAVU_FIELD(std::string, levelName) = "";
    PAVU_FIELD(std::string, levelIcon) = "";
    PAVU_FIELD(std::string, levelDesc) = "";
    PAVU_FIELD(int64_t, minPoints) = 0;
    PAVU_FIELD(int64_t, status) = 0;  // an integer code here, not a flag
    PAVU_FIELD(std::string, gmtCreate) = "";
    PAVU_FIELD(std::string, gmtModified) = "";
};

// One tag given to a member.
struct MemberTag {
    PAVU_ENTITY(MemberTag);
    PAVU_FIELD(int64_t, id) = 0;
    PAVU_FIELD(int64_t, groupId) = 0;
    PAVU_FIELD(std::string, tagName) = "";
    PAVU_FIELD(int64_t, type) = 0;
    PAVU_FIELD(int64_t, status) = 0;
    PAVU_FIELD(JsonValue, memberCount);  // kept as sent
    PAVU_FIELD(std::string, gmtCreate) = "";
    PAVU_FIELD(std::string, gmtModified) = "";
};

// One member's point account, level, tags and balance due. A bad "tag" fails the whole record.
struct MemberPointLevelEntity {
    PAVU_ENTITY(MemberPointLevelEntity);
    PAVU_FIELD(int64_t, memberId) = 0;
    PAVU_FIELD(Opt<MemberPoint>, pointAccount);
    PAVU_FIELD(Opt<MemberLevel>, memberLevel);
    PAVU_FIELD(Opt<List<MemberTag>>, tag);
    PAVU_FIELD(Opt<std::string>, balanceDue);  // decimal text
};

// The order's customer as a new member, for settling the rest of a partly paid order; none when
// the header's customer id is no decimal integer. Only id, name, phone, e-mail and VAT number
// are taken (not the customer number).
std::optional<MemberEntity> toMember(const OrderDetailEntity& order);

}  // namespace data_module
