#pragma once

#include "data_module/generated/json/json_value.h"

#include <cstdint>
#include <optional>
#include <string>

namespace data_module {

struct MemberEntity;

// The body of the member create/update request, built from a local member and sent exactly as
// toJson writes it. Nothing reads it back. The member's local row id and display texts are not
// part of it.
struct MemberEditVo {
    std::optional<std::string> id;  // the server id as decimal text; none before the first upload
    std::optional<std::string> number;
    std::string name;
    std::optional<std::string> head;
    std::string phone;
    std::optional<std::string> email;
    std::optional<int64_t> storeId;
    std::optional<bool> status;
    std::optional<std::string> registerDate;
    std::optional<std::string> lastOrderTime;
    std::optional<std::string> vatNo;
    std::optional<int64_t> gender;
    std::optional<std::string> birthday;
    std::optional<std::string> level;  // decimal text
    std::optional<std::string> homeAddress;
    std::optional<int64_t> countryId;
    std::optional<std::string> countryName;
    std::optional<std::string> countryCode;
    bool allowPartialPayment = false;

    static MemberEditVo fromMember(const MemberEntity& member);

    // Every key, always, in the server's order; a missing value becomes null, the empty text or
    // 0 by key, and the partial-payment flag 1 or 0.
    json::Json toJson() const;

    bool operator==(const MemberEditVo&) const = default;
};

}  // namespace data_module
