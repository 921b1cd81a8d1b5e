#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "erp_module/src/delivery/api/erp_delivery_api.h"
#include "erp_module/src/delivery/bloc/delivery_orders_creation_event.h"
#include "erp_module/src/delivery/bloc/delivery_orders_creation_state.h"
#include "erp_module/src/delivery/bloc/delivery_orders_creation_totals.h"
#include "erp_module/src/http/erp_document_save.h"
#include "erp_module/src/sales_document/sales_document_running_totals.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace zq_http_kit {
class ApiService;
}

namespace erp_module {

class GoodsRepository;
class RemoteConfigManager;
struct CustomFieldEntity;
struct DeliveryInfoEntity;
struct DeliveryLoadedDocument;
struct SaleDetailInfoEntity;

// The delivery order editor: a new order, a saved one, or one made from a sales order. Every
// follow-up is raised as a new event, so it runs once the emitting handler's state is in place.
class DeliveryOrderCreationBloc
    : public core_module::BaseBloc<DeliveryOrderCreationEvent, DeliveryOrderCreationState> {
public:
    explicit DeliveryOrderCreationBloc(DeliveryOrderCreationPanel panel);
    ~DeliveryOrderCreationBloc() override;

    const DeliveryOrderCreationPanel& panel() const { return panel_; }
    const DeliveryOrderFigures& figures() const { return figures_; }
    // What the editor hands the goods picker: only lines confirmed under it come back here.
    uint64_t ownerToken() const { return ownerToken_; }

    // The order this editor saved or was opened on: a later "Save" updates it.
    std::optional<int64_t> savedId() const { return savedId_; }

    // The subtotal when prices include tax, else subtotal plus tax.
    std::string totalBeforeAdjustment() const;
    // The subtotal less the tax when prices include it, else the subtotal.
    std::string amountExcludingTax() const;

private:
    QCoro::Task<> onInitial(const DeliveryOrderCreationInitial& event);
    QCoro::Task<> initialBlank();
    QCoro::Task<> initialEdit(int64_t id);
    QCoro::Task<> initialAssociation(SaleDetailInfoEntity info);
    // What every opening reads beside its document, asked together: the business configuration
    // (refreshed), the customers' custom fields and whether a warehouse is unique.
    struct Setup {
        std::vector<CustomFieldEntity> definitions;
        bool warehouseUnique = false;
    };
    QCoro::Task<Setup> loadSetup();
    // The document in the editor once its lines' price data have come.
    QCoro::Task<> fillEditor(DeliveryInfoEntity document, std::vector<CustomFieldEntity> definitions);
    void emitLoaded(DeliveryLoadedDocument loaded, std::vector<CustomFieldEntity> definitions);
    void emitPageStatus(core_module::DataLoadingStatus status);
    void setShownRows(bool warehouseUnique);
    QCoro::Task<> onConfirm(const DeliveryOrderConfirm& event);
    // The checks before anything is sent; false when one stopped the save with its message.
    QCoro::Task<bool> confirmInputPasses();
    // The customer's credit limit allows the order, or the user chose to go past it.
    QCoro::Task<bool> creditLimitAllows(int64_t customerId, std::optional<int64_t> id, std::string total);
    // Approves the saved order when the company wants it; false when that failed.
    QCoro::Task<bool> approvedWhenWanted(int64_t id);
    void saveSucceeded(std::optional<int64_t> id);
    void onRetry(const DeliveryOrderRetry& event);
    void onFieldChanged(const DeliveryOrderFieldChanged& event);
    void onSelectedCustomer(const DeliveryOrderDidSelectCustomer& event);
    void onSelectedCurrency(const DeliveryOrderDidSelectCurrency& event);
    QCoro::Task<> onLoadExchangeRate(const DeliveryOrderLoadExchangeRate& event);
    void onUpdateExchangeRate(const DeliveryOrderUpdateRate& event);
    void onSelectPriceGrade(const DeliveryOrderSelectPriceGrade& event);
    void onRefreshPrice(const DeliveryOrderRefreshPrice& event);
    void onSelectedEmployee(const DeliveryOrderDidSelectEmployee& event);
    void onSelectedWarehouse(const DeliveryOrderDidSelectWarehouse& event);
    void onUpdateSkuList(const DeliveryOrderUpdateSkuList& event);
    void onScanGoodsList(const DeliveryOrderScanGoodsList& event);
    void onUpdateIndexItem(const DeliveryOrderUpdateIndexSkuItem& event);
    void onRemoveIndexItem(const DeliveryOrderRemoveIndexItem& event);
    void onModifySkuBatch(const DeliveryOrderModifySkuBatch& event);
    void onModifySkuSerials(const DeliveryOrderModifySkuSerials& event);
    void onUpdateAdjustment(const DeliveryOrderUpdateAdjustment& event);
    void onUpdateCosts(const DeliveryOrderUpdateCosts& event);
    void onUpdateDate(const DeliveryOrderSelectedDate& event);
    void onDeliveryMethod(const DeliveryOrderDeliveryMethodChanged& event);
    void onShippingAddress(const DeliveryOrderShippingAddressChanged& event);
    void onCarrierChanged(const DeliveryOrderCarrierChanged& event);
    QCoro::Task<> onLoadCustomerShippingAddress(const DeliveryOrderLoadCustomerShippingAddress& event);
    void onCustomerCustomFieldChanged(const DeliveryOrderCustomerCustomFieldChanged& event);
    void onGoodPriceInTaxChanged(const DeliveryOrderGoodPriceInTaxChanged& event);
    void onUpdateStaticTotal(const DeliveryOrderUpdateStaticTotal& event);

    // The current state with other lines and version + 1, and the figures of those lines when
    // recompute is set, in one state.
    void emitLines(std::vector<SkuItem> lines, bool recompute);
    // The same for the line at `index` as `change` leaves it; nothing for an index past the lines.
    template <class Change>
    void emitLineChanged(int64_t index, bool recompute, Change change) {
        if (index < 0 || std::size_t(index) >= state().skuList.size()) return;
        auto next = state();
        change(next.skuList[std::size_t(index)]);
        emitLinesOf(std::move(next), recompute);
    }
    void emitLinesOf(DeliveryOrderCreationState next, bool recompute);
    // The figures, the expense amount and the totals rows of `next`'s lines set in it; no rows when
    // the lines' tax data are incomplete.
    void setTotals(DeliveryOrderCreationState& next);
    // The current state as `change` leaves it.
    template <class Change>
    void emitWith(Change change) {
        auto next = state();
        change(next);
        emit(std::move(next));
    }

    DeliveryOrderCreationPanel panel_;
    DeliveryOrderFigures figures_;
    SalesDocumentRunningTotals runningTotals_;  // the lines' shares of the figures
    uint64_t ownerToken_;
    std::shared_ptr<zq_http_kit::ApiService> api_;
    std::shared_ptr<GoodsRepository> goodsRepository_;
    std::shared_ptr<RemoteConfigManager> remoteConfig_;
    std::optional<int64_t> savedId_;
    ErpDocumentSave save_{saleOutboundOrderSaveKind()};  // the create's request id, kept across tries
};

}  // namespace erp_module
