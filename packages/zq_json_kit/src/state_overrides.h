#pragma once

// The overrides of a state's copyWith, each naming the state's field once; the copy follows:
//   struct GoodsListStateOverrides {
//       PAVU_OVERRIDES(GoodsListStateOverrides, GoodsListState);
//       PAVU_OVERRIDE(categories);  // a std::optional of the field's own type
//   };
//   GoodsListState GoodsListState::copyWith(const GoodsListStateOverrides& overrides) const {
//       return zq_json_kit::withOverrides(*this, overrides);
//   }
// An override left empty keeps the old value; an optional field's override holding an empty value
// clears the field. The overrides stay an aggregate (`copyWith({.categories = ...})`) and follow the
// state's declaration, which their field types read.

#include <optional>
#include <utility>

namespace zq_json_kit {

template <int I>
struct OverrideIndex {};

template <class Overrides, class State, class T>
struct Override {
    std::optional<T> Overrides::*own;
    T State::*target;
};

template <class Overrides, int I = 0>
constexpr int overrideCount() {
    if constexpr (requires { Overrides::pavuOverride(OverrideIndex<I>{}); })
        return overrideCount<Overrides, I + 1>();
    else
        return I;
}

template <class Overrides>
typename Overrides::PavuState withOverrides(typename Overrides::PavuState state, const Overrides& overrides) {
    [&]<int... I>(std::integer_sequence<int, I...>) {
        const auto apply = [&](const auto& field) {
            if (const auto& value = overrides.*field.own) state.*field.target = *value;
        };
        (apply(Overrides::pavuOverride(OverrideIndex<I>{})), ...);
    }
    (std::make_integer_sequence<int, overrideCount<Overrides>()>{});
    return state;
}

}  // namespace zq_json_kit

// Opens the overrides of State.
#define PAVU_OVERRIDES(Self, State) \
    using PavuSelf = Self;          \
    using PavuState = State;        \
    static constexpr int pavuOverrideBase = __COUNTER__

// The override of the state's field `name`, in declaration order.
#define PAVU_OVERRIDE(name)                                                                                \
    static constexpr auto pavuOverride(::zq_json_kit::OverrideIndex<__COUNTER__ - pavuOverrideBase - 1>) { \
        return ::zq_json_kit::Override<PavuSelf, PavuState, decltype(PavuState::name)>{&PavuSelf::name,    \
                                                                                       &PavuState::name};  \
    }                                                                                                      \
    std::optional<decltype(PavuState::name)> name
