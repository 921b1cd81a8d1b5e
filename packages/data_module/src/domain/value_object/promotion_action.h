#pragma once

#include "data_module/src/entity/promotion_entity.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace data_module {

enum class PromotionKind { priceDrop, gift, addOn, bundle, presale };

// The promotion a cart line carries: the main product's data from when the promotion was chosen
// and the items it adds. Held by the line through a shared pointer to const; two promotions are the
// same promotion only when they are the same object.
struct PromotionAction {
    virtual ~PromotionAction() = default;
    virtual PromotionKind kind() const = 0;

    int64_t id = 0;  // the server promotion record
    int64_t storeSkuId = 0;
    int64_t actId = 0;
    int64_t skuId = 0;
    int64_t goodsId = 0;
    int64_t unitId = 0;
    std::string name;
    std::string attributeValue;
    std::string unitName;
    std::string retailPrice = "0";  // the goods' retail price when the promotion was chosen
    // An add-on, bundle or gift action holds the very list of the offer it was made from.
    SharedList<PromotionBundledItem> bundledItems;

    // The kind's name in the current language ("Price Drop", "Gift", "Add-ons", ...).
    QString typeLabel() const;
    // The main product's price under the promotion: a price drop's active price, a bundle's price,
    // an add-on's retail price plus its add price at the currency's digits, else the retail price.
    std::string finalPrice() const;
    // The same kind with every field copied; without a list the copy shares this one's items.
    std::shared_ptr<PromotionAction> copyWithBundledItems(
        std::optional<std::vector<PromotionBundledItem>> items = std::nullopt) const;

protected:
    PromotionAction() = default;
    PromotionAction(const PromotionAction&) = default;
    PromotionAction& operator=(const PromotionAction&) = default;
};

struct PromotionPriceDrop final : PromotionAction {
    PromotionKind kind() const override { return PromotionKind::priceDrop; }
    int64_t discountRate = 0;
    std::string activePrice = "0";  // the unit price during the activity
};

struct PromotionGift final : PromotionAction {
    PromotionKind kind() const override { return PromotionKind::gift; }
    int64_t qty = 0;  // the quantity of the main product from which the gift applies
};

struct PromotionAddOn final : PromotionAction {
    PromotionKind kind() const override { return PromotionKind::addOn; }
    std::string addPrice = "0";  // the whole set of add-on items, counted once per line
};

struct PromotionBundle final : PromotionAction {
    PromotionKind kind() const override { return PromotionKind::bundle; }
    std::string bundledPrice = "0";  // one bundle: the main unit with its items
};

struct PromotionPresale final : PromotionAction {
    PromotionKind kind() const override { return PromotionKind::presale; }
    std::string depositAmount = "0";     // per unit
    std::string deductibleAmount = "0";  // per unit, taken off the retail price with the deposit
};

// Whether a promotion item carries a complete version-1 tax contract that agrees with its cached
// selection (type, id and aggregate rate as texts). Never throws.
bool hasCompleteTaxSelection(const PromotionBundledItem& item);
// Whether the item carries any field of the tax contract.
bool hasTaxContractField(const PromotionBundledItem& item);

}  // namespace data_module
