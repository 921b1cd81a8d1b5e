#pragma once

// A state's declared fields for a .cpp: the name of one (for an event naming the field it changes)
// and all of them as one tuple (for a hash over them).

#include "zq_json_kit/src/field_walk.h"
#include "zq_json_kit/src/state_fields.h"

#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

namespace zq_json_kit {

// Empty for a member that is no declared field.
template <class State, class T>
std::string_view stateFieldKey(T State::*member) {
    std::string_view key;
    forEachField<State>([&](const auto& field) {
        if constexpr (std::is_same_v<decltype(field.member), T State::*>)
            if (field.member == member) key = field.key;
    });
    return key;
}

// References to the state's declared fields, in order.
template <class State>
auto stateFieldsTie(const State& state) {
    return [&]<int... I>(std::integer_sequence<int, I...>) {
        return std::tie(state.*State::pavuField(FieldIndex<I>{}).member...);
    }
    (std::make_integer_sequence<int, fieldCount<State>()>{});
}

}  // namespace zq_json_kit
