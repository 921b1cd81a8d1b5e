// The text forms of the delivery order editor's state and events, as log lines show them.
#include "core_base/src/bloc/state_text.h"
#include "erp_module/src/delivery/bloc/delivery_orders_creation_event.h"
#include "erp_module/src/delivery/bloc/delivery_orders_creation_state.h"
#include "erp_module/src/goods_picking/bloc/goods_orders_bloc.h"

#include "erp_module/src/pricing/resolve_exchange_rate.h"
#include "zq_json_kit/src/json_value.h"
#include "zq_json_kit/src/state_field_key.h"

#include <nlohmann/json.hpp>

#include <string_view>
#include <type_traits>

namespace erp_module {

namespace {

// Declared ahead of its definition because deliveryTextOfLine needs it for the serials, while the
// definition in turn calls the helpers for lines, costs, rates and rows.
template <class T>
std::string deliveryTextOf(const T& value);

// Writes a selection of the line's fields, so a difference in another field does not show in the
// log. After "batch: ", "null" means the line has no batch, and nothing at all means a batch
// without a number.
std::string deliveryTextOfLine(const SkuItem& line) {
    return "SkuItem(skuId: " + std::to_string(line.skuId) + ", goodsName: " + line.goodsName +
           ", price: " + line.price.price + ", discount: " + line.price.discount.rate +
           ", quantity: " + line.quantity.toJson() + ", modifyPrice: " + line.modifyPrice +
           ", warehouseId: " + std::to_string(line.warehouseId) +
           ", batch: " + (line.batch ? line.batch->number.value_or("") : std::string("null")) +
           ", serials: " + deliveryTextOf(line.serials) + ")";
}

// The rate comes from effectiveRate(), so the log shows the rate the cost works with. A cost
// without a currency shows "null" there.
std::string deliveryTextOfCost(const CostVO& cost) {
    return "CostVO(exp: " + std::to_string(cost.exp) + ", money: " + cost.money +
           ", currency: " + (cost.currency ? cost.currency->currencyCode : std::string("null")) +
           ", rate: " + cost.effectiveRate() + ")";
}

// One test decides the name: whatever is not the custom operation is written as the latest one. A
// further kind of operation would need its own case here.
std::string deliveryTextOfRate(const ExChangeRateOperation& operation) {
    const char* kind = std::holds_alternative<ExChangeRateCustomOperation>(operation)
                           ? "ExChangeRateCustomOperation"
                           : "ExChangeRateLatestOperation";
    return std::string(kind) + "(rate: " + resolveExchangeRate(operation) + ")";
}

// The variant's index picks the name, so kKinds must list the alternatives of
// SalesOrdersStaticObject in their declared order, one name for each. An alternative added there
// but not here would shift the names after it or read past the end of the array.
std::string deliveryTextOfRow(const SalesOrdersStaticObject& row) {
    static const char* const kKinds[] = {"SalesOrdersStaticTitleValue", "SalesOrdersStaticSubTotal",
                                         "SalesOrdersTaxSubTotal",      "SalesOrdersStaticTax",
                                         "SalesOrdersAdjustment",       "SalesOrdersExpenses",
                                         "SalesOrdersStaticTotal",      "SalesOrdersStaticTotalCopy",
                                         "SalesOrdersDivider",          "SalesOrdersExchangeRate"};
    // A row with index 2, for example, is written as "SalesOrdersTaxSubTotal(value: …)".
    return std::string(kKinds[row.index()]) + "(value: " + amountOf(row) + ")";
}

// The first branch that fits the type is chosen at compile time, so their order matters. Strings
// come before lists because they have begin() too, bool comes before the integers or it would
// print as 1 or 0, and maps come before lists because their pairs have no text form here.
// Optionals and lists call the function again for what they hold.
template <class T>
std::string deliveryTextOf(const T& value) {
    if constexpr (std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(value);
    } else if constexpr (std::is_same_v<T, QDateTime>) {
        // ISO form to the second, without milliseconds; an invalid date gives an empty text.
        return value.toString(Qt::ISODate).toStdString();
    } else if constexpr (std::is_same_v<T, core_module::DataLoadingStatus>) {
        return core_module::dataLoadingStatusName(value).toStdString();
    } else if constexpr (std::is_same_v<T, SkuItem>) {
        return deliveryTextOfLine(value);
    } else if constexpr (std::is_same_v<T, CostVO>) {
        return deliveryTextOfCost(value);
    } else if constexpr (std::is_same_v<T, ExChangeRateOperation>) {
        return deliveryTextOfRate(value);
    } else if constexpr (std::is_same_v<T, SalesOrdersStaticObject>) {
        return deliveryTextOfRow(value);
    } else if constexpr (std::is_same_v<T, core_module::PavuImageEntity>) {
        return "PavuImageEntity(path: " + value.path.toStdString() + ", url: " + value.url.toStdString() +
               ")";
    } else if constexpr (std::is_same_v<T, std::map<std::string, std::string>>) {
        std::string text = "{";
        // The text starts with its brace, so a size above 1 means an entry is already there and a
        // comma is due: {a: 1, b: 2}. An empty map gives "{}".
        for (const auto& [key, entry] : value) text += (text.size() > 1 ? ", " : "") + key + ": " + entry;
        return text + "}";
    } else if constexpr (requires { value.has_value(); }) {
        // An empty optional reads "null", and a filled one reads just like its plain value.
        return value ? deliveryTextOf(*value) : std::string("null");
    } else if constexpr (requires { value.begin(); }) {
        std::string text = "[";
        // Each item takes the branch of its own type, so the serials A1 and A2 give "[A1, A2]" and
        // a list of lines gives a SkuItem(…) for each.
        for (const auto& item : value) text += (text.size() > 1 ? ", " : "") + deliveryTextOf(item);
        return text + "]";
    } else {
        // What is left must have a kName and a toJson(). An event field of a type with neither
        // does not compile until it gets a branch above.
        return std::string(T::kName) + value.toJson().dump();
    }
}

// "Head(name: value, ...)".
class DeliveryTextForm {
public:
    // Opens the bracket at once; str() adds the closing one, so a form without fields still reads
    // "Head()".
    explicit DeliveryTextForm(std::string head) : text_(std::move(head) + "(") {}
    template <class T>
    DeliveryTextForm& field(std::string_view name, const T& value) {
        // Two calls with index 3 and keepPrice true add "index: 3, keepPrice: true"; first_ keeps
        // the comma away from the first field.
        text_ += (first_ ? "" : ", ") + std::string(name) + ": " + deliveryTextOf(value);
        first_ = false;
        return *this;
    }
    // Closes the bracket on a copy and leaves text_ open, so calling it does not end the form.
    QString str() const { return QString::fromStdString(text_ + ")"); }

private:
    std::string text_;
    bool first_ = true;
};

// Events are logged under the name given here and not under their class: DeliveryOrderRetry
// appears as "DeliveryOrderCreationEvent.retry()". The form returned is a temporary and field()
// returns a reference to it, so a chain has to end with str() in the same expression.
DeliveryTextForm deliveryEvent(const char* name) {
    return DeliveryTextForm(std::string("DeliveryOrderCreationEvent.") + name);
}

}  // namespace

QString DeliveryOrderCreationInitial::toString() const {
    return deliveryEvent("initial").str();
}
QString DeliveryOrderRetry::toString() const {
    return deliveryEvent("retry").str();
}
QString DeliveryOrderFieldChanged::toString() const {
    // The null test comes before the key lookup, so an event without a field is logged as "null"
    // instead of being looked up.
    const std::string name(field ? zq_json_kit::stateFieldKey(field) : std::string_view("null"));
    return deliveryEvent("fieldChanged").field("field", name).field("text", text).str();
}
QString DeliveryOrderDidSelectCustomer::toString() const {
    return deliveryEvent("didSelectCustomer").field("customer", customer).str();
}
QString DeliveryOrderDidSelectCurrency::toString() const {
    return deliveryEvent("didSelectCurrency").field("currency", currency).field("keepPrice", keepPrice).str();
}
QString DeliveryOrderLoadExchangeRate::toString() const {
    return deliveryEvent("loadExchangeRate")
        .field("currencyId", currencyId)
        .field("keepPrice", keepPrice)
        .str();
}
// The operation shows both its kind and the rate it resolves to, which tells a typed rate from a
// fetched one in the log.
QString DeliveryOrderUpdateRate::toString() const {
    return deliveryEvent("updateRate").field("operation", operation).field("keepPrice", keepPrice).str();
}
QString DeliveryOrderRefreshPrice::toString() const {
    return deliveryEvent("refreshPrice").field("keepPrice", keepPrice).str();
}
QString DeliveryOrderSelectPriceGrade::toString() const {
    return deliveryEvent("selectPriceGrade").field("priceGrade", priceGrade).str();
}
QString DeliveryOrderDidSelectEmployee::toString() const {
    return deliveryEvent("didSelectEmployee").field("employee", employee).str();
}
QString DeliveryOrderDidSelectWarehouse::toString() const {
    return deliveryEvent("didSelectWarehouse").field("warehouse", warehouse).str();
}
QString DeliveryOrderUpdateSkuList::toString() const {
    return deliveryEvent("updateSkuList").field("skuList", skuList).str();
}
QString DeliveryOrderScanGoodsList::toString() const {
    return deliveryEvent("scanGoodsList").field("list", list).str();
}
// The index is written as the event holds it, without the 1 that deliverySaveRowMessage adds for
// the user.
QString DeliveryOrderUpdateIndexSkuItem::toString() const {
    return deliveryEvent("updateIndexSkuItem").field("index", index).field("skuItem", skuItem).str();
}
QString DeliveryOrderRemoveIndexItem::toString() const {
    return deliveryEvent("removeIndexItem").field("index", index).str();
}
QString DeliveryOrderModifySkuBatch::toString() const {
    return deliveryEvent("modifySkuBatch").field("index", index).field("batch", batch).str();
}
QString DeliveryOrderModifySkuSerials::toString() const {
    return deliveryEvent("modifySkuSerials").field("index", index).field("serials", serials).str();
}
QString DeliveryOrderUpdateAdjustment::toString() const {
    return deliveryEvent("updateAdjustment").field("adjustment", adjustment).str();
}
QString DeliveryOrderUpdateCosts::toString() const {
    return deliveryEvent("updateCosts").field("costs", costs).str();
}
// isStartDate goes through the bool branch and reads true or false.
QString DeliveryOrderSelectedDate::toString() const {
    return deliveryEvent("selectedDate").field("date", date).field("isStartDate", isStartDate).str();
}
QString DeliveryOrderDeliveryMethodChanged::toString() const {
    return deliveryEvent("deliveryMethodChanged").field("method", method).str();
}
QString DeliveryOrderShippingAddressChanged::toString() const {
    return deliveryEvent("shippingAddressChanged").field("data", data).str();
}
QString DeliveryOrderCarrierChanged::toString() const {
    return deliveryEvent("carrierChanged").field("carrier", carrier).str();
}
QString DeliveryOrderLoadCustomerShippingAddress::toString() const {
    return deliveryEvent("loadCustomerShippingAddress").field("customerId", customerId).str();
}
QString DeliveryOrderCustomerCustomFieldChanged::toString() const {
    return deliveryEvent("customerCustomFieldChanged").field("field", field).field("value", value).str();
}
QString DeliveryOrderGoodPriceInTaxChanged::toString() const {
    return deliveryEvent("goodPriceInTaxChanged").field("goodPriceInTax", goodPriceInTax).str();
}
QString DeliveryOrderUpdateStaticTotal::toString() const {
    return deliveryEvent("updateStaticTotal").str();
}
QString DeliveryOrderConfirm::toString() const {
    return deliveryEvent("confirm").field("files", files).str();
}

// Unlike the events, the state is not listed field by field here: stateText gets the state and a
// set of callables, chosen by the type of the value. Lines, costs, rates and rows go back to
// deliveryTextOf, so the same value reads alike in an event and in a state. The last callable
// accepts only types with both a kName and a toJson() that can be dumped, and stands aside for
// others.
QString DeliveryOrderCreationState::toString() const {
    // lines, costs, rows and the rate read as in the events; a record by its name and JSON
    const auto asEvents = [](const auto& value) { return QString::fromStdString(deliveryTextOf(value)); };
    return core_module::stateText(
        *this, core_module::StateWords{
                   core_module::StateMapsByEntry{}, [asEvents](const SkuItem& line) {
        return asEvents(line); },
                   [asEvents](const CostVO& cost) {
        return asEvents(cost); },
                   [asEvents](const ExChangeRateOperation& rate) {
        return asEvents(rate); },
                   [asEvents](const SalesOrdersStaticObject& row) {
        return asEvents(row); },
                   []<class Record>(const Record& record) -> QString
                       requires requires { Record::kName; record.toJson().dump();
}
{ return QString::fromStdString(std::string(Record::kName) + record.toJson().dump()); }
}  // namespace erp_module
);
}

}  // namespace erp_module
