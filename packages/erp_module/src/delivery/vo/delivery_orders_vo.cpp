/*
 * Turns a delivery and its goods, costs, carrier and address into the JSON body that saves it.
 * toJson prices the goods lines first, because they are the one part that can be refused, and a
 * refusal is returned with nothing else built. The form, the cost lines and the address are then
 * read from the same value without changing it. deliveryGoodsLineJson sends one line through the
 * same two line callbacks as the whole body.
 */
#include "erp_module/src/delivery/vo/delivery_orders_vo.h"

#include "core_base/src/helper/calculator_core.h"
#include "erp_module/src/sales_document/vo/sale_document_form.h"
#include "erp_module/src/sales_document/vo/sale_document_or_null.h"

#include <nlohmann/json.hpp>

namespace erp_module {

namespace {

// The callback decides what stands for the carrier in the shared form: a carrier with id 7 sends
// 7, one without an id but with carrierId 9 sends 9, and no carrier sends null.
Json deliveryVoForm(const DeliveryOrdersVo& vo) {
    Json form = saleDocumentForm(vo, [](const std::optional<CarrierEntity>& carrier) -> Json {
        // the carrier record's own id; one read back from an address holds only its "carrierId"
        return carrier ? saleDocumentOrNull(carrier->id ? carrier->id : carrier->carrierId) : Json(nullptr);
    });
    // Has to run after the shared form is built, since it replaces what that wrote for an unset
    // cost. A cost already set is left as it is.
    if (vo.cost.isNull()) form["cost"] = "0";
    return form;
}

// Merges the chosen address and the carrier into one flat object. With neither of them the result
// is an empty object, not null.
Json deliveryVoShippingAddress(const DeliveryOrdersVo& vo) {
    Json address = Json::object();
    if (vo.shippingAddress) {
        const ShippingAddressEntity& chosen = *vo.shippingAddress;
        address["addressId"] = chosen.id;
        address["contactPhone"] = chosen.contactPhone;
        address["contactName"] = chosen.contactName;
        address["detailAddress"] = chosen.detailAddress;
        address["cityName"] = chosen.cityName;
        address["provinceName"] = chosen.provinceName;
        address["countryName"] = chosen.countryName;
        address["countryId"] = chosen.countryId;
    }
    if (vo.carrier) {
        // Kept in a named value because items() refers into it; looping over the items() of a
        // temporary would read a destroyed object.
        const Json carrier = vo.carrier->toJson();
        // The carrier's keys are written last, so they win over an address key of the same name.
        for (const auto& [key, value] : carrier.items()) address[key] = value;
    }
    return address;
}

// A serial-managed line goes out with as many pieces as it has serials.
core_module::QuantityElement deliveryVoLineQuantity(const SkuItem& line) {
    // With three serials the line goes out as 3, whatever its quantity field holds; with none it
    // goes out as 0.
    return line.serialManaged ? core_module::QuantityElement::from(static_cast<int64_t>(line.serials.size()))
                              : line.quantity;
}

// After the shared keys: the batch, serials, relation and discount type, then the batch's dates and
// the invoiced values.
void deliveryVoLineKeys(Json& info, const SkuItem& line) {
    // Takes a pointer to a BatchEntity member, so that one check for a missing batch serves the
    // batch keys below.
    const auto batchValue = [&line](const auto& field) {
        return line.batch ? saleDocumentOrNull((*line.batch).*field) : Json(nullptr);
    };
    info["batch"] = batchValue(&BatchEntity::number);
    info["serial"] = line.serials;
    saleDocumentRelationKeys(info, line);
    info["discountType"] = 2;  // a delivery line carries its discount as an amount
    info["dueDate"] = batchValue(&BatchEntity::maturityTime);
    info["productionDate"] = batchValue(&BatchEntity::productionDate);
    info["productionDateStr"] = batchValue(&BatchEntity::productionDateStr);
    info["expirationDate"] = batchValue(&BatchEntity::expirationDate);
    saleDocumentInvoiceKeys(info, line);
}

}  // namespace

// A line that cannot be priced comes back as a left value, which the caller has to check before
// reading the JSON.
data_module::PricingResult<Json> deliveryGoodsLineJson(const SkuItem& line, bool priceIncludesTax) {
    return saleDocumentGoodsLine(priceIncludesTax, line, deliveryVoLineKeys, deliveryVoLineQuantity);
}

// The rate and the currency are checked separately, so a cost with a currency but no rate still
// sends the currency's keys. The keys are written in every case, with null for a missing part.
Json documentCostLineJson(const CostVO& cost, std::optional<int> decimalDigits) {
    const auto& rate = cost.exchangeRate;
    const auto& currency = cost.currency;
    Json json = Json::object();
    json["exp"] = cost.exp;
    json["money"] = cost.money;
    json["data"] = cost.data;
    json["exchangeDate"] = rate ? Json(rate->effectiveDate) : Json(nullptr);
    json["exchangeRate"] = rate ? Json(rate->rate) : Json(nullptr);
    json["foreignCurrencyId"] = currency ? Json(currency->id) : Json(nullptr);
    json["foreignCurrencyCode"] = currency ? Json(currency->currencyCode) : Json(nullptr);
    json["foreignCurrencySymbol"] = currency ? Json(currency->currencySymbol) : Json(nullptr);
    json["magnifyNum"] = rate ? Json(rate->magnifyNum) : Json(nullptr);
    json["localMoney"] = cost.localMoneyText(decimalDigits);
    return json;
}

data_module::PricingResult<Json> DeliveryOrdersVo::toJson(std::optional<int> decimalDigits) const {
    using Result = data_module::PricingResult<Json>;
    auto info = saleDocumentGoodsLines(priceIncludesTax, goods, deliveryVoLineKeys, deliveryVoLineQuantity);
    if (info.isLeft()) return Result(core_module::Left{info.left()});
    Json costLines = Json::array();
    for (const auto& line : costs) costLines.push_back(documentCostLineJson(line, decimalDigits));

    Json json = Json::object();
    json["form"] = deliveryVoForm(*this);
    // The lines are moved out of the result, so info is not to be read below this point.
    json["info"] = std::move(info.right());
    json["cost"] = std::move(costLines);
    json["shippingAddress"] = deliveryVoShippingAddress(*this);
    return Result(core_module::Right{std::move(json)});
}

// With a goods total of 110 and a tax amount of 10, prices that include tax give 100 and prices
// that exclude it keep 110.
std::string deliveryGoodsAmount(bool priceIncludesTax, const std::string& goodsTotal,
                                const std::string& taxAmount, std::optional<int> decimalDigits) {
    core_module::CalculatorCore amount(goodsTotal, decimalDigits);
    if (priceIncludesTax) amount.subtract(taxAmount);
    // Rounds the difference once, from its exact text.
    return core_module::roundDecimalText(amount.exactText(), decimalDigits);
}

}  // namespace erp_module
