#pragma once

// The shape a settings answer must have before it replaces what is stored: lists where lists
// belong, texts and whole numbers where they belong. The record readers take almost anything (a
// map read as a text becomes its JSON, a text read as a number 0), so without this a wrong
// answer would be stored, and served, as good settings.

#include "data_module/generated/json/json_field.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <optional>
#include <string>

namespace data_module {
struct CategoryNodeEntity;
struct DeviceNoEntity;
struct StorePaymentEntity;

// No setting text is longer: a longer one is no name, prefix or address.
inline constexpr std::size_t kMaxSettingTextBytes = 4096;
// The widest number part a document-number rule may ask for.
inline constexpr int64_t kMaxOrderRuleDigits = 64;

// Each answers what is wrong with the answer, or nothing when its shape is right.
std::optional<std::string> paymentMethodsShapeFault(const nlohmann::ordered_json& answer);
std::optional<std::string> deviceListShapeFault(const nlohmann::ordered_json& answer);
std::optional<std::string> orderRuleShapeFault(const nlohmann::ordered_json& answer);
std::optional<std::string> categoryTreeShapeFault(const nlohmann::ordered_json& answer);
std::optional<std::string> companyConfigShapeFault(const nlohmann::ordered_json& answer);

// The answers read as records, absent when their shape is wrong (the fault on the debug console):
// the converters of the payment-method, device and category-tree requests.
std::optional<List<StorePaymentEntity>> paymentMethodsOfShape(const nlohmann::ordered_json& answer);
std::optional<List<CategoryNodeEntity>> categoryTreeOfShape(const nlohmann::ordered_json& answer);
std::optional<List<DeviceNoEntity>> devicesOfShape(const nlohmann::ordered_json& answer);

}  // namespace data_module
