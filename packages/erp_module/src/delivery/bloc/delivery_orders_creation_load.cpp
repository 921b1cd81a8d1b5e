/*
 * Turns a delivery order, saved or converted from a sales order, into the state its editor starts
 * from. deliveryDocumentOf first gives a sales order the shape of a delivery order, so both kinds
 * pass through deliveryLoadedDocument, which fills the header fields, then the lines, then
 * address, custom fields and costs. Lines come out without price levels; deliveryMergedPriceCheck
 * adds those afterwards, matching records by goods, SKU and unit. Nothing is kept between calls:
 * the one cache, for batch maturities, lives as long as a single load.
 */
#include "erp_module/src/delivery/bloc/delivery_orders_creation_load.h"

#include "core_base/src/helper/decimal.h"
#include "data_module/src/helper/number_text.h"
#include "erp_module/src/entity/custom_field_value_entity.h"
#include "erp_module/src/entity/delivery_info_entity.h"
#include "erp_module/src/entity/sale_detail_info_entity.h"
#include "erp_module/src/entity/sku_entity.h"
#include "erp_module/src/sales_document/saved_document_rate.h"
#include "erp_module/src/sales_document/vo/unread_line_figure.h"
#include "erp_module/src/text/erp_request_date_text.h"
#include "erp_module/src/text/sales_text_helpers.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <map>
#include <utility>

