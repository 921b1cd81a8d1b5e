#pragma once

#include "core_base/src/base/stream.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace user_module {

// Subscribes `view` to the bloc's states for as long as both live; `render` runs on each.
template <class BlocT, class StateT>
void listenBlocStates(QWidget* view, BlocT& bloc, std::function<void(const StateT&)> render) {
    QPointer<QWidget> guard(view);
    auto subscription = std::make_shared<core_module::StreamSubscription>();
    *subscription = bloc.stream().listen([guard, render = std::move(render)](const StateT& state) {
        if (guard) render(state);
    });
    QObject::connect(view, &QObject::destroyed, [subscription] { subscription->cancel(); });
}

}  // namespace user_module
