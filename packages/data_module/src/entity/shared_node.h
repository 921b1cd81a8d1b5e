#pragma once

#include "data_module/generated/json/json_field.h"

#include <memory>
#include <utility>

namespace data_module {

// A part of a record that copies of the record share: a change made through one copy shows in
// all of them. Empty until set; reading an empty one fails naming the field, as a required field
// does. Two holders are equal when both are empty or their parts are equal.
template <class T>
class Shared {
public:
    explicit Shared(const char* field) : field_(field) {}
    Shared(const char* field, T value) : field_(field), part_(std::make_shared<T>(std::move(value))) {}

    bool isSet() const { return part_ != nullptr; }
    const T& get() const {
        if (!part_) throw RequiredFieldError(field_);
        return *part_;
    }
    T& get() {
        if (!part_) throw RequiredFieldError(field_);
        return *part_;
    }
    const T* operator->() const { return &get(); }
    T* operator->() { return &get(); }
    const T& operator*() const { return get(); }
    T& operator*() { return get(); }

    void set(T value) { part_ = std::make_shared<T>(std::move(value)); }
    void reset() { part_.reset(); }
    // The very part another holder has (nothing copied).
    void share(const Shared& other) { part_ = other.part_; }
    bool sharesWith(const Shared& other) const { return part_ && part_ == other.part_; }
    const char* name() const { return field_; }

    bool operator==(const Shared& other) const {
        if (!part_ || !other.part_) return part_ == other.part_;
        return part_ == other.part_ || *part_ == *other.part_;
    }

private:
    const char* field_;
    std::shared_ptr<T> part_;
};

}  // namespace data_module
