/*
 * Holds a sales order while it is edited and derives its sums and summary rows. Methods that
 * change lines or the adjustment end in recalculate, which either stores a complete new set of
 * sums or returns a refusal. Choosing a customer, warehouse or rate and loading goods data only
 * store their input, so the caller must follow with refreshPrice or recalculate where the sums
 * should reflect it. validate reports the first thing that keeps the order from being complete.
 */
#include "erp_module/src/sales_order/vo/sales_orders_aggregate.h"

#include "config_module/src/config.h"
#include "core_base/src/base/app_log.h"
#include "erp_module/src/config/current_company.h"
#include "erp_module/src/config/document_currency.h"
#include "erp_module/src/pricing/resolve_exchange_rate.h"
#include "erp_module/src/sales_document/vo/sales_document_refusal.h"

#include <QString>

#include <charconv>
#include <map>
#include <utility>

namespace erp_module {

namespace {

// Drops the time of day, so 14:20 becomes 00:00 of the same day and two picks on one day compare
// as equal.
QDateTime salesOrderDayStart(const QDateTime& date) {
    QDateTime start = date;
    start.setTime(QTime(0, 0));
    return start;
}

// The server sends level prices as floating-point numbers: their shortest decimal form.
std::string levelPriceText(double price) {
    // Without a precision, to_chars writes the fewest digits that read back as the same double,
    // and the fixed format keeps exponents out: 12.50 becomes "12.5". It writes no terminating
    // zero, so the string is built from the two pointers.
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, price, std::chars_format::fixed).ptr;
    return std::string(buffer, end);
}

// The separators keep different ids apart: 1, 23, 4 gives "1_23_4" and 12, 3, 4 gives "12_3_4",
// which would be equal without them.
std::string skuEntityKey(int64_t goodsId, int64_t skuId, int64_t unitId) {
    return std::to_string(goodsId) + "_" + std::to_string(skuId) + "_" + std::to_string(unitId);
}

// Takes over the wholesale and level prices. The line's current price becomes its seller price
// only if it differs from the wholesale price and from at least one level price. A line at "9"
// with wholesale "10" and levels 8 and 9 gets seller price "9"; without any levels the seller
// price is left alone. The wholesale comparison is on text, the level comparison on numbers.
SkuItem withSkuEntity(const SkuItem& line, const SkuEntity& entity) {
    const double linePrice = QString::fromStdString(line.price.price).toDouble();
    bool levelDiffers = false;
    for (const auto& level : entity.levePriceData) levelDiffers = levelDiffers || level.price != linePrice;
    const bool wholesaleDiffers = entity.wholesalePrice != line.price.price;
    SkuItemChanges changes{.modifyPrice = entity.wholesalePrice, .priceLevelData = entity.levePriceData};
    if (wholesaleDiffers && levelDiffers) changes.sellerPrice = line.price.price;
    return line.copyWith(changes);
}

}  // namespace

// The customer's salesman replaces the employee only when both id and name are present; otherwise
// an earlier choice stays. The fields are read before the customer is moved from.
void SalesOrdersAggregate::selectCustomer(CustomerEntity customer) {
    if (customer.peopleId && customer.salesmanName)
        employee_ = EmployeeEntity{.id = *customer.peopleId, .name = *customer.salesmanName};
    customer_ = std::move(customer);
}

void SalesOrdersAggregate::setStartDate(const QDateTime& date) {
    startDate_ = salesOrderDayStart(date);
}

void SalesOrdersAggregate::setEndDate(const QDateTime& date) {
    endDate_ = salesOrderDayStart(date);
}

void SalesOrdersAggregate::setRateOperation(ExChangeRateOperation operation) {
    rateOperation_ = std::move(operation);
    core_module::app_log::info(QStringLiteral("update rate operation : ") +
                               QString::fromStdString(resolveExchangeRate(rateOperation_)));
}

SalesOrdersAggregate::Result SalesOrdersAggregate::recalculate() {
    // Everything is computed before anything is stored: a refusal leaves the totals as they were.
    auto computed = runningTotals_.totals(includeTax, skuList_, adjustment_, SalesDocumentLog::debugLines);
    if (computed.isLeft()) return core_module::Left{std::move(computed).left()};
    const SalesDocumentTotals& totals = computed.right();
    // The rows are rebuilt together with the sums, so a change to showTax, showAdjustment, the
    // currency or the rate shows up only after the next recalculation.
    sums_ = {totals.subTotal, totals.totalTax, totals.total, staticListOf(totals)};
    return core_module::Right{data_module::PricingDone{}};
}

