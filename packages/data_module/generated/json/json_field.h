#pragma once

// What an entity header needs to declare its fields. Light on purpose: entity headers include
// only this; the JSON reading and writing code is instantiated in the entity's .cpp
// (json_entity_codec.h). The declaration mechanism itself is zq_json_kit's, shared with the ERP
// module; this header gives it the data module's names and its required-field macro.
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
#include "zq_json_kit/src/json_field.h"

namespace data_module {

using zq_json_kit::List;
using zq_json_kit::Number;
using zq_json_kit::Opt;
using zq_json_kit::RequiredFieldError;

// A field without a default: reading it before it was set fails with a RequiredFieldError.
template <class T>
using Required = zq_json_kit::Required<T>;

namespace json {
using zq_json_kit::Field;
using zq_json_kit::FieldIndex;
using zq_json_kit::FieldOption;
using zq_json_kit::kOmitWhenNull;
using zq_json_kit::kPlain;
}  // namespace json

}  // namespace data_module

#define PAVU_REQUIRED(Type, name, ...)                                                      \
    PAVU_FIELD_KEY(::data_module::Required<Type>, name, #name __VA_OPT__(, ) __VA_ARGS__) { \
#name                                                                               \
    }
