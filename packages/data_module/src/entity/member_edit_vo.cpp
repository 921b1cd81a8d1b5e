#include "data_module/src/entity/member_edit_vo.h"

#include "data_module/src/entity/member_entity.h"
#include "zq_json_kit/src/json_or_null.h"

#include <nlohmann/json.hpp>

namespace data_module {

namespace {

std::optional<std::string> editDecimalText(const std::optional<int64_t>& value) {
    if (!value) return std::nullopt;
    return std::to_string(*value);
}

}  // namespace

MemberEditVo MemberEditVo::fromMember(const MemberEntity& member) {
    MemberEditVo body;
    body.id = editDecimalText(member.id);
    body.number = member.number;
    body.name = member.name;
    body.head = member.head;
    body.phone = member.phone;
    body.email = member.email;
    body.storeId = member.storeId;
    body.status = member.status;
    body.registerDate = member.registerDate;
    body.lastOrderTime = member.lastOrderTime;
    body.vatNo = member.vatNo;
    body.gender = member.gender;
    body.birthday = member.birthday;
    body.level = editDecimalText(member.level);
    body.homeAddress = member.homeAddress;
    body.countryId = member.countryId;
    body.countryName = member.countryName;
    body.countryCode = member.countryCode;
    body.allowPartialPayment = member.allowsPartialPayment();
    return body;
}

json::Json MemberEditVo::toJson() const {
    const std::string none;
    json::Json out = json::Json::object();
    out["id"] = zq_json_kit::jsonOrNull(id);
    out["number"] = zq_json_kit::jsonOrNull(number);
    out["name"] = name;
    out["head"] = zq_json_kit::jsonOrNull(head);
    out["phone"] = phone;
    out["email"] = email.value_or(none);
    out["storeId"] = storeId.value_or(0);
    out["status"] = zq_json_kit::jsonOrNull(status);
    out["registerDate"] = registerDate.value_or(none);
    out["lastOrderTime"] = lastOrderTime.value_or(none);
    out["vatNo"] = vatNo.value_or(none);
    out["gender"] = zq_json_kit::jsonOrNull(gender);
    out["birthday"] = birthday.value_or(none);
    out["level"] = level.value_or(none);
    out["homeAddress"] = homeAddress.value_or(none);
    out["countryId"] = countryId.value_or(0);
    out["countryCode"] = countryCode.value_or(none);
    out["countryName"] = countryName.value_or(none);
    out["allowPartialPayment"] = allowPartialPayment ? 1 : 0;
    return out;
}

}  // namespace data_module
