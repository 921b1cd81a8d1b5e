#pragma once

#include "core_module/src/base/dispose_bag.h"
#include "core_module/src/bloc/bloc.h"

#include <QString>

namespace core_module {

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

    void add(Event event) override {
        if (this->isClosed()) {
            detail::warnDropped(shortTypeName(typeid(*this)) + QStringLiteral(" add(") + toText(event) +
                                QStringLiteral(") 被忽略 → bloc 已关闭"));
            return;
        }
        Bloc<Event, State>::add(std::move(event));
    }

    void close() override {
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
};

// Base of every cubit, with the same rules.
template <class State>
class BaseCubit : public Cubit<State> {
public:
    using Cubit<State>::Cubit;

    DisposeBag& disposeBag() { return disposeBag_; }

    void close() override {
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
};

}  // namespace core_module
