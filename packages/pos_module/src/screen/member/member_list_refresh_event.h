#pragma once

#include <optional>
#include <string>

namespace pos_module {

// On the event bus: a member was saved at the counter, so member lists reload (with the search
// text when one is given).
struct MemberListRefreshEvent {
    std::optional<std::string> searchText;
};

}  // namespace pos_module
