#pragma once

#include "core_base/src/helper/decimal.h"
#include "core_base/src/value_object/quantity_element.h"
#include "data_module/src/domain/value_object/promotion_action.h"
#include "data_module/src/domain/value_object/tax_selection.h"
#include "data_module/src/domain/value_object/tax_type_entity.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace data_module {

// The named overrides of SkuItem::copyWith; one left empty keeps the line's value, so none of
// these fields can be cleared through it. (Outside SkuItem: GCC takes no `= {}` of a nested struct
// with default member initialisers inside its enclosing class.)
struct SkuItemOverrides {
    std::optional<std::string> changedPrice;
    std::optional<bool> isPresale;
    std::optional<bool> isTriggerPresale;
    std::optional<std::string> maxOriginPrice;
    std::optional<int64_t> orderType;
    std::optional<std::string> originPrice;
    std::optional<std::string> pointDeductAmount;
    std::optional<int64_t> pointDeductPoints;
    std::optional<int64_t> pointDeductRuleId;
    std::optional<int64_t> pointRedeemEnabled;
    std::shared_ptr<const PromotionAction> promotion;
    std::optional<core_module::QuantityElement> quantity;
    std::optional<std::vector<std::string>> serials;
    std::optional<core_module::QuantityElement> stock;
    std::optional<std::string> uuid;
};

// One line of the point-of-sale cart (also a goods-grid item). Prices are decimal texts.
struct SkuItem {
    // What a reprice reads of a line comes first, together: a cart line is over a kilobyte and a
    // reprice goes over a long cart twice. The tax contract: these four absent on a line sold
    // without one (taxContractVersion, saleTaxGroupId, saleTaxSelectionType, taxSelection).
    std::optional<TaxSelection> taxSelection;
    int64_t skuId = 0;
    core_module::QuantityElement quantity;
    std::shared_ptr<const PromotionAction> promotion;
    std::string originPrice = "0";
    std::optional<std::string> changedPrice;  // a price set for this line by the cashier or a promotion
    std::optional<std::string> saleTaxRate;   // percent
    std::optional<int64_t> taxContractVersion;
    std::optional<int64_t> saleTaxGroupId;
    std::optional<std::string> saleTaxSelectionType;  // wire value
    std::string name;
    std::string specificationAttribute;
    std::optional<TaxTypeEntity> saleTaxType;
    std::string uuid;
    int64_t goodsId = 0;
    int64_t unitId = 0;
    int64_t baseUnitId = 0;
    int64_t unitConvertValue = 0;
    int64_t id = 0;  // the store SKU id: the goods item of the line
    std::string unitName;
    std::string maxOriginPrice = "0";
    std::string imageURL;
    bool isSingleSku = false;
    bool isMulUnit = false;
    bool isMulSpecification = false;
    bool isSerial = false;
    std::vector<std::string> serials;
    std::optional<core_module::QuantityElement> stock;
    bool isSubBundle = false;
    bool isSubAddOn = false;
    bool isBundle = false;
    bool isAddOn = false;
    bool isGiftPurchase = false;
    bool isPriceDrop = false;
    bool isPresale = false;
    bool isTriggerPresale = false;
    int64_t priceDropRate = 0;
    int64_t pointRedeemEnabled = 0;
    std::optional<int64_t> pointDeductPoints;
    std::optional<std::string> pointDeductAmount;
    std::optional<int64_t> pointDeductRuleId;
    std::optional<std::string> couponAmount;
    std::optional<int64_t> couponId;
    int64_t orderType = 1;  // 1 an ordinary sale line, 2 a points-redemption line
    std::optional<std::string> productionMethod;

    // The unit price the line sells at: the changed price, else a bundle's or a price drop's price,
    // else the origin price.
    std::string effectivePrice() const;
    // As effectivePrice, but a price drop is not taken into account.
    std::string basePrice() const;
    bool hasChangedPrice() const { return changedPrice.has_value(); }
    // For a price-drop line: the origin price minus the effective price at 9 places (not limited to
    // positive values); none for a line without a price drop.
    std::optional<std::string> priceDropUnitDiscount() const;
    // The line's amount including tax at 9 places; an add-on set is counted once, not per unit.
    std::string lineAmount() const;
    // The same amount as a number, for pricing loops.
    core_module::Decimal lineAmountValue() const;
    // The price text the line amount counts per unit: the changed price, else an add-on's retail
    // price, a bundle's or a price drop's price, else the origin price.
    std::string_view linePriceText() const;
    // The line amount at the number of linePriceText(), for a reprice that has read it already.
    core_module::Decimal lineAmountAt(const core_module::Decimal& linePrice) const;
    // True for a line without a tax contract; otherwise whether its contract is version 1 with a
    // complete cached selection of the line's type (and, for a tax group, of its group). Never throws.
    bool hasCompleteTaxSelection() const;
    bool hasTaxContractField() const;

    // The stored form of the line in a cart's meta: 43 keys in a fixed order. Neither the promotion
    // nor isTriggerPresale is stored; a line with a promotion stores its origin price as its
    // changed price.
    nlohmann::ordered_json toJson() const;
    // Reads any object leniently: wrong scalar kinds fall back, missing keys take their defaults.
    static SkuItem fromJson(const nlohmann::ordered_json& map);

    // A new line with the overrides applied. A serial line (not triggering a pre-sale) counts its
    // serials whatever quantity is given; a promotion re-targets the line to the promotion's SKU
    // and its price wins over a changedPrice override.
    SkuItem copyWith(const SkuItemOverrides& overrides) const;

    bool operator==(const SkuItem&) const = default;
};

}  // namespace data_module