// An order without lines has no rows at all. Otherwise the head rows come first, then the
// adjustment if shown, the total, the company amount for a foreign currency, and last a divider
// with the rate.
std::vector<SalesOrdersStaticObject> SalesOrdersAggregate::staticListOf(
    const SalesDocumentTotals& totals) const {
    if (skuList_.empty()) return {};
    const auto& symbol = config_module::Config::symbol();
    auto rows = salesDocumentSummaryHead(totals, showTax);
    if (showAdjustment) rows.push_back(SalesOrdersAdjustment{adjustment_});
    rows.push_back(SalesOrdersStaticTotal{
        .amount = totals.total,
        .label = documentCurrencySymbol(currency ? std::optional(currency->currencySymbol) : std::nullopt)
                     .toStdString()});

    const std::string rate = resolveExchangeRate(rateOperation_);
    const std::string companyTotal = companyCurrencyTotal(totals.total, rate);
    core_module::app_log::info(QStringLiteral("_rateOperationCopy:null"));
    if (currentCompanyMultiCurrency() == 1 && isOtherCurrencyThanConfigured(currency))
        rows.push_back(SalesOrdersStaticTotalCopy{.amount = companyTotal,
                                                  .currencySymbol = symbol.currencySymbol.toStdString()});

    // With no currency set this is false, so the rate row is still added, with an empty currency
    // code.
    const bool sameSymbol = currency && currency->currencySymbol == symbol.currencySymbol.toStdString();
    if (sameSymbol) return rows;
    rows.push_back(kSalesOrdersDivider);
    rows.push_back(SalesOrdersExchangeRate{.amount = rate,
                                           .currencyCode = currency ? currency->currencyCode : std::string(),
                                           .companyCurrencyCode = symbol.currencyCode.toStdString(),
                                           .rateDate = rateDateOf(rateOperation_)});
    return rows;
}

// Prices each line again at the current rate, then recalculates. The callback supplies the
// starting price: with grade 2 chosen and levels 1 at 9.5 and 2 at 8, it returns "8". A line
// without that level, or an order without a grade, falls back to the seller price.
SalesOrdersAggregate::Result SalesOrdersAggregate::refreshPrice(bool keepPrices) {
    const auto grade = priceGrade;
    skuList_ = repricedLines(skuList_, resolveExchangeRate(rateOperation_), keepPrices,
                             [&grade](const SkuItem& line) {
                                 if (grade) {
                                     for (const auto& level : line.priceLevelData)
                                         if (level.id == grade->id) return levelPriceText(level.price);
                                 }
                                 return line.sellerPrice;
                             });
    return recalculate();
}

// Reads the stored sums, so it reflects the last successful recalculation and not changes made
// since.
std::string SalesOrdersAggregate::maxAdjustment() const {
    return totalBeforeAdjustment(includeTax, sums_.subTotal, sums_.totalTax);
}

// The limit is taken before the new value is stored. If recalculate refuses, the new adjustment
// stays while the sums keep their old values.
SalesOrdersAggregate::Result SalesOrdersAggregate::updateAdjustment(const std::string& adjustment) {
    adjustment_ = cappedAdjustment(adjustment, maxAdjustment());
    return recalculate();
}

// The lines are replaced before the calculation, so a refusal leaves the new lines next to the old
// sums. The same holds for the other methods that edit lines.
SalesOrdersAggregate::Result SalesOrdersAggregate::updateSkuList(std::vector<SkuItem> lines) {
    skuList_ = std::move(lines);
    return recalculate();
}

SalesOrdersAggregate::Result SalesOrdersAggregate::updateIndexItem(std::size_t index, SkuItem line) {
    // An index past the end changes nothing and still counts as success, so the caller cannot tell
    // it from a real update.
    if (index >= skuList_.size()) return core_module::Right{data_module::PricingDone{}};
    skuList_[index] = std::move(line);
    return recalculate();
}