namespace erp_module {

namespace {

// Reals of a saved line as decimal text: 12.5 not "12.50", 0 not "0.0".
std::string deliveryLoadDecimal(double value) {
    return core_module::decimalText(core_module::parseDecimalOrZero(data_module::numberText(value)));
}

// The maturities read for one document: its lines of one batch share their dates, and a date read
// as text costs more than the rest of a line.
using DeliveryMaturities =
    std::map<std::pair<std::string, std::optional<int64_t>>, std::optional<std::string>>;

// A line whose batch is missing or an empty text gets no batch at all, so the editor never
// receives a loaded batch without a number.
std::optional<BatchEntity> deliveryLoadBatch(const SaleGoodsInfoEntity& line,
                                             DeliveryMaturities& maturities) {
    if (!line.batch || line.batch->empty()) return std::nullopt;
    BatchEntity batch;
    batch.number = *line.batch;
    batch.productionDate = line.productionDate;
    batch.productionDateStr = line.productionDateStr;
    // Despite its name this is a number of days: the call below passes it to deliveryBatchMaturity
    // as the shelf life.
    batch.expirationDate = line.expirationDate;
    batch.createByUser = false;
    if (line.productionDate) {
        // try_emplace reserves the slot and tells whether the pair is new, so the date is parsed
        // once per production date and shelf life. A date that does not read is remembered too, as
        // an empty result, and is not tried again.
        auto [read, fresh] = maturities.try_emplace({*line.productionDate, line.expirationDate});
        if (fresh) read->second = deliveryBatchMaturity(*line.productionDate, line.expirationDate);
        batch.maturityTime = read->second;
    }
    return batch;
}

// The separators keep different ids apart: goods 1 with SKU 23 gives "1_23_…", goods 12 with SKU 3
// gives "12_3_…".
std::string deliveryLoadKey(int64_t goodsId, int64_t skuId, int64_t unitId) {
    return std::to_string(goodsId) + "_" + std::to_string(skuId) + "_" + std::to_string(unitId);
}

// No modifyPrice when the line's price is the wholesale price or one of the level prices.
SkuItem deliveryLoadPriced(SkuItem line, const SkuEntity& record) {
    // The wholesale price is compared as text, so both sides must be written alike; the level
    // prices below are compared as numbers.
    bool listed = line.price.price == record.wholesalePrice;
    const double price = QString::fromStdString(line.price.price).toDouble();
    for (const auto& level : record.levePriceData) listed = listed || level.price == price;
    line.priceLevelData = record.levePriceData;
    line.sellerPrice = record.wholesalePrice;
    // With a wholesale price of 100 and levels 95 and 90, a line at 95 gets an empty modifyPrice
    // and a line at 97 gets "97". The assignment also clears a value the line carried before.
    line.modifyPrice = listed ? std::string() : line.price.price;
    return line;
}

std::optional<CurrencyEntity> deliveryLoadCurrency(const DeliveryInfoForm& form) {
    // Without a currency of its own the document takes the customer's, which may be none as well.
    if (!form.foreignCurrencyId) return form.customerData ? form.customerData->currencyDTO : std::nullopt;
    CurrencyEntity currency;
    currency.id = *form.foreignCurrencyId;
    currency.currencyCode = form.foreignCurrencyCode.value_or("");
    currency.currencySymbol = form.foreignCurrencySymbol.value_or("");
    return currency;
}

// The carrier is read from the JSON of the shipping address, as both are stored in one record. No
// address reads as an empty object, and JSON that does not convert gives a default carrier, so a
// bad carrier does not stop the document from loading.
CarrierEntity deliveryLoadCarrier(const std::optional<SaleShippingAddressEntity>& address) {
    try {
        return CarrierEntity::fromJson(address ? address->toJson() : Json::object());
    } catch (const std::exception&) {
        return CarrierEntity{};
    }
}

// The form's discount is what the editor calls the adjustment; deliveryOrdersVoOf writes it back
// to the same member.
std::string deliveryLoadAdjustment(const DeliveryInfoForm& form) {
    if (!form.discount) return "0";
    return core_module::decimalText(core_module::parseDecimalOrZero(data_module::numberText(*form.discount)));
}

// Missing goods, warehouse or SKU become 0 or empty text rather than an error. The caller passes
// the maturity cache so that lines of one document share it.
SkuItem deliveryEditorLineOf(const SaleGoodsInfoEntity& line, bool pricesIncludeTax,
                             DeliveryMaturities& maturities) {
    const auto& goods = line.goodsData;
    SkuItem item;
    item.savedLineId = line.id;
    item.goodsId = goods ? goods->id : 0;
    item.skuId = line.goodSpecificsInfoId.isSet() ? *line.goodSpecificsInfoId : 0;
    item.goodsName = goods ? goods->name : std::string();
    item.image = goods ? goods->mainImg : std::string();
    item.unitId = line.multiUnitInfoId;
    item.unitName = line.unitName().value_or("");
    item.unitNum = line.unitMultiple();
    item.baseUnitId = goods ? goods->goodUnitId : 0;
    item.warehouseId = line.warehouseData ? line.warehouseData->id.value_or(0) : 0;
    item.warehouse = line.warehouseData ? line.warehouseData->name.value_or("") : std::string();
    // The editor holds one price per line, so the flag must be the document's own; the other flag
    // would load the price from the wrong side of the tax.
    item.price.price = deliveryLoadDecimal(pricesIncludeTax ? line.priceIncludingTax : line.price);
    item.price.discount.rate = deliveryLoadDecimal(line.discount);
    item.quantity = line.nums;
    item.loadedQuantity = line.nums;
    // Holds until deliveryLoadPriced puts the record's wholesale price here; a line the price
    // check has no record for keeps "0".
    item.sellerPrice = "0";
    item.stock = core_module::QuantityElement::from(0);
    item.attributeValue = line.str ? line.str->spec.value_or("") : std::string();
    item.taxRate = deliveryLoadDecimal(line.goodTaxRate);
    item.taxType = line.goodTaxTypeData;
    item.taxSnapshot = line.taxSnapshot;
    item.invoiceRate = line.invoiceRate;
    item.invoiceAmount = line.invoiceAmount;
    item.note = line.data.value_or("");
    item.expenses = line.cost;
    item.relation = line.relation;
    // This flag and serialManaged decide whether deliveryTrackingFailure asks the line for a batch
    // or for serials.
    item.isBatch = goods && goods->batch;
    item.serialManaged = goods && goods->serialGoodStatus;
    item.validityStatus = goods && goods->validityStatus.value_or(false);
    item.expirationDate = goods ? goods->expirationDate.value_or(0) : 0;
    item.serials = line.serial;
    item.batch = deliveryLoadBatch(line, maturities);
    return item;
}

}  // namespace

SkuItem deliveryEditorLine(const SaleGoodsInfoEntity& line, bool pricesIncludeTax) {
    // A single line has nothing to share, so its cache ends with the call.
    DeliveryMaturities maturities;
    return deliveryEditorLineOf(line, pricesIncludeTax, maturities);
}

CostVO deliveryEditorCost(const TransferStockOrderDetailCost& cost) {
    CostVO vo = CostVO::fromStored(cost);
    // Done after the conversion, because fromStored may already have set a currency from
    // incomplete data.
    if (!cost.foreignCurrencyId || !cost.foreignCurrencyCode) vo.currency.reset();
    return vo;
}

std::optional<std::string> deliveryBatchMaturity(const std::string& productionDate,
                                                 std::optional<int64_t> shelfLifeDays) {
    const auto produced = parseDateTimeText(productionDate);
    if (!produced) return std::nullopt;
    // The production day itself counts as the first day: 30 days from the 1st of a month add 29
    // and end on the 30th. The time of day stays that of the production date.
    return erpRequestDateTimeText(produced->addDays(shelfLifeDays.value_or(1) - 1));
}

std::vector<SkuItem> deliveryMergedPriceCheck(const std::vector<SkuItem>& lines,
                                              const std::vector<SkuEntity>& records) {
    // Points into records instead of copying them, which holds because the index does not outlive
    // this call.
    std::map<std::string, const SkuEntity*> index;
    for (const auto& record : records)
        index.try_emplace(deliveryLoadKey(record.goodsId, record.skuId, record.goodUnitId), &record);
    std::vector<SkuItem> merged;
    merged.reserve(lines.size());
    for (const auto& line : lines) {
        const auto found = index.find(deliveryLoadKey(line.goodsId, line.skuId, line.unitId));
        // deliveryLoadPriced works on its own copy, so the caller's lines stay untouched; the
        // result has the same length and order as lines.
        merged.push_back(found == index.end() ? line : deliveryLoadPriced(line, *found->second));
    }
    return merged;
}

DeliveryInfoEntity deliveryDocumentOf(const SaleDetailInfoEntity& salesOrder) {
    DeliveryInfoEntity document;
    // Without a sales header the form stays empty, and deliveryLoadedDocument then goes by a
    // default one.
    if (salesOrder.form) document.form = DeliveryInfoForm::fromSaleRecord(*salesOrder.form);
    document.info = salesOrder.info;
    document.shippingAddress = salesOrder.shippingAddress;
    document.cost = salesOrder.cost;
    return document;
}

DeliveryLoadedDocument deliveryLoadedDocument(const DeliveryInfoEntity& document) {
    // A default form spares the header fields below a test for a missing header.
    const DeliveryInfoForm form = document.form.value_or(DeliveryInfoForm{});
    DeliveryLoadedDocument loaded;
    DeliveryOrderCreationState& state = loaded.state;
    // Set before the lines are read, since it picks each line's price and goes into the refusal. A
    // document without a header counts as priced without tax, whatever the default form holds.
    state.goodPriceInTax = document.form && form.goodPriceInTax == 1;
    state.customer = form.customerData;
    state.currency = deliveryLoadCurrency(form);
    state.employee = form.peopleData;
    // the document stays in its own warehouse, and its lines keep their batches
    if (form.warehouseId)
        state.warehouse = WarehouseEntity{.id = form.warehouseId, .name = form.warehouseName.value_or("")};
    const auto delivery = form.delivery ? parseDateTimeText(*form.delivery) : std::nullopt;
    // A delivery date that is missing or does not read becomes the current time, so a loaded state
    // always has a date.
    state.dateTime = delivery.value_or(QDateTime::currentDateTime());
    state.orderNumber = form.number.value_or("");
    state.remark = form.data.value_or("");
    if (form.file) state.files.assign(form.file->begin(), form.file->end());
    state.deliveryMethod = form.deliveryMethod.value_or(1);
    // One cache for the whole loop below.
    DeliveryMaturities maturities;
    if (document.info)
        for (const auto& line : *document.info) {
            // Later unreadable lines do not replace the first refusal, and the loop still loads
            // every line. skuList.size() is taken before the push, so it is the zero-based
            // position of this line.
            if (!loaded.refusal)
                loaded.refusal = unreadLineFigureRefusal(
                    line.unreadFigures, line.goodsData ? line.goodsData->name : std::string(),
                    state.skuList.size(), state.goodPriceInTax);
            state.skuList.push_back(deliveryEditorLineOf(line, state.goodPriceInTax, maturities));
        }
    state.rateOperation = savedDocumentRateOperation(form);
    if (document.shippingAddress)
        state.shippingAddress = ShippingAddressEntity::fromSaleAddress(
            *document.shippingAddress, form.customerData ? form.customerData->id : std::nullopt);
    state.carrier = deliveryLoadCarrier(document.shippingAddress);
    if (form.priceGradeId)
        state.priceGrade = PriceGradeEntity{.id = form.priceGradeId, .name = form.priceGradeName};
    // Should a key occur twice, its last value wins.
    if (form.userField)
        for (const auto& field : *form.userField) state.customerCustomFieldsValueMap[field.key] = field.value;
    loaded.adjustment = deliveryLoadAdjustment(form);
    // Fills the list of costs alone; expenseAmount keeps its default "0" here and has to be worked
    // out afterwards.
    if (document.cost)
        for (const auto& cost : *document.cost) state.costs.push_back(deliveryEditorCost(cost));
    return loaded;
}

}  // namespace erp_module
