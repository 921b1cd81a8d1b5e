#include "data_module/src/entity/member_entity.h"

#include "data_module/generated/json/json_entity_codec.h"
#include "data_module/src/entity/order_detail_form_entity.h"

#include <charconv>
#include <string_view>

namespace data_module {

PAVU_DEFINE_ENTITY(MemberEntity)
PAVU_DEFINE_ENTITY(MemberPoint)
PAVU_DEFINE_ENTITY(MemberLevel)
PAVU_DEFINE_ENTITY(MemberTag)
PAVU_DEFINE_ENTITY(MemberPointLevelEntity)

namespace {

// A decimal integer with an optional sign and nothing else; none for "", "4.5", "a1" and
// values beyond 64 bits.
std::optional<int64_t> memberIdFromText(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const std::string_view digits = !text.empty() && text.front() == '-' ? text.substr(1) : text;
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

MemberEntity MemberEntity::copyWith(const MemberEntityChanges& changes) const {
    MemberEntity copy = *this;
    if (changes.allowPartialPayment) copy.allowPartialPayment = *changes.allowPartialPayment;
    if (changes.birthday) copy.birthday = changes.birthday;
    if (changes.birthdayStr) copy.birthdayStr = changes.birthdayStr;
    if (changes.countryCode) copy.countryCode = changes.countryCode;
    if (changes.countryId) copy.countryId = changes.countryId;
    if (changes.countryName) copy.countryName = changes.countryName;
    if (changes.dbID) copy.dbID = changes.dbID;
    if (changes.email) copy.email = changes.email;
    if (changes.gender) copy.gender = changes.gender;
    if (changes.genderName) copy.genderName = changes.genderName;
    if (changes.homeAddress) copy.homeAddress = changes.homeAddress;
    if (changes.id) copy.id = changes.id;
    if (changes.name) copy.name = *changes.name;
    if (changes.number) copy.number = changes.number;
    if (changes.phone) copy.phone = *changes.phone;
    if (changes.registerDate) copy.registerDate = changes.registerDate;
    if (changes.vatNo) copy.vatNo = changes.vatNo;
    return copy;
}

std::optional<MemberEntity> toMember(const OrderDetailEntity& order) {
    const OrderDetailForm* form = order.form ? &*order.form : nullptr;
    const auto id = memberIdFromText(form && form->customerId ? std::string_view(*form->customerId) : "");
    if (!id) return std::nullopt;
    MemberEntity member;
    member.id = *id;
    member.name = form->customerName.value_or("");
    member.phone = form->customerPhone.value_or("");
    member.email = form->customerEmail;
    member.vatNo = form->customerVatNo;
    return member;
}

}  // namespace data_module
