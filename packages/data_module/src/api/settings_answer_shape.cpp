/*
 * Checks the JSON of settings answers against small field tables and reports the first mismatch
 * with its path, such as "category tree[2].sub[0].name is of the wrong kind". One helper judges a
 * single value, others walk maps, lists and optional members, and the check for each answer
 * combines them, recursing where records nest. An empty result means the shape is right, so a
 * fault is simply passed up unchanged. The functions that return records run the check first and
 * read only an answer that passed.
 */
#include "data_module/src/api/settings_answer_shape.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/entity/category_node_entity.h"
#include "data_module/src/entity/device_no_entity.h"
#include "data_module/src/entity/store_payment_entity.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <span>
#include <string_view>

namespace data_module {

namespace {

using ShapeJson = nlohmann::ordered_json;
using ShapeFault = std::optional<std::string>;

// What a value may be: text is limited in length, whole also takes a decimal text, flag takes a
// boolean or a whole number, and digits is a whole number from 0 to kMaxOrderRuleDigits.
enum class SettingKind { text, textOrWhole, whole, flag, digits };

// One row of a field table. A row that does not set required lets its key be missing or null.
struct SettingField {
    const char* key;
    SettingKind kind;
    bool required = false;
};

// A JSON whole number, or a text of one (ids travel as texts too).
std::optional<int64_t> settingWhole(const ShapeJson& value) {
    if (value.is_number_integer()) {
        // An unsigned value above INT64_MAX would come out of the int64_t read below as a
        // different number, so it counts as not whole.
        if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX))
            return std::nullopt;
        return value.get<int64_t>();
    }
    // A number with a decimal point, even 3.0, is not an integer to the JSON library and ends
    // here, as do booleans, lists and maps.
    if (!value.is_string()) return std::nullopt;
    const auto& text = value.get_ref<const std::string&>();
    // One leading minus is cut off for the check only; the conversion below still reads the full
    // text. "-12" is checked as "12", while "+12", " 12" and "--12" fail on their first remaining
    // character.
    const std::string_view digits = text.starts_with('-') ? std::string_view(text).substr(1) : text;
    // Eighteen digits always fit an int64_t, whose maximum has nineteen, so stoll cannot overflow.
    // Leading zeros count towards the eighteen, and an empty text or a lone "-" is refused because
    // stoll would throw on it.
    if (digits.empty() || digits.size() > 18 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    return std::stoll(text);
}

bool settingFits(SettingKind kind, const ShapeJson& value) {
    switch (kind) {
        case SettingKind::text:
            return value.is_string() && value.get_ref<const std::string&>().size() <= kMaxSettingTextBytes;
        case SettingKind::textOrWhole:
            // Texts are settled by the first test; the second one lets JSON whole numbers through.
            return settingFits(SettingKind::text, value) || settingWhole(value).has_value();
        case SettingKind::whole:
            return settingWhole(value).has_value();
        case SettingKind::flag:
            // Any whole number passes, not just 0 and 1, and so does a text such as "1".
            return value.is_boolean() || settingWhole(value).has_value();
        case SettingKind::digits: {
            const auto width = settingWhole(value);
            // The value is read only once it is known to exist. With the limit of 64, both 0 and
            // "64" pass, while -1 and 65 do not.
            return width && *width >= 0 && *width <= kMaxOrderRuleDigits;
        }
    }
    return false;
}

// A map whose listed fields are absent, null or of their kind (required ones present).
ShapeFault settingMapFault(const ShapeJson& value, std::span<const SettingField> fields,
                           const std::string& where) {
    if (!value.is_object()) return where + " is not a map";
    // Only keys listed in the table are looked at, so an extra key in the answer is no fault.
    for (const auto& field : fields) {
        const auto found = value.find(field.key);
        // Null is treated like a missing key and must be handled before the kind test, since no
        // kind accepts null.
        if (found == value.end() || found->is_null()) {
            if (field.required) return where + " has no " + field.key;
            continue;
        }
        if (!settingFits(field.kind, *found)) return where + "." + field.key + " is of the wrong kind";
    }
    return std::nullopt;
}

// A list whose every item passes `itemFault`.
template <class F>
ShapeFault settingListFault(const ShapeJson& value, const std::string& where, F&& itemFault) {
    if (!value.is_array()) return where + " is not a list";
    // An empty list passes, as it has no item to fail. The index goes into the path, so the third
    // item of "devices" is reported as "devices[2]".
    for (std::size_t i = 0; i < value.size(); ++i)
        if (auto fault = itemFault(value[i], where + "[" + std::to_string(i) + "]")) return fault;
    return std::nullopt;
}

// An optional member that, when given, passes `fault`.
template <class F>
ShapeFault settingMemberFault(const ShapeJson& map, const char* key, const std::string& where, F&& fault) {
    // The caller must already know that map is an object: on any other value find gives end(), and
    // the member would pass as absent.
    const auto found = map.find(key);
    if (found == map.end() || found->is_null()) return std::nullopt;
    return fault(*found, where + "." + key);
}

// The "children" list has no row here because no SettingKind describes a list; paymentMethodFault
// checks it separately.
constexpr SettingField kPaymentMethodFields[] = {
    {"id", SettingKind::whole},          {"name", SettingKind::text},
    {"status", SettingKind::whole},      {"isDefault", SettingKind::whole},
    {"icon", SettingKind::text},         {"accountType", SettingKind::whole},
    {"paymentType", SettingKind::whole}, {"valueVal", SettingKind::whole},
};

// Sub-methods nest as deep as the answer does, which the HTTP layer holds to a few hundred levels.
ShapeFault paymentMethodFault(const ShapeJson& method, const std::string& where) {
    if (auto fault = settingMapFault(method, kPaymentMethodFields, where)) return fault;
    return settingMemberFault(method, "children", where,
                              [](const ShapeJson& children, const std::string& at) {
                                  return settingListFault(children, at, &paymentMethodFault);
                              });
}

// A device without storeId, deviceNo or deviceIdentifier is refused; the other fields may be
// missing.
constexpr SettingField kDeviceFields[] = {
    {"enterpriseId", SettingKind::whole},           {"companyId", SettingKind::whole},
    {"storeId", SettingKind::whole, true},          {"deviceNo", SettingKind::text, true},
    {"deviceIdentifier", SettingKind::whole, true}, {"deviceName", SettingKind::text},
};

constexpr SettingField kOrderRuleListFields[] = {
    {"nums", SettingKind::whole},
    {"text", SettingKind::text},
    {"digit", SettingKind::digits},
    {"state", SettingKind::flag},
};
constexpr SettingField kOrderRuleTimeFields[] = {
    {"text", SettingKind::text},
    {"format", SettingKind::text},
    {"digit", SettingKind::digits},
    {"state", SettingKind::flag},
};

// One rule: a map with an optional counter rule ("list") and date rule ("time").
ShapeFault orderRulePartFault(const ShapeJson& rule, const std::string& where) {
    // Tested here because no field table is applied to the rule itself; without it a text or list
    // would pass as a rule with neither part.
    if (!rule.is_object()) return where + " is not a map";
    if (auto fault =
            settingMemberFault(rule, "list", where, [](const ShapeJson& list, const std::string& at) {
                return settingMapFault(list, kOrderRuleListFields, at);
            }))
        return fault;
    return settingMemberFault(rule, "time", where, [](const ShapeJson& time, const std::string& at) {
        return settingMapFault(time, kOrderRuleTimeFields, at);
    });
}

constexpr SettingField kCategoryFields[] = {
    {"id", SettingKind::textOrWhole},   {"pid", SettingKind::textOrWhole},  {"name", SettingKind::text},
    {"data", SettingKind::textOrWhole}, {"code", SettingKind::textOrWhole},
};

// Checks the node's own fields, then every entry of "sub" with this same function, so a fault deep
// in the tree carries its whole path. A node whose "sub" is missing, null or empty is a leaf and
// passes.
ShapeFault categoryNodeFault(const ShapeJson& node, const std::string& where) {
    if (auto fault = settingMapFault(node, kCategoryFields, where)) return fault;
    return settingMemberFault(node, "sub", where, [](const ShapeJson& sub, const std::string& at) {
        return settingListFault(sub, at, &categoryNodeFault);
    });
}

// Which flags must be there is the company table's rule; here only their kinds.
constexpr SettingField kCompanyConfigFields[] = {
    {"mandatoryInventoryVerification", SettingKind::whole},
    {"limitPriceSetting", SettingKind::whole},
    {"cusInfoVerification", SettingKind::whole},
    {"posTransferReceive", SettingKind::whole},
    {"salesmanInfoVerification", SettingKind::whole},
    {"allowFutureDate", SettingKind::whole},
    {"zeroPriceSaleAllowed", SettingKind::whole},
    {"posCustomerCreditEnabled", SettingKind::whole},
    {"autoAuthorizeCustomerCredit", SettingKind::whole},
    {"burden", SettingKind::flag},
};

}  // namespace

