/*
 * Computes line, item and expense totals and translates between the editor's lines and cost rows
 * and the stored document. The item total and the expense spread build on otherStockLineAmount,
 * which is already rounded, so they agree with the amounts saved for each line. toDetailEntity
 * assembles a save; fromDetailItem, fromDetailCost and parseTime read a loaded document back. The
 * expense shares are only copied on saving, so allocateExpenses has to run before it.
 * missingUnitCostQuery and withLastCosts form a pair that matches lines and answers by the same
 * three ids.
 */
#include "erp_module/src/other_stock/model/other_stock_edit_mapper.h"

#include "config_module/src/config.h"
#include "core_base/src/helper/decimal.h"

#include <QRegularExpression>
#include <QStringList>

#include <map>
#include <tuple>

namespace erp_module {

namespace OtherStockEditMapper {

namespace {

using core_module::Decimal;
using core_module::parseDecimalOrZero;

// Finer than kMoneyPlaces, so that cutting a share loses less than one unit of the 18th place,
// which the last line then absorbs.
constexpr unsigned long kShareCutPlaces = 18;

// Text of blanks only comes back empty, which the callers treat as nothing entered. Only the
// listed ASCII blanks are cut.
std::string otherStockTrimmed(const std::string& text) {
    constexpr std::string_view blanks = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return std::string();
    const auto last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// The product is formed exactly and rounded once: a cost of 0.3333333335 times 1 gives
// 0.333333334.
Decimal otherStockLineAmount(const SkuItem& item) {
    const Decimal exact = parseDecimalOrZero(item.cost) * parseDecimalOrZero(item.quantity.toJson());
    return core_module::roundedDecimal(exact, kMoneyPlaces);
}

// Adding rounded amounts can differ from rounding the exact sum: two lines of 0.0000000005 count
// 0.000000001 each and give 0.000000002, where the exact sum would be 0.000000001.
Decimal otherStockItemTotal(const std::vector<SkuItem>& items) {
    Decimal sum;
    for (const auto& item : items) sum = sum + otherStockLineAmount(item);
    return core_module::roundedDecimal(sum, kMoneyPlaces);
}

// What the save sends as a row's local money.
std::string otherStockLocalMoney(const CostVO& row) {
    const std::string local = otherStockTrimmed(row.localMoney);
    if (!local.empty()) return local;
    // The copy leaves the caller's row alone. Clearing drops text that held only blanks, so
    // localMoneyText starts without a local amount, and a blank money counts as "0".
    CostVO computed = row;
    computed.localMoney.clear();
    if (otherStockTrimmed(computed.money).empty()) computed.money = "0";
    return computed.localMoneyText(kMoneyPlaces);
}

std::optional<std::string> otherStockOptionalText(const std::optional<std::string>& text) {
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

// Warehouse 3, SKU 15 and no unit give "3_15_null". The separator keeps ids such as 1 and 12 apart
// from 11 and 2, and an absent id differs from 0.
std::string otherStockLastCostKey(std::optional<int64_t> warehouseId, std::optional<int64_t> skuId,
                                  std::optional<int64_t> unitId) {
    const auto part = [](std::optional<int64_t> id) {
        return id ? std::to_string(*id) : std::string("null");
    };
    return part(warehouseId) + "_" + part(skuId) + "_" + part(unitId);
}

// The whole trimmed text has to be an integer: "30" gives 30, while "30.5", an empty text or a
// number out of range gives nothing.
std::optional<int64_t> otherStockWholeNumber(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    bool ok = false;
    const qlonglong value = QString::fromStdString(otherStockTrimmed(*text)).toLongLong(&ok);
    return ok ? std::optional<int64_t>(value) : std::nullopt;
}

}  // namespace

std::string lineAmount(const SkuItem& item) {
    return core_module::decimalText(otherStockLineAmount(item));
}

std::string itemTotal(const std::vector<SkuItem>& items) {
    return core_module::decimalText(otherStockItemTotal(items));
}

std::string costTotal(const std::vector<CostVO>& costs) {
    return core_module::roundedDecimalText(parseDecimalOrZero(heldLocalMoneySum(costs)), kMoneyPlaces);
}

std::string expenseTotal(const std::vector<SkuItem>& items, std::optional<int> decimalDigits) {
    Decimal sum;
    for (const auto& item : items)
        if (item.expenses) sum = sum + parseDecimalOrZero(*item.expenses);
    // The shares are added exactly and rounded once: 0.004 and 0.004 at two digits give 0.01,
    // where rounding each first would give 0. value_or evaluates its argument in every case, so
    // the configuration is read even when digits are passed.
    return core_module::roundedDecimalText(
        sum, decimalDigits.value_or(config_module::Config::symbol().decimalDigits));
}

// The sum also carries the outOfRange flag that otherStockLinesRefusal reads to refuse a document.
core_module::QuantityElement documentQuantity(const std::vector<SkuItem>& items) {
    core_module::QuantityElement sum;
    for (const auto& item : items) sum = sum + item.quantity;
    return sum;
}

// With expenses of 10 over three lines of amount 1, the first two get 3.333333333333333333 each
// and the last gets 3.333333333333333334, so the shares add up to exactly 10. Earlier shares are
// overwritten and do not enter the amounts, so running it again on its own result changes nothing.
std::vector<SkuItem> allocateExpenses(const std::vector<SkuItem>& items, const std::vector<CostVO>& costs) {
    // Without a line there is nothing to carry the expenses, and back() below needs at least one.
    if (items.empty()) return items;
    const Decimal total = parseDecimalOrZero(costTotal(costs));
    std::vector<Decimal> amounts;
    amounts.reserve(items.size());
    Decimal sum;
    for (const auto& item : items) {
        amounts.push_back(otherStockLineAmount(item));
        sum = sum + amounts.back();
    }
    const Decimal amount = core_module::roundedDecimal(sum, kMoneyPlaces);
    std::vector<SkuItem> shared = items;
    Decimal spread;
    // The last line is left out here because it takes the remainder; writing i + 1 on the left
    // avoids subtracting from an unsigned size.
    for (std::size_t i = 0; i + 1 < shared.size(); ++i) {
        // A zero item total would be a division by zero. Multiplying before dividing leaves the
        // cut as the only loss of precision.
        const Decimal share = core_module::isZero(amount) ? Decimal()
                                                          : core_module::divideDecimalCut(
                                                                total * amounts[i], amount, kShareCutPlaces);
        spread = spread + share;
        shared[i].expenses = core_module::decimalText(share);
    }
    shared.back().expenses = core_module::decimalText(total - spread);
    return shared;
}

int64_t typeCode(OtherStockBusinessType type) {
    return otherStockBusinessTypeCode(type);
}

std::string timeText(const QDateTime& dateTime) {
    return dateTime.date().toString(QStringLiteral("yyyy-MM-dd")).toStdString() + " 00:00:00";
}

std::string dateText(const QDateTime& dateTime) {
    return dateTime.date().toString(QStringLiteral("dd-MM-yyyy")).toStdString();
}

List<FileEntity> files(const std::vector<core_module::PavuImageEntity>& images) {
    List<FileEntity> stored;
    for (const auto& image : images) {
        FileEntity file;
        // Both separators are accepted, so "pics/a.jpg" and a path with backslashes both end in
        // "a.jpg". A path that ends in a separator gives an empty name.
        const QStringList segments = image.path.split(QRegularExpression(QStringLiteral("[/\\\\]")));
        file.name = segments.isEmpty() ? std::string() : segments.back().toStdString();
        file.url = image.url.toStdString();
        stored.push_back(std::move(file));
    }
    return stored;
}

// A text that fits no pattern does not end the search: an unreadable time still lets timeStr
// decide. "05-03-2024", the form dateText writes, fails the first two patterns and is read by the
// third as 5 March 2024.
QDateTime parseTime(const OtherStockOrderDetailForm& form, const QDateTime& now) {
    for (const auto& text : {form.time, form.timeStr}) {
        if (!text || text->empty()) continue;
        const QString value = QString::fromStdString(*text);
        for (const QString& pattern : {QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-dd"),
                                       QStringLiteral("dd-MM-yyyy")}) {
            const QDateTime parsed = QDateTime::fromString(value, pattern);
            if (parsed.isValid()) return parsed;
        }
        // Takes ISO forms the patterns miss, such as "2024-03-05T10:00:00".
        const QDateTime iso = QDateTime::fromString(value, Qt::ISODate);
        if (iso.isValid()) return iso;
    }
    return now;
}

OtherStockOrderDetailItem toDetailItem(const SkuItem& item, const OtherStockDocumentType& type) {
    return toDetailItemWithTotal(item, type, lineAmount(item));
}

OtherStockOrderDetailItem toDetailItemWithTotal(const SkuItem& item, const OtherStockDocumentType& type,
                                                std::string total) {
    OtherStockOrderDetailItem line;
    line.goodsId = item.goodsId;
    line.goodSpecificsInfoId = item.skuId;
    line.multiUnitInfoId = item.unitId;
    line.multiUnitInfoName = item.unitName;
    line.warehouseId = item.warehouseId;
    // An empty cost leaves price unset, and fromDetailItem reads that back as an empty cost, so a
    // missing cost does not turn into 0.
    if (!item.cost.empty()) line.price = item.cost;
    line.nums = item.quantity;
    line.serial = item.serials;
    const auto& batch = item.batch;
    // A line without a batch sends empty texts; fromDetailItem takes the empty number as the sign
    // that there is no batch.
    line.batch = batch && batch->number ? *batch->number : std::string();
    line.productionDate = batch && batch->productionDate ? *batch->productionDate : std::string();
    if (batch) line.productionDateStr = otherStockOptionalText(batch->productionDateStr);
    line.dueDate = batch && batch->maturityTime ? *batch->maturityTime : std::string();
    if (batch && batch->expirationDate) line.expirationDate = std::to_string(*batch->expirationDate);
    line.warningDays = zq_json_kit::Json(item.warningDays);
    line.total = std::move(total);
    // The expense share is stored for stock-in lines only; a stock-out line leaves cost unset even
    // if it holds one.
    if (isOtherStockIn(type)) line.cost = item.expenses;
    line.data = item.note;
    OtherStockOrderDetailRelation relation;
    relation.state = false;
    line.relation = relation;
    return line;
}

TransferStockOrderDetailCost cost(const CostVO& row) {
    CostVO sent = row;
    sent.localMoney = otherStockLocalMoney(row);
    return sent.toStoredCost(kMoneyPlaces);
}

OtherStockOrderDetailEntity toDetailEntity(const OtherStockEditDocument& document) {
    const bool stockIn = isOtherStockIn(document.type);
    OtherStockOrderDetailForm form;
    form.id = document.id;
    if (stockIn)
        form.supplierId = document.partyId;
    else
        form.customerId = document.partyId;
    form.time = timeText(document.dateTime);
    form.timeStr = dateText(document.dateTime);
    form.number = otherStockTrimmed(document.number);
    form.nums = documentQuantity(document.items);
    form.type = typeCode(document.businessType);
    // One pass yields the amounts for both the form total and the lines, so the stored line totals
    // add up to the stored form total.
    Decimal sum;
    std::vector<std::string> lineTotals;
    lineTotals.reserve(document.items.size());
    for (const auto& item : document.items) {
        const Decimal amount = otherStockLineAmount(item);
        sum = sum + amount;
        lineTotals.push_back(core_module::decimalText(amount));
    }
    form.total = core_module::decimalText(core_module::roundedDecimal(sum, kMoneyPlaces));
    form.cost = costTotal(document.costs);
    form.frameId = "";
    form.personId = "";
    if (stockIn) form.logistic = OtherStockOrderDetailLogistic{};
    form.file = files(document.files);
    OtherStockOrderDetailField field;
    field.a = field.b = field.c = field.d = field.e = "";
    form.field = field;
    form.data = document.note;
    // The edited document carries neither of these two values, so each save writes the same
    // constants, also for a document that already has an id.
    form.examine = false;
    form.costStatus = 0;

    OtherStockOrderDetailEntity entity;
    entity.form = std::move(form);
    entity.info.reserve(document.items.size());
    for (std::size_t i = 0; i < document.items.size(); ++i) {
        // lineTotals was filled in the order of the items, so index i belongs to the same line;
        // its text is moved out and must not be read again.
        entity.info.push_back(
            toDetailItemWithTotal(document.items[i], document.type, std::move(lineTotals[i])));
    }
    for (const auto& row : document.costs) entity.cost.push_back(cost(row));
    return entity;
}

SkuItem fromDetailItem(const OtherStockOrderDetailItem& item) {
    const auto& goods = item.goodsData;
    SkuItem line;
    // The id inside the goods data wins over the line's own goodsId, which serves when the former
    // is absent.
    line.goodsId = goods && goods->id ? *goods->id : item.goodsId.value_or(0);
    line.skuId = item.goodSpecificsInfoId.value_or(0);
    line.unitId = item.multiUnitInfoId.value_or(0);
    line.unitName = item.multiUnitInfoName.value_or("");
    line.baseUnitId = goods && goods->goodUnitId ? *goods->goodUnitId : 0;
    line.unitNum = 1;
    line.goodsName = goods && goods->name ? *goods->name : std::string();
    if (goods) line.image = goods->mainImg ? *goods->mainImg : goods->originalMainImg.value_or("");
    // The spec in str goes first and specData is the fallback; with neither the attribute text
    // keeps its default.
    if (item.str && item.str->spec)
        line.attributeValue = *item.str->spec;
    else if (item.specData && item.specData->attributeValue)
        line.attributeValue = *item.specData->attributeValue;
    line.warehouseId = item.warehouseData && item.warehouseData->id ? *item.warehouseData->id : 0;
    line.warehouse =
        item.warehouseData && item.warehouseData->name ? *item.warehouseData->name : std::string();
    line.quantity = item.nums.value_or(core_module::QuantityElement{});
    // Keeps the quantity as it was stored beside the one that may be edited later.
    line.loadedQuantity = line.quantity;
    line.sellerPrice = "0";
    // The names cross over: the stored price is the editor's unit cost and the stored cost is its
    // expense share, the reverse of toDetailItemWithTotal.
    line.cost = item.price.value_or("");
    line.expenses = item.cost;
    line.note = item.data.value_or("");
    line.serials = item.serial;
    // Only a JSON integer is taken; a number sent as text or a null becomes 0.
    line.warningDays =
        item.warningDays.json().is_number_integer() ? item.warningDays.json().get<int64_t>() : 0;
    line.isBatch = goods && goods->batch.value_or(false);
    line.serialManaged = goods && goods->serialGoodStatus.value_or(false);
    line.validityStatus = goods && goods->validityStatus.value_or(false);
    line.expirationDate = goods ? otherStockWholeNumber(goods->expirationDate).value_or(0) : 0;
    // a batch-managed line saved without a batch number has none: the save asks for it
    if (item.batch && !item.batch->empty()) {
        BatchEntity batch;
        batch.number = item.batch;
        batch.productionDate = item.productionDate;
        batch.productionDateStr = item.productionDateStr;
        batch.maturityTime = item.dueDate;
        batch.maturityTimeStr = item.dueDateStr;
        batch.expirationDate = otherStockWholeNumber(item.expirationDate);
        batch.createByUser = false;
        line.batch = std::move(batch);
    }
    return line;
}

CostVO fromDetailCost(const TransferStockOrderDetailCost& cost) {
    return CostVO::fromStored(cost);
}

// A cost of "0" is a cost and does not count as missing.
bool isMissingUnitCost(const SkuItem& item) {
    return otherStockTrimmed(item.cost).empty();
}

// Lines with equal ids each add an entry; withLastCosts can fill all of them from a single answer.
std::vector<OtherStockLastCostItemVo> missingUnitCostQuery(const std::vector<SkuItem>& items) {
    std::vector<OtherStockLastCostItemVo> query;
    for (const auto& item : items)
        if (isMissingUnitCost(item))
            query.push_back({.warehouseId = item.warehouseId,
                             .goodSpecificsInfoId = item.skuId,
                             .multiUnitInfoId = item.unitId});
    return query;
}

std::vector<SkuItem> withLastCosts(const std::vector<SkuItem>& items,
                                   const std::vector<OtherStockLastCostEntity>& answer) {
    std::map<std::string, std::string> costs;
    for (const auto& entry : answer) {
        const std::string value = otherStockTrimmed(entry.cost.value_or(""));
        // a later entry of the same key replaces the earlier one
        costs[otherStockLastCostKey(entry.warehouseId, entry.goodSpecificsInfoId, entry.multiUnitInfoId)] =
            value.empty() ? "0" : value;
    }
    if (costs.empty()) return items;
    std::vector<SkuItem> filled = items;
    for (auto& item : filled) {
        // A cost that is already there is never overwritten by the answer.
        if (!isMissingUnitCost(item)) continue;
        const auto found = costs.find(otherStockLastCostKey(item.warehouseId, item.skuId, item.unitId));
        // A line whose key the answer lacks keeps its blank cost.
        if (found != costs.end()) item.cost = found->second;
    }
    return filled;
}

}  // namespace OtherStockEditMapper

}  // namespace erp_module
