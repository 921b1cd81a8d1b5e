#pragma once

#include "core_base/src/base/dispose_bag.h"
#include "core_base/src/bloc/bloc.h"

#include <QString>

#include <memory>

namespace core_module {

// Whether a bloc is still there to go on with: false once it was closed or destroyed. A handler
// takes one before its first co_await and asks it after each: the owner (a page) may close or
// delete the bloc while the handler waits, and then no further step of it may run.
class BlocAlive {
public:
    BlocAlive() = default;
    explicit BlocAlive(std::weak_ptr<const void> token) : token_(std::move(token)) {}
    explicit operator bool() const { return !token_.expired(); }

private:
    std::weak_ptr<const void> token_;
};

namespace detail {
// Warns through AppLogger when one is registered, on the console otherwise.
void warnDropped(const QString& line);
}  // namespace detail

// Base of every bloc: owns a DisposeBag released on close; an event added or a state emitted after
// close is dropped with one warning line.
template <class Event, class State>
class BaseBloc : public Bloc<Event, State> {
public:
    using Bloc<Event, State>::Bloc;

    DisposeBag& disposeBag() { return disposeBag_; }
    BlocAlive lifetime() const { return BlocAlive(openToken_); }

    void add(Event event) override {
        if (this->isClosed()) {
            detail::warnDropped(shortTypeName(typeid(*this)) + QStringLiteral(" add(") + toText(event) +
                                QStringLiteral(") 被忽略 → bloc 已关闭"));
            return;
        }
        // The event is handed on by reference: moving it into Bloc::add would compile a move of
        // the event variant for every bloc.
        this->dispatch(event);
    }

    void close() override {
        openToken_.reset();
        disposeBag_.dispose();
        Bloc<Event, State>::close();
    }

protected:
    void emit(State next) override {
        if (this->isClosed()) {
            detail::warnDropped(shortTypeName(typeid(*this)) + QStringLiteral(" emit(") + toText(next) +
                                QStringLiteral(") 被忽略 → bloc 已关闭"));
            return;
        }
        Bloc<Event, State>::emit(std::move(next));
    }

private:
    DisposeBag disposeBag_;
    std::shared_ptr<const void> openToken_ = std::make_shared<char>();
};

// Base of every cubit, with the same rules.
template <class State>
class BaseCubit : public Cubit<State> {
public:
    using Cubit<State>::Cubit;

    DisposeBag& disposeBag() { return disposeBag_; }
    BlocAlive lifetime() const { return BlocAlive(openToken_); }

    void close() override {
        openToken_.reset();
        disposeBag_.dispose();
        Cubit<State>::close();
    }

protected:
    void emit(State next) override {
        if (this->isClosed()) {
            detail::warnDropped(shortTypeName(typeid(*this)) + QStringLiteral(" emit(") + toText(next) +
                                QStringLiteral(") 被忽略 → cubit 已关闭"));
            return;
        }
        Cubit<State>::emit(std::move(next));
    }

private:
    DisposeBag disposeBag_;
    std::shared_ptr<const void> openToken_ = std::make_shared<char>();
};

}  // namespace core_module
