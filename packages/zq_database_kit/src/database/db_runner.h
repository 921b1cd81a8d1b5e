#pragma once

#include <exception>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "core_base/src/base/either.h"
#include "zq_database_kit/src/database/database.h"
#include "zq_database_kit/src/table/db_table.h"

namespace zq_database_kit {

// The failure of a guarded database action; the details are in the log.
struct DatabaseError {
    bool operator==(const DatabaseError&) const = default;
};

inline constexpr const char* kDbErrorMessage = "数据库Sql发生异常";

// Reports a failed statement as "数据库Sql发生异常", marked for upload.
void logDbError(const std::string& error, const std::string& stackTrace = {});
// The same for the exception being handled (call inside a catch block only).
void logCurrentDbError();

namespace detail {

template <class R>
struct Guarded {
    using type = std::optional<R>;
};
// An action answering "maybe a value" is not wrapped a second time.
template <class T>
struct Guarded<std::optional<T>> {
    using type = std::optional<T>;
};
// An action answering nothing gives true when it ran through.
template <>
struct Guarded<void> {
    using type = bool;
};

template <class F, class... Args>
auto runGuarded(F&& action, Args&&... args) -> typename Guarded<std::invoke_result_t<F, Args...>>::type {
    using R = std::invoke_result_t<F, Args...>;
    try {
        if constexpr (std::is_void_v<R>) {
            std::forward<F>(action)(std::forward<Args>(args)...);
            return true;
        } else {
            return std::forward<F>(action)(std::forward<Args>(args)...);
        }
    } catch (...) {
        logCurrentDbError();
        if constexpr (std::is_void_v<R>) {
            return false;
        } else {
            return std::nullopt;
        }
    }
}

}  // namespace detail

// Runs the action; a failure is logged once and answers null (false for an action without result).
template <class F>
auto runDbSafely(F&& action) {
    return detail::runGuarded(std::forward<F>(action));
}

// Runs the action in a transaction of the connection: committed when it returns, rolled back when it or
// the commit fails; a failure is logged once and answers null (false for an action without result).
template <class F>
auto runInTransactionSafely(F&& action, Database& db) {
    return detail::runGuarded([&]() { return db.transaction(std::forward<F>(action)); });
}

// The same for a table or database holder whose connection may not be bound yet: that case is
// a failure like any other, logged and answered with null.
template <class F>
auto runInTransactionSafely(F&& action, const HasDatabase& owner) {
    return detail::runGuarded([&]() { return owner.database().transaction(std::forward<F>(action)); });
}

// Runs the action: Right with its result, or Left with a DatabaseError after logging the failure.
template <class F>
auto runDbEither(F&& action) -> core_module::Either<DatabaseError, std::invoke_result_t<F>> {
    using R = std::invoke_result_t<F>;
    static_assert(!std::is_void_v<R>, "runDbEither needs an action with a result");
    try {
        return core_module::Right<R>{std::forward<F>(action)()};
    } catch (...) {
        logCurrentDbError();
        return core_module::Left<DatabaseError>{DatabaseError{}};
    }
}

}  // namespace zq_database_kit
