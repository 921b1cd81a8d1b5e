#include "erp_module/src/sales_order/bloc/sales_orders_creation_save.h"

#include "core_base/src/helper/decimal.h"
#include "core_module/src/ui/file_picker/entity/pavu_file.h"
#include "erp_module/src/sales_order/bloc/sales_orders_creation_state.h"
#include "erp_module/src/sales_order/vo/sales_orders_aggregate.h"
#include "erp_module/src/sales_order/vo/sales_orders_vo.h"

#include <nlohmann/json.hpp>

namespace erp_module {

namespace {

constexpr int kSalesOrdersSavePlaces = 9;

// The operation still holds the rate made from the saved order: its rate times the magnification
// gives the saved rate back, up to the 18 places the quotient was cut at.
bool salesOrdersSaveKeepsSavedRate(const ExChangeRateCustomOperation& custom) {
    if (!custom.savedExchangeRate || !custom.savedMagnifyNum ||
        *custom.savedMagnifyNum != custom.magnification)
        return false;
    const core_module::Decimal magnification =
        core_module::parseDecimalOrZero(std::to_string(custom.magnification));
    const core_module::Decimal gap = core_module::parseDecimalOrZero(*custom.savedExchangeRate) -
                                     core_module::parseDecimalOrZero(custom.rate) * magnification;
    const core_module::Decimal bound = core_module::parseDecimalOrZero("1e-18") * magnification;
    const core_module::Decimal zero = core_module::parseDecimalOrZero("0");
    return core_module::compare(gap, bound) < 0 && core_module::compare(gap, zero - bound) > 0;
}

SalesOrdersRateMembers salesOrdersSaveCustomRate(const ExChangeRateCustomOperation& custom) {
    if (salesOrdersSaveKeepsSavedRate(custom))
        return {.exchangeDate = custom.date,
                .magnifyNum = custom.savedMagnifyNum,
                .exchangeRate =
                    core_module::decimalText(core_module::parseDecimalOrZero(*custom.savedExchangeRate))};
    const core_module::Decimal product =
        core_module::parseDecimalOrZero(custom.rate) *
        core_module::parseDecimalOrZero(std::to_string(custom.magnification));
    return {.exchangeDate = custom.date,
            .magnifyNum = custom.magnification,
            .exchangeRate = core_module::decimalText(product)};
}

SalesOrdersRateMembers salesOrdersSaveLatestRate(const ExChangeRateLatestOperation& latest) {
    if (!latest.rate) return {};
    const ExchangeRateEntity& rate = *latest.rate;
    return {.exchangeDate = rate.effectiveDate,
            .magnifyNum = rate.magnifyNum,
            .exchangeRate = rate.rate.empty() ? std::string("1") : rate.rate};
}

// Before tax: with prices that include tax, the subtotal holds the tax.
std::string salesOrdersSaveAmountBeforeTax(const SalesOrdersAggregate& order) {
    if (!order.includeTax) return order.subTotalAmount();
    const core_module::Decimal net = core_module::parseDecimalOrZero(order.subTotalAmount()) -
                                     core_module::parseDecimalOrZero(order.totalTax());
    return core_module::roundedDecimalText(net, kSalesOrdersSavePlaces);
}

}  // namespace

bool salesOrdersRateMissing(const ExChangeRateOperation& operation, bool multiCurrency) {
    const auto* latest = std::get_if<ExChangeRateLatestOperation>(&operation);
    return multiCurrency && latest && !latest->rate;
}

SalesOrdersRateMembers salesOrdersRateMembers(const ExChangeRateOperation& operation, bool multiCurrency) {
    if (!multiCurrency) return {};
    if (const auto* custom = std::get_if<ExChangeRateCustomOperation>(&operation))
        return salesOrdersSaveCustomRate(*custom);
    return salesOrdersSaveLatestRate(std::get<ExChangeRateLatestOperation>(operation));
}

std::string salesOrdersAttachmentName(const QString& path) {
    return path.section(QLatin1Char('/'), -1).toStdString();
}

SalesOrdersVo salesOrdersSaveVo(const SalesOrdersAggregate& order, const SalesOrdersCreationState& state,
                                const std::vector<core_module::PavuImageEntity>& files,
                                const SalesOrdersSaveInput& input) {
    SalesOrdersVo vo;
    vo.id = input.editedId;
    vo.goodPriceInTax = input.goodPriceInTax;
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
    if (order.priceGrade) {
        vo.priceGradeId =
            order.priceGrade->id ? zq_json_kit::Json(*order.priceGrade->id) : zq_json_kit::Json();
        vo.priceGradeName = order.priceGrade->name;
    }
    vo.data = input.remark;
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
    for (const auto& [key, value] : state.customerCustomFieldsValueMap) vo.userField[key] = value;
    vo.shippingAddress = state.shippingAddress;
    vo.lines = order.skuList();
    return vo;
}

}  // namespace erp_module
