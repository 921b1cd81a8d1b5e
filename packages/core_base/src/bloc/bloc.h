#pragma once

#include "core_base/src/base/stream.h"
#include "core_base/src/base/type_text.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>

namespace core_module {

namespace detail {
// Runs an awaiting handler to its end: `start(context)` is called at once, before the caller goes on;
// `event` is kept alive and the handler counted in `running` until it has returned (a throwing one
// too). One coroutine for every event type of every bloc.
QCoro::Task<> runAwaitingHandler(std::shared_ptr<const void> event, std::shared_ptr<int> running,
                                 QCoro::Task<> (*start)(void*), void* context);
}  // namespace detail

// What blocs and cubits share: the current state and the broadcast stream of new states.
template <class State>
class BlocBase {
public:
    explicit BlocBase(State initial) : state_(std::move(initial)) {}
    BlocBase(const BlocBase&) = delete;
    BlocBase& operator=(const BlocBase&) = delete;
    virtual ~BlocBase() {
        if (!isClosed()) controller_.close();
    }

    const State& state() const { return state_; }
    Stream<State> stream() const { return controller_.stream(); }
    bool isClosed() const { return controller_.isClosed(); }

    virtual void close() { controller_.close(); }

protected:
    // A state equal to the current one is not emitted again (after the first emit).
    virtual void emit(State next) {
        if (isClosed()) throw std::logic_error("Cannot emit new states after calling close");
        if (emitted_ && next == state_) return;
        state_ = std::move(next);
        emitted_ = true;
        controller_.add(state_);
    }

    // Emits the current state with one field set: `emitWith(&NoteState::note, event.text)`.
    template <class Field, class Value, class Holder = State>
    void emitWith(Field Holder::*field, Value&& value) {
        static_assert(std::is_base_of_v<Holder, State>, "a field of the state");
        State next = state_;
        next.*field = std::forward<Value>(value);
        emit(std::move(next));
    }

private:
    State state_;
    StreamController<State> controller_ = StreamController<State>::broadcast();
    bool emitted_ = false;
};

// A state holder driven by events. Event is one event type or a std::variant of event types; each
// type has exactly one handler, registered in the constructor with on<E>(...). A handler returns
// void or QCoro::Task<>; an awaiting handler gets its own copy of the event.
template <class Event, class State>
class Bloc : public BlocBase<State> {
public:
    using BlocBase<State>::BlocBase;

    virtual void add(Event event) {
        if (this->isClosed()) throw std::logic_error("Cannot add new events after calling close");
        dispatch(event);
    }

    // How many awaiting handlers have not returned yet; readable after the bloc is gone, so a test
    // can wait until the steps of a deleted bloc have ended.
    std::shared_ptr<const int> runningHandlers() const { return running_; }

protected:
    // Runs the handler of the event's type; for an override of add() that has checked the bloc is open.
    void dispatch(const Event& event) {
        if constexpr (kIsVariant<Event>) {
            const auto alternative = activeAlternative(event);
            call(alternative.first, alternative.second);
        } else {
            call(typeid(event), &event);
        }
    }

    template <class E, class Handler>
    void on(Handler handler) {
        const std::type_index key(typeid(E));
        if (handlers_.contains(key))
            throw std::logic_error("on<E> was called more than once for the same event type");
        if constexpr (std::is_member_function_pointer_v<Handler>) {
            on<E>([this, handler](const E& e) { return invokeMember(handler, e); });
        } else {
            using Result = std::invoke_result_t<Handler&, const E&>;
            if constexpr (std::is_same_v<Result, QCoro::Task<>>) {
                handlers_[key] = [h = std::move(handler), running = running_](const void* e) mutable {
                    const auto event = std::make_shared<const E>(*static_cast<const E*>(e));
                    auto start = [&h, &event] { return h(*event); };
                    auto task = detail::runAwaitingHandler(
                        event, running, [](void* f) { return (*static_cast<decltype(start)*>(f))(); },
                        &start);
                    (void)task;  // runs on by itself
                };
            } else {
                handlers_[key] = [h = std::move(handler)](const void* e) mutable {
                    h(*static_cast<const E*>(e));
                };
            }
        }
    }

private:
    template <class Fn, class E>
    auto invokeMember(Fn fn, const E& e) {
        using Owner = typename MemberOwner<Fn>::type;
        return (static_cast<Owner*>(this)->*fn)(e);
    }
    template <class>
    struct MemberOwner;
    template <class C, class R, class A>
    struct MemberOwner<R (C::*)(A)> {
        using type = C;
    };

    void call(const std::type_info& type, const void* e) {
        auto it = handlers_.find(std::type_index(type));
        if (it == handlers_.end())
            throw std::logic_error("add(" + shortTypeName(type).toStdString() +
                                   ") was called without a registered event handler");
        it->second(e);
    }

    std::unordered_map<std::type_index, std::function<void(const void*)>> handlers_;
    std::shared_ptr<int> running_ = std::make_shared<int>(0);
};

// A state holder with plain methods that emit new states.
template <class State>
class Cubit : public BlocBase<State> {
public:
    using BlocBase<State>::BlocBase;
};

}  // namespace core_module
