/*
 * Checks a delivery order before saving and builds the body that is sent. deliveryHeaderFailure
 * looks at the header and the line rules, deliveryTrackingFailure at serials and batches, and both
 * return the first problem or nothing. deliveryOrdersVoOf refuses nothing itself and writes 0 for
 * a missing customer, so both checks have to pass before its result is sent. It takes amounts from
 * the figures and the rest from the state and the input, and changes none of them.
 */
#include "erp_module/src/delivery/bloc/delivery_orders_creation_save.h"

#include "core_base/src/helper/decimal.h"
#include "core_module/src/ui/file_picker/entity/pavu_file.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/delivery/bloc/delivery_orders_creation_state.h"
#include "erp_module/src/delivery/bloc/delivery_orders_creation_totals.h"
#include "erp_module/src/delivery/vo/delivery_orders_vo.h"
#include "erp_module/src/pricing/sales_document_pricing.h"
#include "erp_module/src/sales_document/bloc/sales_document_save_members.h"
#include "erp_module/src/sales_document/vo/sales_document_refusal.h"
#include "erp_module/src/text/erp_request_date_text.h"

namespace erp_module {

namespace {

// The texts typed into the editor, each under its key in the body's form.
const SaleDocumentTypedKey<DeliveryOrderCreationState> kDeliveryTypedTexts[] = {
    {&DeliveryOrderCreationState::remark, "data"},
};

// Rows are counted from 1 for the user: index 0 puts "1" in place of %s.
QString deliverySaveRowMessage(QString text, std::size_t index) {
    return text.replace(QStringLiteral("%s"), QString::number(index + 1));
}

}  // namespace

// The order of the tests decides which message the user sees first when several inputs are
// missing.
std::optional<SalesOrdersCreationException> deliveryHeaderFailure(const DeliveryOrderCreationState& state) {
    if (!state.customer) return CustomerNoneException{};
    if (!state.warehouse) return WarehouseNoneException{};
    if (!state.dateTime) return StartDateNoneException{};
    if (state.orderNumber.empty()) return OrderNoNoneException{};
    if (state.skuList.empty()) return GoodsListEmptyException{};
    // The date may be dereferenced here because a missing one has already returned above.
    return salesDocumentRefusal(*state.dateTime, {}, state.skuList);
}

// Goes row by row, so a missing batch in row 1 is reported before missing serials in row 2.
std::optional<QString> deliveryTrackingFailure(const std::vector<SkuItem>& lines) {
    const erp_module::ErpTexts s;
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const SkuItem& line = lines[index];
        if (line.serialManaged && line.serials.empty())
            return deliverySaveRowMessage(s.tip_table_row_without_serial(), index);
        // No batch, a batch without a number and an empty number all count as missing.
        if (line.isBatch && (!line.batch || !line.batch->number || line.batch->number->empty()))
            return deliverySaveRowMessage(s.tip_table_row_without_batch(), index);
    }
    return std::nullopt;
}

DeliveryOrdersVo deliveryOrdersVoOf(const DeliveryOrderCreationState& state,
                                    const DeliveryOrderFigures& figures,
                                    const std::vector<core_module::PavuImageEntity>& files,
                                    const DeliverySaveInput& input) {
    DeliveryOrdersVo vo;
    vo.id = input.id;
    vo.priceIncludesTax = state.goodPriceInTax;
    vo.carrier = state.carrier;
    vo.customerId = state.customer ? state.customer->id.value_or(0) : 0;
    // Read once, so that the day in time and the moment in delivery cannot fall on different sides
    // of midnight.
    const QDateTime date = state.dateTime.value_or(QDateTime::currentDateTime());
    vo.time = erpDayStartText(date.date());
    vo.delivery = erpRequestDateTimeText(date);
    vo.money = figures.totalAmount;
    vo.actual = figures.totalAmount;
    // Needs the tax flag because the figures depend on whether the prices already contain the tax.
    vo.total = deliveryOrderAmountExcludingTax(state.goodPriceInTax, figures);
    vo.taxAmount = figures.totalTax;
    // Rewritten as plain decimal text; an adjustment that does not parse is sent as zero.
    vo.discount = core_module::decimalText(core_module::parseDecimalOrZero(figures.adjustment));
    // expenseAmount is text, so it goes out as a JSON string and not as a number.
    vo.cost = zq_json_kit::JsonValue(Json(state.expenseAmount));
    vo.totalNum = totalQuantityOf(state.skuList);
    vo.number = state.orderNumber;
    const SalesOrdersRateMembers rate = salesOrdersRateMembers(state.rateOperation, input.multiCurrency);
    vo.exchangeDate = rate.exchangeDate;
    vo.magnifyNum = rate.magnifyNum;
    vo.exchangeRate = rate.exchangeRate;
    if (state.employee) vo.peopleId = state.employee->id;
    if (state.priceGrade) {
        // A grade without an id sends an empty JSON value instead of 0, while its name is still
        // sent.
        vo.priceGradeId = state.priceGrade->id ? zq_json_kit::JsonValue(Json(*state.priceGrade->id))
                                               : zq_json_kit::JsonValue();
        vo.priceGradeName = state.priceGrade->name;
    }
    vo.typedTexts = saleDocumentTypedTexts(state, kDeliveryTypedTexts);
    // A missing warehouse or currency leaves the body's own defaults in place.
    if (state.warehouse) {
        vo.warehouseId = state.warehouse->id.value_or(0);
        vo.warehouseName = state.warehouse->name.value_or("");
    }
    if (state.currency) {
        vo.foreignCurrencyId = state.currency->id;
        vo.foreignCurrencyCode = state.currency->currencyCode;
    }
    vo.localCurrencyId = input.localCurrencyId;
    // Attachments come from the files argument; state.files is not read here.
    for (const auto& file : files)
        vo.files.push_back({.name = salesOrdersAttachmentName(file.path), .url = file.url.toStdString()});
    vo.deliveryMethod = state.deliveryMethod;
    // The map is sorted, so the fields go out in the order of their keys.
    for (const auto& [key, value] : state.customerCustomFieldsValueMap) vo.userField.emplace_back(key, value);
    vo.goods = state.skuList;
    vo.costs = state.costs;
    vo.shippingAddress = state.shippingAddress;
    return vo;
}

}  // namespace erp_module
