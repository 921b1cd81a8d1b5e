#pragma once

#include "core_base/src/base/stream.h"
#include "core_module/src/base/base_page_state.h"
#include "erp_module/src/entity/transfer_stock_order_detail_entity.h"
#include "erp_module/src/pricing/sku_item.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_specification_page.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace core_module {
class AbsUploadFile;
}

namespace erp_module {

class GoodsWarehouseBloc;
class TransferStockCreateBloc;
class TransferStockCreateBottomBar;
class TransferStockCreateFormSection;
class TransferStockCreateItemsSection;
class ErpNotesFilesSection;
class TransferStockCreateQuickActions;
struct TransferStockCreateState;

// The key of a chosen line: its SKU id, or its goods id for a line without SKU, "_" its unit id.
std::string transferCreateLineKey(const SkuItem& item);
// The line specification sheet on the line at index, seeded with it alone: the line's own
// warehouses, else the form's; none for an index outside the lines.
std::optional<TransferStockSpecificationParams> transferCreateLineEditRequest(
    const TransferStockCreateState& state, int index, bool showExpense);
// The lines after the sheet answered for the line at index: the answer's first line of the same
// goods and SKU with a quantity above 0 takes its place, or the line goes.
std::vector<SkuItem> transferCreateLinesAfterEdit(std::vector<SkuItem> items, int index,
                                                  const std::vector<SkuItem>& answer);
// The lines whose quantity is above 0.
std::vector<SkuItem> transferCreatePickedLines(const std::vector<SkuItem>& lines);

// The transfer editor: date, number, warehouses, goods lines with both stocks, expenses, notes and
// files, and the buttons the order's state and the user's rights allow. Every control becomes one
// event of its bloc; pages it opens hand their result to the bloc only while the editor is shown.
class TransferStockCreatePage : public core_module::BasePageState {
    Q_OBJECT
public:
    // Opens the line specification sheet; the lines it answers, none when dismissed.
    using LineEditor =
        std::function<QCoro::Task<std::optional<std::vector<SkuItem>>>(TransferStockSpecificationParams)>;
    struct Options {
        LineEditor lineEditor;                                 // none: the line specification sheet
        std::shared_ptr<core_module::AbsUploadFile> uploader;  // none: the module's
    };

    explicit TransferStockCreatePage(std::optional<TransferStockOrderDetailEntity> data, Options options = {},
                                     QWidget* parent = nullptr);
    ~TransferStockCreatePage() override;

    TransferStockCreateBloc* bloc() const { return bloc_.get(); }
    GoodsWarehouseBloc* warehouseBloc() const { return warehouses_.get(); }
    TransferStockCreateFormSection* formSection() const { return form_; }
    TransferStockCreateQuickActions* quickActions() const { return quickActions_; }
    TransferStockCreateItemsSection* itemsSection() const { return items_; }
    ErpNotesFilesSection* notesSection() const { return notes_; }
    TransferStockCreateBottomBar* bottomBar() const { return bottomBar_; }
    // The page was last drawn from this state.
    bool showsState(const TransferStockCreateState& state) const;

    // What the controls do.
    QCoro::Task<> pickDate();
    void pickSourceWarehouse();
    void pickDestinationWarehouse();
    QCoro::Task<> selectProducts();
    QCoro::Task<> scanBarcodes();
    QCoro::Task<> editLine(int index);
    QCoro::Task<> editExpenses();
    // The checks before goods are added, each with its toast; false at the first that fails.
    bool readyForGoods() const;

private:
    void render(const TransferStockCreateState& state);
    void renderItems(const TransferStockCreateState& state, bool showPrice);
    void pickWarehouse(bool source);

    Options options_;
    std::unique_ptr<TransferStockCreateBloc> bloc_;
    std::shared_ptr<GoodsWarehouseBloc> warehouses_;
    core_module::StreamSubscription states_;
    TransferStockCreateFormSection* form_ = nullptr;
    TransferStockCreateQuickActions* quickActions_ = nullptr;
    TransferStockCreateItemsSection* items_ = nullptr;
    ErpNotesFilesSection* notes_ = nullptr;
    TransferStockCreateBottomBar* bottomBar_ = nullptr;
    std::unique_ptr<TransferStockCreateState> shownState_;
};

}  // namespace erp_module
