/*
 * Turns a DeliveryOrdersVo into the request body of a delivery order. toJson prices the goods
 * lines first, since only they can fail, then adds the cost lines, the form and the shipping
 * address. Line amounts come fresh from the tax calculator, while the form's totals are copied
 * from the vo as they stand, so whoever fills the vo must keep the two in step. Absent optional
 * values are written as explicit nulls rather than left out.
 */
#include "erp_module/src/infrastructure/vo/delivery_orders_vo.h"

#include "core_module/src/base/app_log.h"
#include "core_module/src/helper/calculator_core.h"
#include "erp_module/src/domain/generated/base/erp_json_encoder.h"
#include "erp_module/src/domain/service/erp_sale_tax_calculator.h"

#include <nlohmann/json.hpp>

namespace erp_module {

namespace {

// Keeps the key in the body when there is no value: an empty optional becomes JSON null, not a
// missing entry.
template <class T>
Json deliveryVoOptional(const std::optional<T>& value) {
    return value ? Json(*value) : Json(nullptr);
}

// Copies the header without calculating anything; total, actual, taxAmount and the other sums are
// sent exactly as the vo holds them.
Json deliveryVoForm(const DeliveryOrdersVo& vo) {
    Json form = Json::object();
    form["id"] = deliveryVoOptional(vo.id);
    form["goodPriceInTax"] = vo.priceIncludesTax;
    // the carrier record's own id, not its "carrierId"
    form["carrierId"] = vo.carrier ? deliveryVoOptional(vo.carrier->id) : Json(nullptr);
    form["customerId"] = vo.customerId;
    form["time"] = vo.time;
    form["money"] = vo.money;
    // A null cost is sent as the text "0"; any other value passes through in the JSON type it
    // already has.
    form["cost"] = vo.cost.isNull() ? Json("0") : vo.cost.json();
    form["cbc"] = "0";
    form["number"] = vo.number;
    form["exchangeDate"] = deliveryVoOptional(vo.exchangeDate);
    form["magnifyNum"] = deliveryVoOptional(vo.magnifyNum);
    form["exchangeRate"] = deliveryVoOptional(vo.exchangeRate);
    form["discount"] = vo.discount;
    form["delivery"] = vo.delivery;
    form["taxAmount"] = vo.taxAmount;
    form["peopleId"] = deliveryVoOptional(vo.peopleId);
    form["priceGradeId"] = vo.priceGradeId.json();
    form["priceGradeName"] = deliveryVoOptional(vo.priceGradeName);
    form["data"] = vo.data;
    form["total"] = vo.total;
    form["actual"] = vo.actual;
    form["warehouseId"] = vo.warehouseId;
    form["warehouseName"] = vo.warehouseName;
    form["totalNum"] = vo.totalNum.toJson();
    form["totalTat"] = vo.totalTat;
    form["foreignCurrencyId"] = deliveryVoOptional(vo.foreignCurrencyId);
    form["foreignCurrencyCode"] = deliveryVoOptional(vo.foreignCurrencyCode);
    form["localCurrencyId"] = vo.localCurrencyId;
    // Starts as an array so that an order without files sends [] and not null; userField below
    // does the same.
    Json files = Json::array();
    for (const auto& file : vo.files) {
        Json entry = Json::object();
        entry["name"] = file.name;
        entry["url"] = file.url;
        files.push_back(std::move(entry));
    }
    form["file"] = std::move(files);
    form["deliveryMethod"] = vo.deliveryMethod;
    Json fields = Json::array();
    for (const auto& [key, value] : vo.userField) {
        Json entry = Json::object();
        entry["key"] = key;
        // A field left without a value still gets its entry, with null as the value.
        entry["value"] = deliveryVoOptional(value);
        fields.push_back(std::move(entry));
    }
    form["userField"] = std::move(fields);
    return form;
}

// Merges two sources into one flat object: the chosen address first, then the carrier. With
// neither present the result is an empty object, not null.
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
        // Kept in a named local because items() only refers to the object; before C++23 a
        // temporary in the loop header would be destroyed before the first pass.
        const Json carrier = vo.carrier->toJson();
        // Runs after the address, so a key that both sides use ends up with the carrier's value;
        // swapping the blocks would change which one wins.
        for (const auto& [key, value] : carrier.items()) address[key] = value;
    }
    return address;
}

}  // namespace

