#pragma once

#include "core_base/src/base/stream.h"
#include "core_base/src/bloc/base_bloc.h"
#include "erp_module/src/http/erp_document_save.h"
#include "erp_module/src/sales_order/api/erp_sales_order_api.h"
#include "erp_module/src/sales_order/bloc/sales_orders_creation_event.h"
#include "erp_module/src/sales_order/bloc/sales_orders_creation_state.h"
#include "erp_module/src/sales_order/vo/sales_orders_aggregate.h"
#include "erp_module/src/sales_order/vo/sales_orders_parameter.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace zq_http_kit {
class ApiService;
}

namespace erp_module {

class GoodsRepository;
class RemoteConfigManager;
struct RarizUziveEntity;
struct ShippingAddressDeleteEvent;

// The sales-order editor: a new order, a new order for a customer, or a saved order, kept in a
// SalesOrdersAggregate. Handlers run as their events arrive and may overlap at their requests, so
// each reads the aggregate and the state afresh after every await.
class SalesOrdersCreationBloc
    : public core_module::BaseBloc<SalesOrdersCreationEvent, SalesOrdersCreationState> {
public:
    explicit SalesOrdersCreationBloc(SalesOrdersCreationPanel panel);
    ~SalesOrdersCreationBloc() override;
    void close() override;

    const SalesOrdersCreationPanel& panel() const { return panel_; }
    const SalesOrdersAggregate& aggregate() const { return aggregate_; }
    bool goodPriceInTax() const { return goodPriceInTax_; }
    // What the editor hands the goods picker: only lines confirmed under it come back here.
    uint64_t ownerToken() const { return ownerToken_; }

    // The message the editor shows for a missing input.
    static QString messageOf(const SalesOrdersCreationException& exception);
    // Every text empty and no country.
    static bool isBlankAddress(const ShippingAddressEntity& address);
    // A line of an order-assistant goods record, priced from the order's customer and grade, in
    // the order currency's places and not converted.
    static SkuItem orderAssistantSkuItem(const RarizUziveEntity& goods, const SalesOrdersAggregate& order,
                                         const WarehouseEntity& warehouse);

private:
    QCoro::Task<> onInitial(const SalesOrdersCreationInitial& event);
    QCoro::Task<> initialEditing(SalesOrdersEditing panel);
    QCoro::Task<> initialNew();
    void onSelectedCustomer(const SalesOrdersDidSelectedCustomer& event);
    void onSelectedCurrency(const SalesOrdersDidSelectedCurrency& event);
    QCoro::Task<> onLoadExchangeRate(const SalesOrdersLoadExchangeRateEvent& event);
    void onSelectedWarehouse(const SalesOrdersDidSelectedWarehouse& event);
    void onUpdateSkuList(const SalesOrdersUpdateSkuList& event);
    void onAddSkuList(const SalesOrdersAddSkuList& event);
    void onSelectedEmployee(const SalesOrdersDidSelectedEmployee& event);
    void onUpdateDate(const SalesOrdersSelectedDate& event);
    void onRemoveIndexItem(const SalesOrdersRemoveIndexItem& event);
    void onFieldChanged(const SalesOrdersFieldChanged& event);
    void onUpdateIndexItem(const SalesOrdersUpdateIndexSkuItem& event);
    void onScanGoodsList(const SalesOrdersScanGoodsList& event);
    void onUpdateAdjustment(const SalesOrdersUpdateAdjustment& event);
    void onRefreshPrice(const SalesOrdersRefreshPrice& event);
    void onDeliveryMethod(const SalesOrdersDeliveryMethodChangedEvent& event);
    void onShippingAddress(const SalesOrdersShippingAddressChangedEvent& event);
    QCoro::Task<> onRarizUzive(const SalesOrdersRarizUziveEvent& event);
    QCoro::Task<> onLoadCustomerShippingAddress(const SalesOrdersLoadCustomerShippingAddressEvent& event);
    QCoro::Task<> onLoadCustomerCustomField(const SalesOrdersLoadCustomerCustomFieldEvent& event);
    void onCustomerCustomFieldChanged(const SalesOrdersCustomerCustomFieldChangedEvent& event);
    void onUpdateExchangeRate(const SalesOrdersUpdateRateEvent& event);
    void onSelectPriceGrade(const SalesOrdersSelectPriceGrade& event);
    void onShippingAddressDeleted(const ShippingAddressDeleteEvent& event);
    QCoro::Task<> onConfirm(const SalesOrdersConfirm& event);
    // The checks before anything is sent; false when one stopped the save with its message.
    QCoro::Task<bool> confirmInputPasses();
    // The customer's credit limit allows the order, or the user chose to go past it.
    QCoro::Task<bool> creditLimitAllows(int64_t customerId, std::optional<int64_t> editedId);
    void saveSucceeded(int64_t customerId, std::optional<int64_t> editedId);
    void emitSaveLoading(bool saving);

    // The state with what the aggregate holds read from it: the customer, currency, price grade,
    // warehouse, salesperson, dates and totals rows. The order number is the field's own once
    // opened (a number fetched for an empty field stays in the aggregate).
    SalesOrdersCreationState withDocument(SalesOrdersCreationState next) const;
    // The same and the lines, under a new version.
    SalesOrdersCreationState withLines(SalesOrdersCreationState next) const;
    void loadShippingAddressWhenMissing();

    SalesOrdersCreationPanel panel_;
    SalesOrdersAggregate aggregate_;
    bool goodPriceInTax_ = false;
    uint64_t ownerToken_;
    std::shared_ptr<zq_http_kit::ApiService> api_;
    std::shared_ptr<GoodsRepository> goodsRepository_;
    std::shared_ptr<RemoteConfigManager> remoteConfig_;
    std::optional<core_module::StreamSubscription> shippingAddrListener_;
    ErpDocumentSave save_{saleOrderSaveKind()};  // the create's request id, kept across tries
};

}  // namespace erp_module
