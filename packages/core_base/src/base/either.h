#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace core_module {

namespace detail {
// Reading the side that is not there is a bug of the caller, never a runtime condition.
[[noreturn]] void throwIllegalEitherUse();
}  // namespace detail

// Constructors rather than bare aggregates: `Left(x)` then compiles also where parenthesized
// aggregate initialisation is missing (clang before 16).
template <class L>
struct Left {
    explicit Left(L v) : value(std::move(v)) {}
    L value;
};
template <class L>
Left(L) -> Left<L>;

template <class R>
struct Right {
    explicit Right(R v) : value(std::move(v)) {}
    R value;
};
template <class R>
Right(R) -> Right<R>;

// The two-sided result of an operation that can fail: left is the failure, right the value.
//   Either<APIError, UserEntity> r = Right(user);
//   if (r.isRight()) use(r.right());
template <class L, class R>
class Either {
public:
    template <class T>
    requires std::is_constructible_v<L, T&&> Either(Left<T> left)
        : data_(std::in_place_index<0>, std::move(left.value)) {}

    template <class T>
    requires std::is_constructible_v<R, T&&> Either(Right<T> right)
        : data_(std::in_place_index<1>, std::move(right.value)) {}

    bool isLeft() const { return data_.index() == 0; }
    bool isRight() const { return data_.index() == 1; }

    const L& left() const& { return std::get<0>(checked(true)); }
    L& left() & { return std::get<0>(checked(true)); }
    L&& left() && { return std::get<0>(std::move(checked(true))); }

    const R& right() const& { return std::get<1>(checked(false)); }
    R& right() & { return std::get<1>(checked(false)); }
    R&& right() && { return std::get<1>(std::move(checked(false))); }

    // The value when right, otherwise the fallback.
    R getOrElse(R fallback) const { return isRight() ? std::get<1>(data_) : std::move(fallback); }

    template <class FL, class FR>
    auto fold(FL&& onLeft, FR&& onRight) const {
        return isLeft() ? std::invoke(std::forward<FL>(onLeft), std::get<0>(data_))
                        : std::invoke(std::forward<FR>(onRight), std::get<1>(data_));
    }

    // Right side transformed, a left passed on unchanged.
    template <class F>
    auto map(F&& f) const -> Either<L, std::invoke_result_t<F, const R&>> {
        if (isLeft()) return Left<L>{std::get<0>(data_)};
        return Right{std::invoke(std::forward<F>(f), std::get<1>(data_))};
    }

    bool operator==(const Either&) const = default;

private:
    std::variant<L, R>& checked(bool wantLeft) {
        if (isLeft() != wantLeft) detail::throwIllegalEitherUse();
        return data_;
    }
    const std::variant<L, R>& checked(bool wantLeft) const {
        if (isLeft() != wantLeft) detail::throwIllegalEitherUse();
        return data_;
    }

    std::variant<L, R> data_;
};

}  // namespace core_module
