#pragma once

#include "data_module/src/entity/level_entity.h"
#include "data_module/src/entity/member_entity.h"
#include "service_module/src/user/open_user.h"
#include "zq_json_kit/src/state_fields.h"

#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace pos_module {

// The member editor: the member being edited (every change replaces it whole), the company's
// member levels, the countries offered and whether the partial-payment switch shows.
struct MemberEditorState {
    PAVU_STATE(MemberEditorState);
    PAVU_FIELD(data_module::MemberEntity, member);
    PAVU_FIELD(std::vector<data_module::LevelEntity>, memberLevels);
    PAVU_FIELD(std::vector<service_module::OpenCountry>, countryList);
    PAVU_FIELD(std::optional<bool>, showAllowPartPayment) = false;

    // Records as their JSON: "MemberEditorState(member: {...}, memberLevels: [...], ...)".
    QString toString() const;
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
