/*
 * Carries user input and follow-up work into the delivery order editor's bloc as plain value types
 * gathered in one event variant. A second variant, the panel, is chosen by whoever opens the
 * editor and decides which opening load runs. Events about a single line find it by its index
 * rather than by a pointer. Follow-up work uses the same types: the loading code raises
 * DeliveryOrderUpdateStaticTotal itself once the loaded state is out. A new event type can reach
 * the bloc only when it is listed in the event variant as well.
 */
#pragma once

#include "core_module/src/ui/file_picker/entity/pavu_file.h"
#include "erp_module/src/delivery/bloc/delivery_orders_creation_state.h"
#include "erp_module/src/entity/batch_entity.h"
#include "erp_module/src/entity/carrier_entity.h"
#include "erp_module/src/entity/cost_vo.h"
#include "erp_module/src/entity/currency_entity.h"
#include "erp_module/src/entity/custom_field_entity.h"
#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/employee_entity.h"
#include "erp_module/src/entity/price_grade_entity.h"
#include "erp_module/src/entity/sale_detail_info_entity.h"
#include "erp_module/src/entity/shipping_address_entity.h"
#include "erp_module/src/entity/warehouse_entity.h"
#include "erp_module/src/pricing/exchange_rate_operation.h"
#include "erp_module/src/pricing/sku_item.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace erp_module {

// How the delivery order editor opens: a blank order, a saved one, or one made from a sales order.
struct DeliveryOrderPanelCreation {
    // This is the panel variant's first alternative, so a default-constructed panel means a blank
    // order.
    bool operator==(const DeliveryOrderPanelCreation&) const = default;
};
struct DeliveryOrderPanelEdit {
    // Names the order to load, and is also the id reported in the edit-success event after a save.
    int64_t id = 0;
    bool operator==(const DeliveryOrderPanelEdit&) const = default;
};
// The opening load works on a copy of info, in which it replaces the customer data, the address
// and the number. The panel's own info therefore stays as it was handed over, and another load
// from it starts from the same data.
struct DeliveryOrderPanelAssociation {
    SaleDetailInfoEntity info;  // the server's conversion of the sales order
};
using DeliveryOrderCreationPanel =
    std::variant<DeliveryOrderPanelCreation, DeliveryOrderPanelEdit, DeliveryOrderPanelAssociation>;

