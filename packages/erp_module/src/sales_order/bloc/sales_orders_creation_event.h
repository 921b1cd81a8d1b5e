/*
 * Carries the editor's actions to the bloc as small structs, joined in one std::variant that is
 * the bloc's event type. Payloads are held by value, so an event doesn't depend on the sender's
 * objects staying alive. A new event struct must also be listed in the variant, or it can't travel
 * as a SalesOrdersCreationEvent.
 */
#pragma once

#include "core_module/src/ui/file_picker/entity/pavu_file.h"
#include "erp_module/src/entity/currency_entity.h"
#include "erp_module/src/entity/custom_field_entity.h"
#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/employee_entity.h"
#include "erp_module/src/entity/price_grade_entity.h"
#include "erp_module/src/entity/rariz_uzive_entity.h"
#include "erp_module/src/entity/shipping_address_entity.h"
#include "erp_module/src/entity/warehouse_entity.h"
#include "erp_module/src/pricing/exchange_rate_operation.h"
#include "erp_module/src/pricing/sku_item.h"
#include "erp_module/src/sales_order/bloc/sales_orders_creation_state.h"

#include <QDateTime>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace erp_module {

// The events of the sales-order editor, one type per user action.
struct SalesOrdersCreationInitial {};
struct SalesOrdersDidSelectedCustomer {
    CustomerEntity customer;
};
struct SalesOrdersDidSelectedCurrency {
    CurrencyEntity currency;
    // The rate-load, rate-update and price-refresh events have the same flag, so the choice can be
    // handed on from one step to the next. It is false by default, so a step that doesn't copy it
    // falls back to false.
    bool keepPrice = false;
};
struct SalesOrdersLoadExchangeRateEvent {
    int64_t currencyId = 0;
    bool keepPrice = false;
};
struct SalesOrdersDidSelectedWarehouse {
    WarehouseEntity warehouse;
};
struct SalesOrdersUpdateSkuList {
    std::vector<SkuItem> skuList;
};
struct SalesOrdersAddSkuList {
    std::vector<SkuItem> skuList;
};
struct SalesOrdersDidSelectedEmployee {
    EmployeeEntity employee;
};
struct SalesOrdersSelectedDate {
    QDateTime date;
    bool isStartDate = true;
};
struct SalesOrdersRemoveIndexItem {
    std::size_t index = 0;
};
// A typed text, into the state's field it names.
struct SalesOrdersFieldChanged {
    // Only the state's plain std::string members fit this type, such as
    // &SalesOrdersCreationState::remark; the optional ones don't. It must be set before use,
    // because applying a null member pointer is undefined behaviour.
    std::string SalesOrdersCreationState::*field = nullptr;
    std::string text;
};
struct SalesOrdersUpdateIndexSkuItem {
    std::size_t index = 0;
    SkuItem skuItem;
};
struct SalesOrdersScanGoodsList {
    std::vector<SkuItem> list;
};
struct SalesOrdersUpdateAdjustment {
    std::string adjustment;
};
struct SalesOrdersRefreshPrice {
    bool keepPrice = false;
};
struct SalesOrdersDeliveryMethodChangedEvent {
    // Takes the codes of the state's deliveryMethod, 1 or 2. The default 0 is neither, so the
    // sender has to fill it in.
    int64_t method = 0;
};
struct SalesOrdersShippingAddressChangedEvent {
    std::optional<ShippingAddressEntity> data;
};
struct SalesOrdersRarizUziveEvent {
    std::vector<RarizUziveTotalEntity> list;
};
// With no payload here, the customer has to come from the bloc's own data when the handler runs,
// not from the moment of sending.
struct SalesOrdersLoadCustomerShippingAddressEvent {};
struct SalesOrdersLoadCustomerCustomFieldEvent {};
struct SalesOrdersCustomerCustomFieldChangedEvent {
    CustomFieldEntity field;
    std::string value;
};
struct SalesOrdersUpdateRateEvent {
    ExChangeRateOperation operation;
    bool keepPrice = false;
};
struct SalesOrdersSelectPriceGrade {
    std::optional<PriceGradeEntity> priceGrade;
};
// "Save", once every attachment is uploaded.
struct SalesOrdersConfirm {
    // The save body copies the url of each entry as it stands here, which is why the uploads have
    // to be finished first.
    std::vector<core_module::PavuImageEntity> files;
};

using SalesOrdersCreationEvent =
    std::variant<SalesOrdersCreationInitial, SalesOrdersDidSelectedCustomer, SalesOrdersDidSelectedCurrency,
                 SalesOrdersLoadExchangeRateEvent, SalesOrdersDidSelectedWarehouse, SalesOrdersUpdateSkuList,
                 SalesOrdersAddSkuList, SalesOrdersDidSelectedEmployee, SalesOrdersSelectedDate,
                 SalesOrdersRemoveIndexItem, SalesOrdersFieldChanged, SalesOrdersUpdateIndexSkuItem,
                 SalesOrdersScanGoodsList, SalesOrdersUpdateAdjustment, SalesOrdersRefreshPrice,
                 SalesOrdersDeliveryMethodChangedEvent, SalesOrdersShippingAddressChangedEvent,
                 SalesOrdersRarizUziveEvent, SalesOrdersLoadCustomerShippingAddressEvent,
                 SalesOrdersLoadCustomerCustomFieldEvent, SalesOrdersCustomerCustomFieldChangedEvent,
                 SalesOrdersUpdateRateEvent, SalesOrdersSelectPriceGrade, SalesOrdersConfirm>;

}  // namespace erp_module
