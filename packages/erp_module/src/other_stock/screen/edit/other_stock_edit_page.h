#pragma once

#include "core_base/src/base/stream.h"
#include "core_module/src/base/base_page_state.h"
#include "erp_module/src/other_stock/bloc/other_stock_edit_panel.h"
#include "erp_module/src/other_stock/vo/other_stock_vo.h"
#include "erp_module/src/pricing/sku_item.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <memory>

class QStackedLayout;
class QVBoxLayout;

namespace core_module {
class AbsUploadFile;
class PavuFilePickerController;
}  // namespace core_module

namespace erp_module {

class GoodsWarehouseBloc;
class OtherStockEditBloc;
class OtherStockEditFormSection;
class OtherStockEditItemsSection;
class ErpNotesFilesSection;
class TransferStockCreateQuickActions;
struct OtherStockEditState;

// The editor of a new or saved other stock-in or stock-out document: the head, the two ways to add
// goods, the lines with their totals, the notes with attachments, and Save. Every value lives in
// its bloc; each picker, sheet or page it opens is modal and its result becomes one bloc event,
// dropped when it arrives after the page closed.
class OtherStockEditPage : public core_module::BasePageState {
    Q_OBJECT
public:
    static constexpr int kMaxFiles = 9;
    struct Options {
        std::shared_ptr<core_module::AbsUploadFile> uploader;  // none: the module's
    };

    OtherStockEditPage(OtherStockDocumentType type, OtherStockEditPanel panel, Options options = {},
                       QWidget* parent = nullptr);
    ~OtherStockEditPage() override;

    OtherStockEditBloc& bloc() const { return *bloc_; }
    GoodsWarehouseBloc& warehouseBloc() const { return *warehouseBloc_; }
    core_module::PavuFilePickerController& filePickerController() const { return *filePickerController_; }
    QString title() const { return title_; }
    OtherStockEditFormSection* formSection() const { return form_; }
    TransferStockCreateQuickActions* quickActions() const { return quickActions_; }
    // Null without lines.
    OtherStockEditItemsSection* itemsSection() const { return items_; }
    ErpNotesFilesSection* notesSection() const { return notes_; }
    QWidget* saveButton() const { return save_; }
    QWidget* saveBar() const { return saveBar_; }
    QWidget* loadingView() const { return loadingView_; }
    QWidget* errorView() const { return errorView_; }
    QWidget* retryButton() const;
    QWidget* savingCover() const { return savingCover_; }

    // What the controls do.
    void selectParty();
    void selectWarehouse();
    QCoro::Task<> selectDate();
    QCoro::Task<> selectType();
    QCoro::Task<> selectProducts();
    QCoro::Task<> scanBarcode();
    QCoro::Task<> editExpenses();
    QCoro::Task<> editItem(int index);
    QCoro::Task<> editItemBatch(int index, SkuItem line);
    QCoro::Task<> editItemSerial(int index, SkuItem line);
    void save();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void render(const OtherStockEditState& state);
    void renderItems(const OtherStockEditState& state);
    void syncState(const OtherStockEditState& state);
    // Toasts "Select Warehouse" when the document has none.
    bool hasDefaultWarehouse() const;

    OtherStockDocumentType type_;
    OtherStockEditPanel panel_;
    QString title_;
    std::unique_ptr<OtherStockEditBloc> bloc_;
    std::shared_ptr<GoodsWarehouseBloc> warehouseBloc_;
    std::shared_ptr<core_module::PavuFilePickerController> filePickerController_;
    core_module::StreamSubscription states_;
    bool filesHandedOver_ = false;
    QStackedLayout* body_ = nullptr;
    QWidget* loadingView_ = nullptr;
    QWidget* errorView_ = nullptr;
    QWidget* content_ = nullptr;
    OtherStockEditFormSection* form_ = nullptr;
    TransferStockCreateQuickActions* quickActions_ = nullptr;
    QVBoxLayout* itemsHolder_ = nullptr;
    OtherStockEditItemsSection* items_ = nullptr;
    ErpNotesFilesSection* notes_ = nullptr;
    QWidget* saveBar_ = nullptr;
    QWidget* save_ = nullptr;
    QWidget* savingCover_ = nullptr;
};

}  // namespace erp_module
