#pragma once

#include "core_base/src/base/stream.h"

#include <QPointer>

namespace pos_module {

// Renders the bloc's state now and each later one while the view lives (a state reaches it one
// turn after the bloc has it); the view cancels the answer when it goes.
template <class View, class Bloc, class State>
core_module::StreamSubscription renderBlocStates(View* view, const Bloc& bloc,
                                                 void (View::*render)(const State&)) {
    (view->*render)(bloc.state());
    QPointer<View> self(view);
    return bloc.stream().listen([self, render](const State& state) {
        if (self) (self.data()->*render)(state);
    });
}

}  // namespace pos_module
