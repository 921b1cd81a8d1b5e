#pragma once

#include <memory>
#include <optional>
#include <utility>

namespace data_module {

// An optional value held out of line: one pointer where the value would take its whole size. For a
// large member most holders leave empty (a priced line's tax snapshot). It reads as std::optional
// does, copies deeply and compares by value; a copy over a held value is written in its room.
template <class T>
class KeptApart {
public:
    using value_type = T;

    KeptApart() = default;
    KeptApart(std::nullopt_t) {}
    KeptApart(const T& value) : held_(std::make_unique<T>(value)) {}
    KeptApart(T&& value) : held_(std::make_unique<T>(std::move(value))) {}
    KeptApart(const std::optional<T>& value) {
        if (value) held_ = std::make_unique<T>(*value);
    }
    KeptApart(const KeptApart& other) : held_(other ? std::make_unique<T>(*other) : nullptr) {}
    KeptApart(KeptApart&&) noexcept = default;
    ~KeptApart() = default;

    KeptApart& operator=(const KeptApart& other) {
        if (this != &other) assignFrom(other.held_.get());
        return *this;
    }
    KeptApart& operator=(KeptApart&&) noexcept = default;
    KeptApart& operator=(std::nullopt_t) {
        reset();
        return *this;
    }
    KeptApart& operator=(const T& value) {
        assignFrom(&value);
        return *this;
    }
    KeptApart& operator=(T&& value) {
        if (held_)
            *held_ = std::move(value);
        else
            held_ = std::make_unique<T>(std::move(value));
        return *this;
    }
    KeptApart& operator=(const std::optional<T>& value) {
        assignFrom(value ? &*value : nullptr);
        return *this;
    }

    bool has_value() const { return held_ != nullptr; }
    explicit operator bool() const { return has_value(); }
    T& operator*() & { return *held_; }
    const T& operator*() const& { return *held_; }
    T* operator->() { return held_.get(); }
    const T* operator->() const { return held_.get(); }
    T& value() & { return *checked(); }
    const T& value() const& { return *checked(); }
    template <class U>
    T value_or(U&& otherwise) const {
        return held_ ? *held_ : static_cast<T>(std::forward<U>(otherwise));
    }

    template <class... Args>
    T& emplace(Args&&... args) {
        held_ = std::make_unique<T>(std::forward<Args>(args)...);
        return *held_;
    }
    void reset() { held_.reset(); }

    // The std::optional a caller keeps of it.
    operator std::optional<T>() const { return held_ ? std::optional<T>(*held_) : std::nullopt; }

    friend bool operator==(const KeptApart& a, const KeptApart& b) {
        return a.has_value() == b.has_value() && (!a || *a == *b);
    }
    friend bool operator==(const KeptApart& a, std::nullopt_t) { return !a; }
    friend bool operator==(const KeptApart& a, const T& b) { return a && *a == b; }

private:
    void assignFrom(const T* value) {
        if (!value)
            held_.reset();
        else if (held_)
            *held_ = *value;  // in the room the held value keeps
        else
            held_ = std::make_unique<T>(*value);
    }
    T* checked() const {
        if (!held_) throw std::bad_optional_access();
        return held_.get();
    }

    std::unique_ptr<T> held_;
};

}  // namespace data_module
