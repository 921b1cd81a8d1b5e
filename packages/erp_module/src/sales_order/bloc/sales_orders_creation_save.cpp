/*
 * Builds the save body of a sales order from two sources. Amounts, parties, dates, rate and lines
 * come from the aggregate, while the remark, delivery method, shipping address and custom field
 * values come from the editor state. It only reads its arguments and returns a new value, so the
 * caller must pass an aggregate and a state that belong to the same moment.
 */
#include "erp_module/src/sales_order/bloc/sales_orders_creation_save.h"
#include "erp_module/src/sales_document/bloc/sales_document_save_members.h"

#include "core_base/src/helper/decimal.h"
#include "core_module/src/ui/file_picker/entity/pavu_file.h"
#include "erp_module/src/sales_order/bloc/sales_orders_creation_state.h"
#include "erp_module/src/sales_order/vo/sales_orders_aggregate.h"
#include "erp_module/src/sales_order/vo/sales_orders_vo.h"

#include <nlohmann/json.hpp>

namespace erp_module {

namespace {

constexpr int kSalesOrdersSavePlaces = 9;

// The texts typed into the editor, each under its key in the body's form.
const SaleDocumentTypedKey<SalesOrdersCreationState> kSalesOrdersTypedTexts[] = {
    {&SalesOrdersCreationState::remark, "data"},
};

// Before tax: with prices that include tax, the subtotal holds the tax.
std::string salesOrdersSaveAmountBeforeTax(const SalesOrdersAggregate& order) {
    // Here the subtotal text goes out unchanged, without the rounding used below.
    if (!order.includeTax) return order.subTotalAmount();
    // A subtotal of 113 holding 13 of tax gives a net of 100. The subtraction is done in Decimal,
    // so binary floating point adds no error to the amount.
    const core_module::Decimal net = core_module::parseDecimalOrZero(order.subTotalAmount()) -
                                     core_module::parseDecimalOrZero(order.totalTax());
    return core_module::roundedDecimalText(net, kSalesOrdersSavePlaces);
}

}  // namespace

SalesOrdersVo salesOrdersSaveVo(const SalesOrdersAggregate& order, const SalesOrdersCreationState& state,
                                const std::vector<core_module::PavuImageEntity>& files,
                                const SalesOrdersSaveInput& input) {
    SalesOrdersVo vo;
    // Empty for an order that isn't saved yet; an id marks the edit of a saved one.
    vo.id = input.editedId;
    vo.goodPriceInTax = input.goodPriceInTax;
    // 0 stands both for no customer and for a customer without an id; the warehouse id below
    // follows the same rule.
    vo.customerId = order.customer() ? order.customer()->id.value_or(0) : 0;
    vo.time = order.startDate();
    vo.number = zq_json_kit::Json(order.orderNumber);
    const SalesOrdersRateMembers rate = salesOrdersRateMembers(order.rateOperation(), input.multiCurrency);
    vo.exchangeDate = rate.exchangeDate;
    vo.magnifyNum = rate.magnifyNum;
    vo.exchangeRate = rate.exchangeRate;
    vo.discount = order.adjustment();
    vo.delivery = order.endDate();
    if (order.employee()) vo.peopleId = order.employee()->id;
    // Three cases: without a grade both members keep their defaults, a grade without an id sends a
    // default-built Json with its name, and a grade with id 5 sends 5 and its name.
    if (order.priceGrade) {
        vo.priceGradeId =
            order.priceGrade->id ? zq_json_kit::Json(*order.priceGrade->id) : zq_json_kit::Json();
        vo.priceGradeName = order.priceGrade->name;
    }
    vo.typedTexts = saleDocumentTypedTexts(state, kSalesOrdersTypedTexts);
    // Mind the names: total is the amount before tax, and actual is the order's total amount.
    vo.total = salesOrdersSaveAmountBeforeTax(order);
    vo.actual = order.totalAmount();
    vo.warehouseId = order.warehouse() ? order.warehouse()->id.value_or(0) : 0;
    vo.warehouseName = order.warehouse() ? order.warehouse()->name.value_or("") : std::string();
    vo.totalNum = order.totalQuantity();
    vo.totalTat = order.totalTax();
    if (order.currency) {
        vo.foreignCurrencyId = order.currency->id;
        vo.foreignCurrencyCode = order.currency->currencyCode;
        vo.foreignCurrencySymbol = order.currency->currencySymbol;
    }
    for (const auto& file : files)
        vo.file.push_back({.name = salesOrdersAttachmentName(file.path), .url = file.url.toStdString()});
    if (state.deliveryMethod) vo.deliveryMethod = zq_json_kit::Json(*state.deliveryMethod);
    // Entries with an empty text are written too, so a cleared field that is still in the map
    // reaches the body as an empty value.
    for (const auto& [key, value] : state.customerCustomFieldsValueMap) vo.userField[key] = value;
    vo.shippingAddress = state.shippingAddress;
    vo.lines = order.skuList();
    return vo;
}

}  // namespace erp_module