std::optional<std::string> paymentMethodsShapeFault(const nlohmann::ordered_json& answer) {
    return settingListFault(answer, "payment methods", &paymentMethodFault);
}

std::optional<std::string> deviceListShapeFault(const nlohmann::ordered_json& answer) {
    return settingListFault(answer, "devices", [](const ShapeJson& device, const std::string& where) {
        return settingMapFault(device, kDeviceFields, where);
    });
}

// The keys are tested with contains, which is true for a null value as well: {"saleOrderRule":
// null} passes, while {} is a fault. The sale rule is checked first, so its fault is the one
// reported when both are wrong.
std::optional<std::string> orderRuleShapeFault(const nlohmann::ordered_json& answer) {
    if (!answer.is_object()) return std::string("number rule is not a map");
    // a company without rules sends both as null; a map of neither is no rule
    if (!answer.contains("saleOrderRule") && !answer.contains("returnOrderRule"))
        return std::string("number rule has neither saleOrderRule nor returnOrderRule");
    if (auto fault = settingMemberFault(answer, "saleOrderRule", "number rule", &orderRulePartFault))
        return fault;
    return settingMemberFault(answer, "returnOrderRule", "number rule", &orderRulePartFault);
}

std::optional<std::string> categoryTreeShapeFault(const nlohmann::ordered_json& answer) {
    return settingListFault(answer, "category tree", &categoryNodeFault);
}