SalesOrdersAggregate::Result SalesOrdersAggregate::removeIndexItem(std::size_t index) {
    if (index >= skuList_.size()) return core_module::Right{data_module::PricingDone{}};
    skuList_.erase(skuList_.begin() + static_cast<std::ptrdiff_t>(index));
    return recalculate();
}

SalesOrdersAggregate::Result SalesOrdersAggregate::addSkuList(const std::vector<SkuItem>& lines) {
    for (const auto& line : lines) mergeSkuLine(skuList_, line);
    return recalculate();
}

// Lines that differed only in their warehouse no longer do after the move, so the list is rebuilt
// through mergeSkuLine instead of being changed in place. The sums are not recalculated here.
void SalesOrdersAggregate::selectWarehouse(const WarehouseEntity& warehouse) {
    warehouse_ = warehouse;
    std::vector<SkuItem> moved;
    for (const auto& line : skuList_)
        mergeSkuLine(moved, line.copyWith({.warehouse = warehouse.name.value_or(""),
                                           .warehouseId = warehouse.id.value_or(0)}));
    skuList_ = std::move(moved);
}

// Works as a toggle: picking employee 7 twice leaves no one selected, while picking 8 after 7
// selects 8.
void SalesOrdersAggregate::selectEmployee(const EmployeeEntity& employee) {
    if (employee_ && employee_->id == employee.id)
        employee_.reset();
    else
        employee_ = employee;
}

void SalesOrdersAggregate::loadSkuEntities(const std::vector<SkuEntity>& entities) {
    // Holds pointers into `entities`, which is enough because the index does not outlive this
    // call. try_emplace keeps the first of several entities with the same key, and lines without a
    // match stay as they are.
    std::map<std::string, const SkuEntity*> index;
    for (const auto& entity : entities)
        index.try_emplace(skuEntityKey(entity.goodsId, entity.skuId, entity.goodUnitId), &entity);
    if (entities.empty()) return;
    for (auto& line : skuList_) {
        const auto found = index.find(skuEntityKey(line.goodsId, line.skuId, line.unitId));
        if (found != index.end()) line = withSkuEntity(line, *found->second);
    }
}

core_module::QuantityElement SalesOrdersAggregate::totalQuantity() const {
    return totalQuantityOf(skuList_);
}

// The order of the checks decides which problem is reported when there are several. The start date
// has to be checked before salesDocumentRefusal, where it is dereferenced; a missing end date is
// passed on as it is.
core_module::Either<SalesOrdersCreationException, std::monostate> SalesOrdersAggregate::validate() const {
    using Answer = core_module::Either<SalesOrdersCreationException, std::monostate>;
    if (!customer_) return Answer(core_module::Left{SalesOrdersCreationException{CustomerNoneException{}}});
    if (!warehouse_) return Answer(core_module::Left{SalesOrdersCreationException{WarehouseNoneException{}}});
    if (!startDate_) return Answer(core_module::Left{SalesOrdersCreationException{StartDateNoneException{}}});
    if (orderNumber.empty())
        return Answer(core_module::Left{SalesOrdersCreationException{OrderNoNoneException{}}});
    if (skuList_.empty())
        return Answer(core_module::Left{SalesOrdersCreationException{GoodsListEmptyException{}}});
    if (const auto refused =
            salesDocumentRefusal(*startDate_, {endDate_, DocumentDateField::delivery}, skuList_))
        return Answer(core_module::Left{*refused});
    return Answer(core_module::Right{std::monostate{}});
}

// Checks the customer before the warehouse, as validate does, and returns copies, so a later
// selection does not change a pair already handed out.
core_module::Either<SalesOrdersCreationException, std::pair<CustomerEntity, WarehouseEntity>>
SalesOrdersAggregate::requireCustomerAndWarehouse() const {
    using Answer =
        core_module::Either<SalesOrdersCreationException, std::pair<CustomerEntity, WarehouseEntity>>;
    if (!customer_) return Answer(core_module::Left{SalesOrdersCreationException{CustomerNoneException{}}});
    if (!warehouse_) return Answer(core_module::Left{SalesOrdersCreationException{WarehouseNoneException{}}});
    return Answer(core_module::Right{std::pair{*customer_, *warehouse_}});
}

}  // namespace erp_module
