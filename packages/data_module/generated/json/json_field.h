#pragma once

// What an entity header needs to declare its fields. Light on purpose: entity headers include
// only this; the JSON reading and writing code is instantiated in the entity's .cpp
// (json_entity_codec.h).
//
//   struct StorePaymentEntity {
//       PAVU_ENTITY(StorePaymentEntity);
//       PAVU_FIELD(Opt<int64_t>, id);                      // absent until read: written as null
//       PAVU_FIELD(int64_t, accountType) = 0;              // always holds a value
//       PAVU_FIELD(List<StorePaymentEntity>, children);    // a fresh empty list
//   };
//
// The field's key is its name; PAVU_FIELD_KEY gives another. PAVU_REQUIRED declares a field
// without a default. A last argument of options (FieldOption) marks the per-field exceptions.

#include "data_module/generated/json/json_value.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace data_module {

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
        : std::logic_error("LateInitializationError: Field '" + std::string(field) + "' has not been initialized.") {}
};

// A field without a default: reading it before it was set fails with an error naming it.
template <class T>
class Required {
public:
    explicit Required(const char* field) : field_(field) {}
    Required& operator=(T v) {
        value_ = std::move(v);
        return *this;
    }
    const T& get() const {
        if (!value_) throw RequiredFieldError(field_);
        return *value_;
    }
    T& get() {
        if (!value_) throw RequiredFieldError(field_);
        return *value_;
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

namespace json {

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

}  // namespace json
}  // namespace data_module

// Opens an entity: its name for the converter, fromJson / toJson (defined in the entity's .cpp by
// PAVU_DEFINE_ENTITY) and value equality.
#define PAVU_ENTITY(Self)                          \
    bool operator==(const Self&) const = default; \
    PAVU_ENTITY_OWN_EQUALITY(Self)

// The same for an entity that declares its own operator== (an identity compared by id alone).
#define PAVU_ENTITY_OWN_EQUALITY(Self)                          \
    using PavuSelf = Self;                                      \
    static constexpr std::string_view kName = #Self;            \
    static Self fromJson(const ::data_module::json::Json& map); \
    ::data_module::json::Json toJson() const;                   \
    static constexpr int pavuFieldBase = __COUNTER__

// One field, in declaration order. A default follows the macro as an initializer.
#define PAVU_FIELD(Type, name, ...) PAVU_FIELD_KEY(Type, name, #name __VA_OPT__(, ) __VA_ARGS__)

#define PAVU_FIELD_KEY(Type, name, key, ...)                                                              \
    static constexpr auto pavuField(::data_module::json::FieldIndex<__COUNTER__ - pavuFieldBase - 1>) { \
        return ::data_module::json::Field<PavuSelf, Type>{&PavuSelf::name, key __VA_OPT__(, ) __VA_ARGS__}; \
    }                                                                                                    \
    Type name

#define PAVU_REQUIRED(Type, name, ...) \
    PAVU_FIELD_KEY(::data_module::Required<Type>, name, #name __VA_OPT__(, ) __VA_ARGS__) { #name }
