#pragma once

#include "core_base/src/base/stream.h"

#include <memory>
#include <optional>

namespace core_module {

// One current value broadcast to its listeners. The first listener receives the current value;
// when the last listener leaves, the stream is gone for good and values are only stored.
template <class T>
class BehaviorSubject {
public:
    BehaviorSubject() : state_(std::make_shared<State>()) {
        std::weak_ptr<State> weak = state_;
        state_->controller = StreamController<T>::broadcast(
            [weak] {
                auto s = weak.lock();
                if (s && s->value && s->controller) s->controller->add(*s->value);
            },
            [weak] {
                if (auto s = weak.lock()) s->controller.reset();
            });
    }
    BehaviorSubject(const BehaviorSubject&) = delete;
    BehaviorSubject& operator=(const BehaviorSubject&) = delete;

    const std::optional<T>& value() const { return state_->value; }

    void setValue(T value) {
        if (state_->value && *state_->value == value) return;
        state_->value = std::move(value);
        if (state_->controller) state_->controller->add(*state_->value);
    }
    void add(T value) { setValue(std::move(value)); }

    std::optional<Stream<T>> stream() const {
        if (!state_->controller) return std::nullopt;
        return state_->controller->stream();
    }

    void close() {
        if (!state_->controller) return;
        auto controller = std::move(state_->controller);
        state_->controller.reset();
        controller->close();
    }

private:
    struct State {
        std::optional<T> value;
        std::optional<StreamController<T>> controller;
    };
    std::shared_ptr<State> state_;
};

}  // namespace core_module
