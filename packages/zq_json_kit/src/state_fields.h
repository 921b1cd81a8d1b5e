#pragma once

#include "zq_json_kit/src/json_field.h"

#include <string_view>

// A bloc state declares its fields once, with the records' field macro; its equality and its debug
// text follow from that one list:
//   struct ShiftHandoverRecordDetailState {
//       PAVU_STATE(ShiftHandoverRecordDetailState);
//       PAVU_FIELD(bool, loading) = false;
//       PAVU_FIELD(std::optional<std::string>, handoverId);
//   };
// A member left out of equality is not a state field: such a state keeps its own operator==.
// The debug text and the name of a field (state_field_key.h) walk the list in a .cpp.
#define PAVU_STATE(Self)                             \
    bool operator==(const Self&) const = default;    \
    using PavuSelf = Self;                           \
    static constexpr std::string_view kName = #Self; \
    static constexpr int pavuFieldBase = __COUNTER__
