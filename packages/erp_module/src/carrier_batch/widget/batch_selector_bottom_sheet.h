#pragma once

#include "erp_module/src/entity/batch_entity.h"
#include "erp_module/src/ui/whole_list_sheet.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <cstdint>
#include <optional>
#include <vector>

namespace core_module {
class PavuSearchBar;
class DebounceTable;
}  // namespace core_module

namespace erp_module {

// The batch of a document line, picked from the warehouse's batches of the line's SKU (one load
// of up to 1000), filtered here by the batch number; "+ Add" creates one on the batch-create page.
// The choice is the sheet's result. A failed load keeps the loading indicator after one toast.
class BatchSelectorBottomSheet : public WholeListSheet {
    Q_OBJECT
public:
    struct Params {
        int64_t goodSpecificsInfoId = 0;
        int64_t goodsId = 0;
        int64_t warehouseId = 0;
        std::optional<BatchEntity> selectedBatch;
        bool showAdd = false;
        bool validityStatus = false;
        int64_t expirationDate = -1;                     // shelf life in days; -1: none
        core_module::DebounceTable* debounce = nullptr;  // tests run the search bar's clock
    };
    static constexpr int64_t kPageSize = 1000;

    explicit BatchSelectorBottomSheet(Params params, QWidget* parent = nullptr);

    // The sheet in its frame.
    static QWidget* build(Params params);
    // Over the current page; none when closed without a choice.
    static QCoro::Task<std::optional<BatchEntity>> show(Params params);

    const std::vector<BatchEntity>& batches() const { return batches_; }
    // The batches listed for the keyword, and which of them is marked.
    std::vector<BatchEntity> listed() const;
    std::optional<std::size_t> markedIndex() const;
    core_module::PavuSearchBar* searchBar() const { return searchBar_; }

    void search(const QString& text);
    void choose(const BatchEntity& batch);
    void add();

private:
    QCoro::Task<> load() override;
    static QCoro::Task<> addFlow(QPointer<BatchSelectorBottomSheet> self, std::optional<int64_t> shelfLife);
    std::vector<QWidget*> buildRows() override;
    QWidget* buildRow(const BatchEntity& batch, bool marked);

    Params params_;
    std::vector<BatchEntity> batches_;
    QString keyword_;
    core_module::PavuSearchBar* searchBar_ = nullptr;
};

// The date of a batch as the company writes it (en_US), or "--".
QString batchDateText(const std::optional<std::string>& date);

}  // namespace erp_module
