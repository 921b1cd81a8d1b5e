/*
 * Builds what the sales order editor opens with: salesOrdersCreationFor() takes a customer and
 * yields the values of a new order, salesOrdersEditingOf() takes a loaded detail and yields the
 * panel of a saved one. Both read their argument and return a fresh value, filling many absent
 * fields with defaults such as 0 or empty text. Saved lines take a detour through JSON to become
 * editor lines.
 */
#include "erp_module/src/sales_order/screen/sales_orders_creation_route.h"

#include "core_base/src/helper/decimal.h"
#include "core_module/src/router/route_args.h"
#include "data_module/src/helper/number_text.h"
#include "erp_module/src/entity/order_goods_info_entity.h"
#include "erp_module/src/json/erp_json_encoder.h"
#include "erp_module/src/sales_document/saved_document_rate.h"
#include "erp_module/src/text/sales_text_helpers.h"

#include <nlohmann/json.hpp>

namespace erp_module {

namespace {

QString salesDetailRoutesInstance(const char* name) {
    return QStringLiteral("Instance of '%1'").arg(QLatin1String(name));
}

// The editor's line of a saved one: read as the saved-line record the editors convert.
std::optional<SkuItem> salesDetailSkuItem(const SaleGoodsInfoEntity& line, bool goodPriceInTax) {
    // The line is written to JSON and read back as another entity, because that entity has the
    // toSkuItem() conversion. An exception from any of the three steps costs this one line, not
    // the whole panel.
    try {
        return OrderGoodsInfoEntity::fromJson(erpWireJson(line.toJson())).toSkuItem(goodPriceInTax);
    } catch (const std::exception&) {
        return std::nullopt;  // a line the editor cannot take is left out, as on the card
    }
}

}  // namespace

QString SalesOrdersCreationRouteArgs::toString() const {
    return core_module::routeArgsText(kClassName,
                                      {{"param", salesDetailRoutesInstance("SalesOrdersParameter")},
                                       {"key", core_module::routeArgsValue(key)}});
}

SalesOrdersCreationByCustomer salesOrdersCreationFor(const CustomerEntity& customer) {
    SalesOrdersCreationByCustomer creation;
    creation.customerId = customer.id.value_or(0);
    creation.priceGrade = customer.gradeData;
    creation.customerName = customer.name.value_or("");
    creation.peopleId = customer.peopleId;
    creation.salesmanName = customer.salesmanName;
    // The copy gives assign() two iterators into the same list; a customer without custom fields
    // yields an empty one.
    const auto fields = customer.userField.value_or(List<CustomFieldValueEntity>{});
    creation.userField.assign(fields.begin(), fields.end());
    creation.currency = customer.currencyDTO;
    return creation;
}

SalesOrdersEditing salesOrdersEditingOf(const SaleDetailInfoEntity& detail) {
    // A detail without a form is read as an empty record, so the fields below fall to their
    // defaults instead of failing.
    const SaleRecordEntity form = detail.form.value_or(SaleRecordEntity{});
    SalesOrdersEditing panel;
    panel.id = form.id.value_or(0);
    // Only the value 1 means tax-inclusive prices. This must be set before the lines are
    // converted, since each conversion takes it.
    panel.goodPriceInTax = form.goodPriceInTax == 1;
    panel.customerId = form.customerData ? form.customerData->id.value_or(0) : 0;
    panel.customerName = form.customerData ? form.customerData->name.value_or(std::string()) : std::string();
    panel.priceGradeId = form.priceGradeId;
    panel.priceGradeName = form.priceGradeName.value_or(std::string());
    panel.peopleId = form.peopleData ? form.peopleData->id : 0;
    panel.peopleName = form.peopleData ? form.peopleData->name : std::string();
    // A missing or unreadable order time becomes the current moment, while a missing delivery time
    // stays empty.
    const auto time = form.time ? parseDateTimeText(*form.time) : std::nullopt;
    panel.time = time.value_or(QDateTime::currentDateTime());
    panel.delivery = form.delivery ? parseDateTimeText(*form.delivery) : std::nullopt;
    panel.opening.orderNumber = form.number.value_or(std::string());
    panel.opening.remark = form.data.value_or(std::string());
    panel.files = form.file.value_or(List<FileEntity>{});
    // Lines keep their order and close up over dropped ones: of three lines with the second
    // unconvertible, skuList holds the first and third.
    if (detail.info)
        for (const auto& line : *detail.info)
            if (auto item = salesDetailSkuItem(line, panel.goodPriceInTax))
                panel.skuList.push_back(std::move(*item));
    panel.warehouseId = form.warehouseId;
    panel.warehouseName = form.warehouseName;
    // The discount goes from number to text to decimal and back to text; an order without one gets
    // "0".
    panel.adjustment = form.discount ? core_module::decimalText(core_module::parseDecimalOrZero(
                                           data_module::numberText(*form.discount)))
                                     : std::string("0");
    panel.deliveryMethod = form.deliveryMethod;
    panel.currencyId = form.foreignCurrencyId;
    panel.currencyCode = form.foreignCurrencyCode;
    panel.currencySymbol = form.foreignCurrencySymbol;
    panel.rateOperation = savedDocumentRateOperation(form);
    if (detail.shippingAddress)
        panel.shippingAddress = ShippingAddressEntity::fromSaleAddress(
            *detail.shippingAddress, form.customerData ? form.customerData->id : std::nullopt);
    panel.userField = form.userField.value_or(List<CustomFieldValueEntity>{});
    return panel;
}

}  // namespace erp_module
