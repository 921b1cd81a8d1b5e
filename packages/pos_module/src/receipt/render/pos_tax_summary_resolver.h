#pragma once

#include "data_module/src/domain/exception/pricing_failure.h"
#include "data_module/src/domain/value_object/tax_snapshot.h"
#include "data_module/src/domain/value_object/tax_type_entity.h"
#include "data_module/src/entity/promotion_entity.h"

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace data_module {
class TaxSummaryAccumulator;
struct PosInfoVo;
}  // namespace data_module

namespace pos_module {

// One row of a receipt's tax summary: the tax's label and its summed tax as decimal text.
struct PosTaxSummaryRow {
    QString label;
    std::string taxAmount;

    bool operator==(const PosTaxSummaryRow&) const = default;
};

// The tax fields of one goods line or promotion item as the resolver reads them. It only looks
// at what it is given: the caller keeps the pointed-to values alive during the call.
struct PosTaxLineInput {
    std::optional<std::string_view> selectionType;  // wire text, "TAX_GROUP"
    const data_module::TaxSnapshot* snapshot = nullptr;
    const std::vector<data_module::TaxComponentAmount>* components = nullptr;
    const data_module::TaxTypeEntity* legacyTaxType = nullptr;
    std::optional<std::string_view> legacyRate;
    std::optional<std::string_view> legacyTaxableAmount;
    std::optional<std::string_view> legacyTaxAmount;
};

// The tax-relevant part of one goods line of a local order, under the line's own field names.
struct PosTaxSummaryLine {
    std::optional<std::string> taxSelectionType;
    std::optional<data_module::TaxSnapshot> taxSnapshot;
    std::optional<std::vector<data_module::TaxComponentAmount>> taxComponents;
    std::optional<data_module::TaxTypeEntity> taxType;
    std::optional<std::string> effectiveTaxRate;  // not stored with the line: set by its reader
    std::optional<std::string> taxableAmount;
    std::optional<std::string> goodTaxAmount;
    // The items of the line's bundle, add-on and gift promotions.
    std::vector<data_module::PromotionBundledItem> bundleItems;
    std::vector<data_module::PromotionBundledItem> addOnItems;
    std::vector<data_module::PromotionBundledItem> giftItems;

    // From a stored order line's map ("taxSelectionType", "taxSnapshot", "taxComponents",
    // "taxType", "taxableAmount", "goodTaxAmount", and the "bundledItems" of
    // "promotionBundledSale", "promotionAddPurchase" and "promotionGiftPurchase"). Never fails:
    // a value of the wrong kind reads as absent.
    static PosTaxSummaryLine fromPosInfoJson(const nlohmann::ordered_json& line,
                                             std::optional<std::string> effectiveTaxRate);
    // The same fields of a goods line of an order body, copied.
    static PosTaxSummaryLine from(const data_module::PosInfoVo& line,
                                  std::optional<std::string> effectiveTaxRate);
};

// Computes a receipt's tax summary over its goods lines and their promotion items, from frozen
// snapshots, component lists or the legacy single-tax fields. Incomplete tax-group data and
// contradicting facts fail with taxContractSyncRequired, and then no row comes back.
class PosTaxSummaryResolver {
public:
    // Labels the rows without a tax item id: the tax type (id 0, the entry's name, rate and
    // empty-rate flag) or none when the entry has no name, and the canonical rate.
    using LabelFor = std::function<QString(const std::optional<data_module::TaxTypeEntity>& type,
                                           const std::string& rate)>;

    // Rows of taxes with an item id first (by sortNo, absent last, then by id), labelled
    // "name(rate%)"; then the others in the order they came, labelled by labelFor.
    static data_module::PricingResult<std::vector<PosTaxSummaryRow>> resolve(
        const std::vector<PosTaxSummaryLine>& lines, const LabelFor& labelFor);

    // Adds the facts of one line or item to the summary being built.
    static data_module::PricingResult<data_module::PricingDone> addLine(
        data_module::TaxSummaryAccumulator& accumulator, const PosTaxLineInput& input);
};

}  // namespace pos_module
