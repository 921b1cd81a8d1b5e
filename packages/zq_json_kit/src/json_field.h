#pragma once

// What a record header needs to declare its fields. Light on purpose: record headers include
// only this (through their module's field header); the reading and writing code is instantiated
// in the record's .cpp by the module's codec.
//
//   struct StorePaymentEntity {
//       PAVU_ENTITY(StorePaymentEntity);
//       PAVU_FIELD(Opt<int64_t>, id);                      // absent until read: written as null
//       PAVU_FIELD(int64_t, accountType) = 0;              // always holds a value
//       PAVU_FIELD(List<StorePaymentEntity>, children);    // a fresh empty list
//   };
//
// The field's key is its name; PAVU_FIELD_KEY gives another. A required field (no default) is a
// Required<T, Error>, declared by the module's own macro so that reading it unset throws the
// module's error. A last argument of options (FieldOption) marks the per-field exceptions.

#include "zq_json_kit/src/json_value.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace zq_json_kit {

template <class T>
using Opt = std::optional<T>;
template <class T>
using List = std::vector<T>;

// The "number" of the server: a whole or a real number, whichever the JSON held.
using Number = std::variant<int64_t, double>;

// Reading a required field before it was set.
class RequiredFieldError : public std::logic_error {
public:
    explicit RequiredFieldError(std::string_view field)
        : std::logic_error("LateInitializationError: Field '" + std::string(field) +
                           "' has not been initialized.") {}
};

// A field without a default: reading it before it was set fails with an Error naming it.
template <class T, class Error = RequiredFieldError>
class Required {
public:
    using ValueType = T;
    using ErrorType = Error;

    explicit Required(const char* field) : field_(field) {}
    Required& operator=(T v) {
        value_ = std::move(v);
        return *this;
    }
    const T& get() const {
        if (!value_) throw unset();
        return *value_;
    }
    T& get() {
        if (!value_) throw unset();
        return *value_;
    }
    // The error of reading the field unset; an Error with a static unsetField(name) makes its own.
    Error unset() const {
        if constexpr (requires { Error::unsetField(field_); })
            return Error::unsetField(field_);
        else
            return Error(field_);
    }
    const T& operator*() const { return get(); }
    T& operator*() { return get(); }
    const T* operator->() const { return &get(); }
    T* operator->() { return &get(); }
    bool isSet() const { return value_.has_value(); }
    const char* name() const { return field_; }
    // The codec reads and writes through this, the field name checked at its level.
    std::optional<T>& slot() { return value_; }
    const std::optional<T>& slot() const { return value_; }

    bool operator==(const Required& other) const { return value_ == other.value_; }

private:
    const char* field_;
    std::optional<T> value_;
};

// Per-field exceptions to the generic rules.
enum FieldOption : unsigned {
    kPlain = 0,
    kOmitWhenNull = 1u << 0,  // written only when set (keys appended after the generated ones)
};

template <int I>
struct FieldIndex {};

template <class Entity, class T>
struct Field {
    T Entity::*member;
    std::string_view key;
    unsigned options = kPlain;
};

}  // namespace zq_json_kit

// Opens a record: its name for the converter, fromJson / toJson (defined in the record's .cpp by
// the module's codec) and value equality.
#define PAVU_ENTITY(Self)                         \
    bool operator==(const Self&) const = default; \
    PAVU_ENTITY_OWN_EQUALITY(Self)

// The same for a record that declares its own operator== (an identity compared by id alone).
#define PAVU_ENTITY_OWN_EQUALITY(Self)                    \
    using PavuSelf = Self;                                \
    static constexpr std::string_view kName = #Self;      \
    static Self fromJson(const ::zq_json_kit::Json& map); \
    ::zq_json_kit::Json toJson() const;                   \
    static constexpr int pavuFieldBase = __COUNTER__

// A record that takes its fields from a struct of fields (PAVU_FIELDS) that records of several
// modules share: its own fields, if any, come first, then the base's. The name declared here hides
// the base's field list, which the walk reaches through PavuBase.
#define PAVU_ENTITY_WITH_BASE(Self, Base)                 \
    PAVU_ENTITY(Self);                                    \
    static void pavuField(::zq_json_kit::FieldIndex<-1>); \
    using PavuBase = Base

// The same for a record whose own fields follow the base's, where the server lists them last.
#define PAVU_ENTITY_AFTER_BASE(Self, Base) \
    PAVU_ENTITY_WITH_BASE(Self, Base);     \
    static constexpr bool pavuBaseFirst = true

// Opens a struct of fields without a converter of its own, the base of such records.
#define PAVU_FIELDS(Self)                         \
    bool operator==(const Self&) const = default; \
    using PavuSelf = Self;                        \
    static constexpr int pavuFieldBase = __COUNTER__

// One field, in declaration order. A default follows the macro as an initializer.
#define PAVU_FIELD(Type, name, ...) PAVU_FIELD_KEY(Type, name, #name __VA_OPT__(, ) __VA_ARGS__)

#define PAVU_FIELD_KEY(Type, name, key, ...)                                                          \
    static constexpr auto pavuField(::zq_json_kit::FieldIndex<__COUNTER__ - pavuFieldBase - 1>) {     \
        return ::zq_json_kit::Field<PavuSelf, Type>{&PavuSelf::name, key __VA_OPT__(, ) __VA_ARGS__}; \
    }                                                                                                 \
    Type name
