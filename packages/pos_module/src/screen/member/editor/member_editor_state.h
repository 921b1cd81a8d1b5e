#pragma once

#include "data_module/src/entity/level_entity.h"
#include "data_module/src/entity/member_entity.h"
#include "service_module/src/user/open_user.h"

#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace pos_module {

// The member editor: the member being edited (every change replaces it whole), the company's
// member levels, the countries offered and whether the partial-payment switch shows.
struct MemberEditorState {
    data_module::MemberEntity member;
    std::vector<data_module::LevelEntity> memberLevels;
    std::vector<service_module::OpenCountry> countryList;
    std::optional<bool> showAllowPartPayment = false;

    // "MemberEditorState(member: ..., memberLevels: [...], countryList: [...], showAllowPartPayment: false)"
    QString toString() const;
    bool operator==(const MemberEditorState&) const = default;
};

// What a successful save answers: whether "Confirm & order" was used and the saved member with
// its local row id.
struct MemberEditorResult {
    bool toOrder = false;
    data_module::MemberEntity member;
};

struct MemberEditorInitEvent {};
struct MemberEditorModifyEvent {
    data_module::MemberEntity member;
};
// toOrder: true for "Confirm & order".
struct MemberEditorSubmitEvent {
    bool toOrder = false;
};

using MemberEditorEvent =
    std::variant<MemberEditorInitEvent, MemberEditorModifyEvent, MemberEditorSubmitEvent>;

}  // namespace pos_module
