#pragma once

// The name of a state's field, for the .cpp that writes an event naming the field it changes.

#include "zq_json_kit/src/field_walk.h"
#include "zq_json_kit/src/state_fields.h"

#include <string_view>
#include <type_traits>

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

}  // namespace zq_json_kit
