#pragma once

#include "zq_json_kit/src/json_field.h"

#include <string_view>

// A POS state declares its fields once, with the records' field macro; its equality and its debug
// text (stateFieldsText, state_fields_text.h) follow from that one list:
//   struct ShiftHandoverRecordDetailState {
//       PAVU_STATE(ShiftHandoverRecordDetailState);
//       PAVU_FIELD(bool, loading) = false;
//       PAVU_FIELD(std::optional<std::string>, handoverId);
//   };
// A member left out of equality is not a state field: such a state keeps its own operator==.
#define PAVU_STATE(Self)                             \
    bool operator==(const Self&) const = default;    \
    using PavuSelf = Self;                           \
    static constexpr std::string_view kName = #Self; \
    static constexpr int pavuFieldBase = __COUNTER__