// Prices one line and writes it as JSON. A calculator error comes back as Left before any JSON is
// built, so there is never a half-filled line.
data_module::PricingResult<Json> deliveryGoodsLineJson(const SkuItem& line, bool priceIncludesTax) {
    using Result = data_module::PricingResult<Json>;
    // For serial-managed goods the serial numbers decide the quantity and line.quantity is
    // ignored: three serials with a quantity of 5 are priced and sent as 3, and no serials as 0.
    const core_module::QuantityElement quantity =
        line.serialManaged ? core_module::QuantityElement::from(static_cast<int64_t>(line.serials.size()))
                           : line.quantity;
    auto computed = ErpSaleTaxCalculator::calculateLine(priceIncludesTax, line, quantity);
    if (computed.isLeft()) return Result(core_module::Left{computed.left()});
    const ErpSaleDocumentLineFinance& finance = computed.right();

    Json info = Json::object();
    info["goodsId"] = line.goodsId;
    info["goodSpecificsInfoId"] = line.skuId;
    info["multiUnitInfoId"] = line.unitId;
    info["warehouseId"] = line.warehouseId;
    // Prices and discounts are taken from the calculator's result, not from the line, so they
    // agree with the totals below.
    info["price"] = finance.unitPriceExcludingTax;
    info["priceIncludingTax"] = finance.unitPriceIncludingTax;
    info["nums"] = quantity.toJson();
    info["discount"] = finance.discountRate;
    info["discountAmount"] = finance.discountAmount;
    info["total"] = finance.totalExcludingTax;
    info["goodTaxRate"] = finance.taxRate;
    info["goodTaxTypeId"] = deliveryVoOptional(finance.taxTypeId);
    info["taxSelectionType"] = deliveryVoOptional(finance.selectionType);
    info["taxSelectionId"] = deliveryVoOptional(finance.selectionId);
    info["goodTaxAmount"] = finance.taxAmount;
    // This is the total of the line with tax, unlike the similarly named priceIncludingTax, which
    // is the price of one unit.
    info["priceTaxIncluded"] = finance.totalIncludingTax;
    info["data"] = line.note;
    // Null covers two cases, here and in the date fields below: the line has no batch, or its
    // batch lacks this value.
    info["batch"] = line.batch ? deliveryVoOptional(line.batch->number) : Json(nullptr);
    info["serial"] = line.serials;
    info["relation"] = line.relation ? erpWireJson(line.relation->toJson()) : Json(nullptr);
    info["discountType"] = 1;
    info["dueDate"] = line.batch ? deliveryVoOptional(line.batch->maturityTime) : Json(nullptr);
    info["productionDate"] = line.batch ? deliveryVoOptional(line.batch->productionDate) : Json(nullptr);
    info["productionDateStr"] =
        line.batch ? deliveryVoOptional(line.batch->productionDateStr) : Json(nullptr);
    info["expirationDate"] = line.batch ? deliveryVoOptional(line.batch->expirationDate) : Json(nullptr);
    info["invoiceAmount"] = deliveryVoOptional(line.invoiceAmount);
    info["invoiceRate"] = deliveryVoOptional(line.invoiceRate);
    // Has to come before the return, which moves info away and would leave nothing to log.
    core_module::app_log::debug(QStringLiteral("info.toJson();:") + QString::fromStdString(info.dump()));
    return Result(core_module::Right{std::move(info)});
}

// Rate and currency are tested separately, so a cost line with a currency but no rate sends the
// currency fields filled and exchangeDate, exchangeRate and magnifyNum as null. decimalDigits
// affects only localMoney; money goes out as entered.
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

// The body is all or nothing: the first goods line that fails to price ends the call with its
// error, and later lines are not tried. Lines keep the order they have in goods.
data_module::PricingResult<Json> DeliveryOrdersVo::toJson(std::optional<int> decimalDigits) const {
    using Result = data_module::PricingResult<Json>;
    Json info = Json::array();
    for (const auto& line : goods) {
        auto lineJson = deliveryGoodsLineJson(line, priceIncludesTax);
        if (lineJson.isLeft()) return Result(core_module::Left{lineJson.left()});
        info.push_back(std::move(lineJson.right()));
    }
    Json costLines = Json::array();
    for (const auto& line : costs) costLines.push_back(documentCostLineJson(line, decimalDigits));

    Json json = Json::object();
    json["form"] = deliveryVoForm(*this);
    json["info"] = std::move(info);
    json["cost"] = std::move(costLines);
    json["shippingAddress"] = deliveryVoShippingAddress(*this);
    return Result(core_module::Right{std::move(json)});
}

// Gives the goods amount without tax. When prices include tax, the tax is taken off: a goodsTotal
// of "116" with taxAmount "16" leaves 100. Otherwise goodsTotal is already net and taxAmount is
// ignored.
std::string deliveryGoodsAmount(bool priceIncludesTax, const std::string& goodsTotal,
                                const std::string& taxAmount, std::optional<int> decimalDigits) {
    core_module::CalculatorCore amount(goodsTotal, decimalDigits);
    if (priceIncludesTax) amount.subtract(taxAmount);
    // Rounds once, from the exact difference, so the subtraction adds no rounding error of its
    // own.
    return core_module::roundDecimalText(amount.exactText(), decimalDigits);
}

}  // namespace erp_module
