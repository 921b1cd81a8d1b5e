#pragma once

#include "core_base/src/helper/assign_text.h"
#include "core_base/src/helper/decimal_figure.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace zq_json_kit {
class JsonTextWriter;
}  // namespace zq_json_kit

namespace data_module {

// One component tax of a tax selection. Plain values: copies are independent.
struct TaxComponent {
    int64_t taxItemId = 0;
    std::string taxName;
    std::string rate = "0";  // percent, canonical (normalizeDecimalString)
    int64_t sortNo = 0;
    std::optional<std::string> externalTaxCode;  // code in an outside tax system; never empty

    // Never fails: every key falls back ("rate" falls back to "taxRate").
    static TaxComponent fromJson(const nlohmann::ordered_json& object);
    // "taxItemId", "taxName", "rate", "sortNo", "externalTaxCode"
    nlohmann::ordered_json toJson() const;
    bool operator==(const TaxComponent&) const = default;
};

// `to = from` over a component an earlier reprice wrote, mostly the same: its texts copied in
// place where they keep their length.
inline void assignComponent(TaxComponent& to, const TaxComponent& from) {
    static_assert(sizeof(TaxComponent) ==
                      2 * sizeof(int64_t) + 2 * sizeof(std::string) + sizeof(std::optional<std::string>),
                  "a new member of TaxComponent is assigned here too");
    to.taxItemId = from.taxItemId;
    core_module::assignText(to.taxName, from.taxName);
    core_module::assignText(to.rate, from.rate);
    to.sortNo = from.sortNo;
    core_module::assignText(to.externalTaxCode, from.externalTaxCode);
}

// A component with its amounts on one line (numbers the pricing set, written as text when read).
struct TaxComponentAmount : TaxComponent {
    core_module::DecimalFigure taxableAmount;
    core_module::DecimalFigure taxAmount;

    static TaxComponentAmount fromJson(const nlohmann::ordered_json& object);
    // The component's five keys, then "taxableAmount", "taxAmount".
    nlohmann::ordered_json toJson() const;
    // The same map's compact text, written straight.
    void writeJsonText(zq_json_kit::JsonTextWriter& out) const;
    bool operator==(const TaxComponentAmount&) const = default;
};

// A component amount as a tax snapshot stores it: the rate goes under "taxRate".
struct TaxSnapshotItem : TaxComponentAmount {
    static TaxSnapshotItem fromJson(const nlohmann::ordered_json& object);
    nlohmann::ordered_json toJson() const;
    void writeJsonText(zq_json_kit::JsonTextWriter& out) const;
    bool operator==(const TaxSnapshotItem&) const = default;
};

}  // namespace data_module