// No row of the table is required, so an empty map passes.
std::optional<std::string> companyConfigShapeFault(const nlohmann::ordered_json& answer) {
    return settingMapFault(answer, kCompanyConfigFields, "company configuration");
}

// A wrong shape gives nullopt after a debug line; otherwise the result is whatever the registry's
// converter returns. The two functions below work the same way for their own records.
std::optional<List<StorePaymentEntity>> paymentMethodsOfShape(const nlohmann::ordered_json& answer) {
    if (const auto fault = paymentMethodsShapeFault(answer)) {
        json::debugPrint("payment methods not stored: " + *fault);
        return std::nullopt;
    }
    return fromJsonAsT<List<StorePaymentEntity>>(answer);
}

std::optional<List<CategoryNodeEntity>> categoryTreeOfShape(const nlohmann::ordered_json& answer) {
    if (const auto fault = categoryTreeShapeFault(answer)) {
        json::debugPrint("category tree not stored: " + *fault);
        return std::nullopt;
    }
    return fromJsonAsT<List<CategoryNodeEntity>>(answer);
}

std::optional<List<DeviceNoEntity>> devicesOfShape(const nlohmann::ordered_json& answer) {
    if (const auto fault = deviceListShapeFault(answer)) {
        json::debugPrint("devices not stored: " + *fault);
        return std::nullopt;
    }
    return fromJsonAsT<List<DeviceNoEntity>>(answer);
}

}  // namespace data_module
