#pragma once

#include "erp_module/src/json/erp_json_field.h"

#include <functional>
#include <optional>
#include <string>

namespace erp_module {

// A payment type of the tax authority, reported with an invoice; equal and hashed by its code.
struct EtimsPaymentEntity {
    PAVU_ENTITY_OWN_EQUALITY(EtimsPaymentEntity);
    PAVU_FIELD(Opt<std::string>, code);
    PAVU_FIELD(Opt<std::string>, codeName);  // shown in the selection list
    PAVU_FIELD(Opt<std::string>, codeDescription);
    PAVU_FIELD(JsonValue, taxRate);  // taken over unconverted

    bool operator==(const EtimsPaymentEntity& other) const { return code == other.code; }
};

}  // namespace erp_module

template <>
struct std::hash<erp_module::EtimsPaymentEntity> {
    std::size_t operator()(const erp_module::EtimsPaymentEntity& payment) const noexcept {
        return std::hash<std::optional<std::string>>{}(payment.code);
    }
};