// The events of the delivery order editor, one type per user action. Each reads as
// "DeliveryOrderCreationEvent.name(field: value, ...)".
struct DeliveryOrderCreationInitial {
    // Carries nothing because onInitial ignores the event and picks the opening from the panel.
    // Sending it again loads the same panel again.
    bool operator==(const DeliveryOrderCreationInitial&) const = default;
    QString toString() const;
};
struct DeliveryOrderRetry {
    bool operator==(const DeliveryOrderRetry&) const = default;
    QString toString() const;
};
// A typed text, into the state's field it names.
struct DeliveryOrderFieldChanged {
    // A pointer to member, so one event type serves every plain text field. With
    // &DeliveryOrderCreationState::orderNumber and the text "A-7", it means that orderNumber
    // becomes "A-7". The null default names no field and must be replaced by the sender, since
    // writing through a null member pointer is undefined.
    std::string DeliveryOrderCreationState::*field = nullptr;
    std::string text;
    bool operator==(const DeliveryOrderFieldChanged&) const = default;
    QString toString() const;
};
struct DeliveryOrderDidSelectCustomer {
    CustomerEntity customer;
    bool operator==(const DeliveryOrderDidSelectCustomer&) const = default;
    QString toString() const;
};
struct DeliveryOrderDidSelectCurrency {
    CurrencyEntity currency;
    // The currency, rate loading, rate update and price refresh events all have this flag, so the
    // choice made with the currency can be handed from one follow-up to the next. Each defaults to
    // false, so a step that leaves it out loses the choice.
    bool keepPrice = false;
    bool operator==(const DeliveryOrderDidSelectCurrency&) const = default;
    QString toString() const;
};
struct DeliveryOrderLoadExchangeRate {
    int64_t currencyId = 0;
    bool keepPrice = false;
    bool operator==(const DeliveryOrderLoadExchangeRate&) const = default;
    QString toString() const;
};
struct DeliveryOrderUpdateRate {
    ExChangeRateOperation operation;
    bool keepPrice = false;
    bool operator==(const DeliveryOrderUpdateRate&) const = default;
    QString toString() const;
};
struct DeliveryOrderRefreshPrice {
    bool keepPrice = false;
    bool operator==(const DeliveryOrderRefreshPrice&) const = default;
    QString toString() const;
};
struct DeliveryOrderSelectPriceGrade {
    // Optional, so the event can also say that there is no grade. The customer, currency, employee
    // and warehouse events have no such empty form.
    std::optional<PriceGradeEntity> priceGrade;
    bool operator==(const DeliveryOrderSelectPriceGrade&) const = default;
    QString toString() const;
};
struct DeliveryOrderDidSelectEmployee {
    EmployeeEntity employee;
    bool operator==(const DeliveryOrderDidSelectEmployee&) const = default;
    QString toString() const;
};
struct DeliveryOrderDidSelectWarehouse {
    WarehouseEntity warehouse;
    bool operator==(const DeliveryOrderDidSelectWarehouse&) const = default;
    QString toString() const;
};
struct DeliveryOrderUpdateSkuList {
    std::vector<SkuItem> skuList;
    bool operator==(const DeliveryOrderUpdateSkuList&) const = default;
    QString toString() const;
};
struct DeliveryOrderScanGoodsList {
    std::vector<SkuItem> list;
    bool operator==(const DeliveryOrderScanGoodsList&) const = default;
    QString toString() const;
};
struct DeliveryOrderUpdateIndexSkuItem {
    // Signed, so a "not found" value such as -1 can be carried. Where emitLineChanged applies an
    // index, it counts from zero and ignores one outside the lines: with 3 lines, 0 to 2 change a
    // line, while -1 and 3 do nothing.
    int64_t index = 0;
    SkuItem skuItem;
    bool operator==(const DeliveryOrderUpdateIndexSkuItem&) const = default;
    QString toString() const;
};
struct DeliveryOrderRemoveIndexItem {
    int64_t index = 0;
    bool operator==(const DeliveryOrderRemoveIndexItem&) const = default;
    QString toString() const;
};
struct DeliveryOrderModifySkuBatch {
    int64_t index = 0;
    std::optional<BatchEntity> batch;
    bool operator==(const DeliveryOrderModifySkuBatch&) const = default;
    QString toString() const;
};
struct DeliveryOrderModifySkuSerials {
    int64_t index = 0;
    std::vector<std::string> serials;
    bool operator==(const DeliveryOrderModifySkuSerials&) const = default;
    QString toString() const;
};
struct DeliveryOrderUpdateAdjustment {
    // Kept as text, so the digits arrive as typed, without the rounding of a binary floating-point
    // number.
    std::string adjustment;
    bool operator==(const DeliveryOrderUpdateAdjustment&) const = default;
    QString toString() const;
};
struct DeliveryOrderUpdateCosts {
    std::vector<CostVO> costs;
    bool operator==(const DeliveryOrderUpdateCosts&) const = default;
    QString toString() const;
};
struct DeliveryOrderSelectedDate {
    std::optional<QDateTime> date;
    // An event built from a date alone counts as the start date; the other date needs an explicit
    // false.
    bool isStartDate = true;
    bool operator==(const DeliveryOrderSelectedDate&) const = default;
    QString toString() const;
};
struct DeliveryOrderDeliveryMethodChanged {
    int64_t method = 0;
    bool operator==(const DeliveryOrderDeliveryMethodChanged&) const = default;
    QString toString() const;
};
struct DeliveryOrderShippingAddressChanged {
    std::optional<ShippingAddressEntity> data;
    bool operator==(const DeliveryOrderShippingAddressChanged&) const = default;
    QString toString() const;
};
struct DeliveryOrderCarrierChanged {
    std::optional<CarrierEntity> carrier;
    bool operator==(const DeliveryOrderCarrierChanged&) const = default;
    QString toString() const;
};
struct DeliveryOrderLoadCustomerShippingAddress {
    int64_t customerId = 0;
    bool operator==(const DeliveryOrderLoadCustomerShippingAddress&) const = default;
    QString toString() const;
};
struct DeliveryOrderCustomerCustomFieldChanged {
    CustomFieldEntity field;
    // The typed value travels apart from its definition, as in the state, where definitions and
    // values are separate members that the save checks against each other.
    std::string value;
    bool operator==(const DeliveryOrderCustomerCustomFieldChanged&) const = default;
    QString toString() const;
};
struct DeliveryOrderGoodPriceInTaxChanged {
    // Changes how the same figures read. With a subtotal of 100 and a tax of 13, true gives 100
    // before adjustment and 87 without tax; false gives 113 and 100.
    bool goodPriceInTax = false;
    bool operator==(const DeliveryOrderGoodPriceInTaxChanged&) const = default;
    QString toString() const;
};
// Carries no data: emitLoaded adds it right after emitting the loaded state, so the totals follow
// from lines that are already in place.
struct DeliveryOrderUpdateStaticTotal {
    bool operator==(const DeliveryOrderUpdateStaticTotal&) const = default;
    QString toString() const;
};
// "Save", once every attachment is uploaded.
struct DeliveryOrderConfirm {
    // The bloc copies this list before its first suspension, because its handler gets the event
    // only by reference.
    std::vector<core_module::PavuImageEntity> files;
    bool operator==(const DeliveryOrderConfirm&) const = default;
    QString toString() const;
};

using DeliveryOrderCreationEvent =
    std::variant<DeliveryOrderCreationInitial, DeliveryOrderRetry, DeliveryOrderFieldChanged,
                 DeliveryOrderDidSelectCustomer, DeliveryOrderDidSelectCurrency,
                 DeliveryOrderLoadExchangeRate, DeliveryOrderUpdateRate, DeliveryOrderRefreshPrice,
                 DeliveryOrderSelectPriceGrade, DeliveryOrderDidSelectEmployee,
                 DeliveryOrderDidSelectWarehouse, DeliveryOrderUpdateSkuList, DeliveryOrderScanGoodsList,
                 DeliveryOrderUpdateIndexSkuItem, DeliveryOrderRemoveIndexItem, DeliveryOrderModifySkuBatch,
                 DeliveryOrderModifySkuSerials, DeliveryOrderUpdateAdjustment, DeliveryOrderUpdateCosts,
                 DeliveryOrderSelectedDate, DeliveryOrderDeliveryMethodChanged,
                 DeliveryOrderShippingAddressChanged, DeliveryOrderCarrierChanged,
                 DeliveryOrderLoadCustomerShippingAddress, DeliveryOrderCustomerCustomFieldChanged,
                 DeliveryOrderGoodPriceInTaxChanged, DeliveryOrderUpdateStaticTotal, DeliveryOrderConfirm>;

}  // namespace erp_module
