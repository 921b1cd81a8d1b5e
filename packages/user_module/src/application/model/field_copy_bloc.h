#pragma once

#include "core_base/src/bloc/base_bloc.h"

namespace user_module {

// A bloc whose input events each carry one value for one state field: a typed text, a toggled
// switch, a chosen country.
template <class Event, class State>
class FieldCopyBloc : public core_module::BaseBloc<Event, State> {
public:
    using core_module::BaseBloc<Event, State>::BaseBloc;

protected:
    // On an event E, the state's `field` takes the event's `value`.
    template <class E, class Field, class Value>
    void onCopy(Field State::*field, Value E::*value) {
        this->template on<E>([this, field, value](const E& event) { this->emitWith(field, event.*value); });
    }
};

}  // namespace user_module
