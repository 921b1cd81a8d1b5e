#pragma once

#include "data_module/src/entity/member_entity.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace pos_module {

// A page of the member list (page numbers from 1; the first load asks for 0) with the search text.
struct MemberLoadEvent {
    int64_t page = 0;
    std::optional<std::string> keyword;
};

struct MemberSelectedEvent {
    data_module::MemberEntity member;
};

// Member ids below are server ids; none for a member not yet uploaded.
struct MemberLoadOrderEvent {
    std::optional<int64_t> memberId;
    int64_t page = 1;
};

// The profile tab picked: 0 information, 1 orders, 2 point records (coupons without points), 3 coupons.
struct MemberChangeTabEvent {
    int index = 0;
};

struct MemberLoadAmountEvent {
    std::optional<int64_t> memberId;
};

struct MemberLoadMutlPointLevelEvent {
    std::vector<int64_t> memberIds;
};

struct MemberLoadRedeemRecordEvent {
    std::optional<int64_t> memberId;
    int64_t page = 1;
};

struct MemberLoadPointConfigEvent {};

using MemberEvent = std::variant<MemberLoadEvent, MemberSelectedEvent, MemberLoadOrderEvent,
                                 MemberChangeTabEvent, MemberLoadAmountEvent, MemberLoadMutlPointLevelEvent,
                                 MemberLoadRedeemRecordEvent, MemberLoadPointConfigEvent>;

}  // namespace pos_module
