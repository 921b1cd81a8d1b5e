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
// A member left out of equality is not a state field. A state whose equality is its own (records
// compared as their JSON, a shared answer by identity) still declares every field, for its text, and
// defines operator== beside it:
//   struct CustomerDetailState {
//       PAVU_STATE_OWN_EQUALITY(CustomerDetailState);
//       PAVU_FIELD(std::optional<CustomerEntity>, customer);
//       bool operator==(const CustomerDetailState& other) const;
//   };
// A state that extends a struct declared the same way names it, and the base's fields follow its own:
//   struct SalesState : SalesListFilter {
//       PAVU_STATE_WITH_BASE(SalesState, SalesListFilter);
//       PAVU_FIELD(std::optional<int64_t>, total);
//   };
// The debug text and the name of a field (state_field_key.h) walk the list in a .cpp.
#define PAVU_STATE(Self)                          \
    bool operator==(const Self&) const = default; \
    PAVU_STATE_OWN_EQUALITY(Self)

#define PAVU_STATE_OWN_EQUALITY(Self)                \
    using PavuSelf = Self;                           \
    static constexpr std::string_view kName = #Self; \
    static constexpr int pavuFieldBase = __COUNTER__

#define PAVU_STATE_WITH_BASE(Self, Base) \
    PAVU_STATE(Self);                    \
    using PavuBase = Base
