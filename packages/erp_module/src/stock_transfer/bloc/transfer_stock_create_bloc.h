#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "erp_module/src/entity/transfer_stock_order_detail_entity.h"
#include "erp_module/src/http/erp_document_save.h"
#include "erp_module/src/stock_transfer/api/erp_transfer_order_api.h"
#include "erp_module/src/stock_transfer/bloc/transfer_stock_create_event.h"
#include "erp_module/src/stock_transfer/bloc/transfer_stock_create_state.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace core_module {
class AbsUploadFile;
class PavuFilePickerController;
struct PavuImageEntity;
}  // namespace core_module

namespace zq_http_kit {
class ApiService;
}

namespace erp_module {

// The transfer editor: creates a transfer order or edits the one it was opened on, allocates the
// expenses over the lines and saves, submits, approves or rejects the order. Every handler runs as
// its event arrives and emits from the state current after its last await.
class TransferStockCreateBloc
    : public core_module::BaseBloc<TransferStockCreateEvent, TransferStockCreateState> {
public:
    // uploader: the module's upload service for the attachments; none: the one in DI, if any.
    explicit TransferStockCreateBloc(std::optional<TransferStockOrderDetailEntity> detailData,
                                     std::shared_ptr<core_module::AbsUploadFile> uploader = nullptr);
    ~TransferStockCreateBloc() override;

    const std::optional<TransferStockOrderDetailEntity>& detailData() const { return detailData_; }
    // The id the last successful save answered.
    std::optional<int64_t> savedOrderId() const { return savedOrderId_; }
    const std::shared_ptr<core_module::PavuFilePickerController>& filePickerController() const {
        return filePickerController_;
    }

    // The stored line of an editor line; price, tax, batch and serials are not sent for a transfer.
    static OrderGoodsInfoEntity toOrderLine(const SkuItem& item, const std::optional<WarehouseEntity>& source,
                                            const std::optional<WarehouseEntity>& destination);
    // The body of a save; formId is the loaded order's, else the last saved one, else none.
    static TransferStockOrderDetailEntity buildOrderDetail(
        const TransferStockCreateState& state, const std::vector<core_module::PavuImageEntity>& images,
        std::optional<int64_t> formId);
    // The lines with the expenses spread by quantity; the remainder of the cut goes to the last line.
    static std::vector<SkuItem> allocatedItems(const TransferStockCreateState& state);
    // True when the lines carry no expenses at all or exactly the expense lines' total.
    static bool expenseTotalsMatch(const TransferStockCreateState& state);

private:
    QCoro::Task<> onLoadNumber(const TransferStockCreateLoadNumber& event);
    void onModifyDateTime(const TransferStockCreateModifyDateTime& event);
    void onFieldChanged(const TransferStockCreateFieldChanged& event);
    void onModifySourceWarehouse(const TransferStockCreateModifySourceWarehouse& event);
    void onModifyDestinationWarehouse(const TransferStockCreateModifyDestinationWarehouse& event);
    void onSwapWarehouse(const TransferStockCreateSwapWarehouse& event);
    void onModifyItems(const TransferStockCreateModifyItems& event);
    void onRemoveItemByIndex(const TransferStockCreateRemoveItemByIndex& event);
    QCoro::Task<> onSyncStock(const TransferStockCreateSyncStock& event);
    void onModifyCost(const TransferStockCreateModifyCost& event);
    void onModifyItemsForAverage(const TransferStockCreateModifyItemsForAverage& event);
    QCoro::Task<> onDraftSave(const TransferStockCreateDraftSave& event);
    QCoro::Task<> onDraftApproval(const TransferStockCreateDraftApproval& event);
    void onInitFromDetailData(const TransferStockCreateInitFromDetailData& event);
    QCoro::Task<> onSubmitReject(const TransferStockCreateSubmitReject& event);
    QCoro::Task<> onSubmitApprove(const TransferStockCreateSubmitApprove& event);

    // Toasts the mismatch.
    // Each tells its refusal.
    bool checkDateAndLines() const;
    bool checkExpenseTotals() const;
    // Checks, uploads and saves; the saved id, or none when the action ends here (shown already).
    QCoro::Task<std::optional<int64_t>> saveOrder();
    // Saves, then submits (0) or approves (1) the order; none for a plain save.
    QCoro::Task<> saveAndChange(std::optional<int64_t> changeStatus);
    void finish(int64_t orderId, bool openDetail);

    std::optional<TransferStockOrderDetailEntity> detailData_;
    std::optional<int64_t> savedOrderId_;
    ErpDocumentSave save_{transfersOrderSaveKind()};  // the create's request id, kept across tries
    std::shared_ptr<core_module::PavuFilePickerController> filePickerController_;
    std::shared_ptr<zq_http_kit::ApiService> api_;
    // Counts the stock syncs begun: answers of an earlier one, for lines or warehouses since
    // changed, are dropped.
    uint64_t stockSync_ = 0;
};

}  // namespace erp_module
