#pragma once

#include "core_base/src/value_object/quantity_element.h"
#include "data_module/src/domain/value_object/tax_component.h"
#include "data_module/src/domain/value_object/tax_snapshot.h"
#include "data_module/src/domain/value_object/tax_type_entity.h"
#include "data_module/src/vo/promotion_part_vo.h"
#include "data_module/src/vo/relation_pos_vo.h"
#include "data_module/src/vo/vo_read_error.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zq_json_kit {
class JsonTextWriter;
}  // namespace zq_json_kit

namespace data_module {

struct OrderDetailForm;
struct OrderDetailInfoList;

// A goods line of a local order body. Made with designated initialisers (every field may be left
// out); the reader sets every field, so a line read from JSON has none where its key held no value
// even for fields whose new value is not none (`orderType`, `pointRedeemEnabled`).
struct PosInfoVo {
    std::optional<int64_t> id;
    std::optional<int64_t> saleOrderId;
    std::optional<int64_t> goodsId;
    std::optional<int64_t> goodSpecificsInfoId;  // the SKU
    std::optional<int64_t> multiUnitInfoId;      // the sale unit
    std::optional<std::string> multiUnitName;
    std::optional<int64_t> baseUnitId;
    std::optional<int64_t> unitConvertValue;  // base units per sale unit
    std::optional<int64_t> warehouseId;
    std::optional<std::string> price;
    std::optional<std::string> originPriceIncludingTax;
    std::optional<std::string> priceIncludingTax;
    core_module::QuantityElement nums;  // quantity sold
    core_module::QuantityElement goodsNum;
    core_module::QuantityElement returnNums;
    std::optional<std::string> discount;
    std::optional<std::string> discountAmount;
    std::optional<std::string> total;
    std::optional<std::string> goodTaxRate;
    std::optional<std::string> finalPriceTaxIncluded;
    std::optional<std::string> taxableAmount;
    std::optional<std::string> goodTaxAmount;
    std::optional<std::string> priceTaxIncluded;
    std::optional<std::vector<std::string>> serial;
    std::optional<std::string> batch;
    std::optional<std::string> productionDate;
    std::optional<std::string> data;
    std::optional<std::string> originGoodTaxAmount;
    std::optional<std::string> frontPriceIncludingTax;
    std::optional<std::string> finalPriceIncludingTax;
    std::optional<std::string> excludingTaxDiscount;
    std::optional<PromotionAddOnVo> addOnVo;    // "promotionAddPurchase"
    std::optional<PromotionBundleVo> bundleVo;  // "promotionBundledSale"
    std::optional<PromotionGiftVo> giftVo;      // "promotionGiftPurchase"
    std::optional<std::string> dropPrice;       // price-drop activity price
    std::optional<std::string> dropPercent;
    std::optional<std::string> dropAmount;
    std::optional<std::string> actId;  // activity of the line's price-drop or presale promotion
    std::optional<int64_t> pointRedeemEnabled = 0;
    std::optional<int64_t> pointDeductPoints;
    std::optional<std::string> pointDeductAmount;
    std::optional<int64_t> pointDeductRuleId;
    std::optional<std::string> couponAmount;
    std::optional<int64_t> orderType = 1;
    std::optional<int64_t> taxTypeId;
    std::optional<int64_t> taxContractVersion;
    std::optional<std::string> taxSelectionType;
    std::optional<int64_t> taxSelectionId;
    std::optional<std::string> taxSelectionName;
    std::optional<std::string> taxAggregateRate;  // canonical decimal text
    std::optional<std::vector<TaxComponentAmount>> taxComponents;
    std::optional<TaxSnapshot> taxSnapshot;  // read, never written
    std::optional<TaxTypeEntity> taxType;
    std::optional<std::string> productionMethod;  // "MADE_TO_ORDER" for goods made to order
    std::optional<core_module::QuantityElement> preparedQuantity;
    // Set by the refund and the settlement.
    std::optional<RelationPosVo> relation;  // written, never read
    std::optional<int64_t> isPresale;       // 1 for a line of a presale promotion
    // In memory only.
    std::optional<std::string> goodsName;
    std::optional<std::string> specificationAttribute;
    std::optional<std::string> saleTaxRate;  // shown on the receipt; "0" when tax-free
    std::optional<std::vector<std::string>> returnSerial;
    std::optional<bool> isFullReturn;
    std::optional<int64_t> promotionActType;  // 5: a presale line

    // Fails on a "serial" element that is no text or a promotion child that is no map.
    static VoResult<PosInfoVo> fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    // The same map's compact text, written straight.
    void writeJsonText(zq_json_kit::JsonTextWriter& out) const;
    // One line of a server order detail, for OrdersVo::fromOrderDetail: `status` as given there,
    // `header` the detail's header or null. The three promotion parts are always made.
    static PosInfoVo fromOrderLine(const OrderDetailInfoList& line, std::string_view status,
                                   const OrderDetailForm* header);
    // What a line made from a sold line takes from it as it stands: goods, specification, unit,
    // promotion kind, original price, tax rate and type, the quantity returned so far.
    static PosInfoVo ofSoldGoods(const OrderDetailInfoList& sold);
    bool operator==(const PosInfoVo&) const = default;
};

namespace vo_rules {
PosInfoVo readPosInfoVo(const nlohmann::ordered_json& map);
}  // namespace vo_rules

}  // namespace data_module
