#pragma once

#include "core_base/src/base/stream.h"
#include "erp_module/src/goods_picking/bloc/goods_warehouse_bloc.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QScrollArea;
class QVBoxLayout;

namespace core_module {
class PavuSearchBar;
class BottomSheetBox;
class DebounceTable;
class ListEmptyView;
class LoadingIndicator;
}  // namespace core_module

namespace erp_module {

// "Select Warehouse": the opener's warehouse list, searched and shown with the marks of the chosen
// ones and, when asked, each warehouse's stock. Every opening reloads the list. Single choice
// closes the sheet and then reports the warehouse; multiple choice toggles rows and reports the
// chosen warehouses of the state after each toggle.
class GoodsWarehousePage : public QWidget {
    Q_OBJECT
public:
    struct Params {
        std::shared_ptr<GoodsWarehouseBloc> bloc;  // the opener's, kept across openings
        std::vector<int64_t> selectedIds;
        std::vector<int64_t> excludedIds;  // -1 matches no warehouse
        bool multiSelect = false;
        bool showStock = false;
        std::function<void(const WarehouseEntity&)> onSelected;
        std::function<void(const std::vector<WarehouseEntity>&)> onSelectedList;
        core_module::DebounceTable* debounce = nullptr;  // the search bar's; default the shared one
    };

    explicit GoodsWarehousePage(Params params, QWidget* parent = nullptr);
    ~GoodsWarehousePage() override;

    // The page in the sheet frame titled "Select Warehouse".
    static core_module::BottomSheetBox* buildSheet(GoodsWarehousePage* page);
    // Over the current page through the application's navigator; nothing without one.
    static void show(Params params);

    const QString& keyword() const { return keyword_; }
    const std::vector<int64_t>& selectedIds() const { return selectedIds_; }
    core_module::PavuSearchBar* searchBar() const { return searchBar_; }
    core_module::LoadingIndicator* loadingIndicator() const { return loading_; }
    core_module::ListEmptyView* emptyView() const { return empty_; }
    // The rows now shown, in list order; each is named after its warehouse.
    std::vector<QWidget*> rows() const;
    // The warehouses the rows show.
    const std::vector<WarehouseEntity>& shownWarehouses() const { return shown_; }

    void search(const QString& text);
    void tapWarehouse(const WarehouseEntity& warehouse);

    QSize sizeHint() const override { return {QWidget::sizeHint().width(), QWIDGETSIZE_MAX / 4}; }

private:
    void render(const GoodsWarehouseState& state);
    void rebuildRows();
    QWidget* buildRow(const WarehouseEntity& warehouse);
    bool isSelected(const WarehouseEntity& warehouse) const;
    bool isExcluded(const WarehouseEntity& warehouse) const;

    Params params_;
    core_module::StreamSubscription states_;
    QString keyword_;
    std::vector<int64_t> selectedIds_;
    std::vector<WarehouseEntity> shown_;
    core_module::PavuSearchBar* searchBar_ = nullptr;
    core_module::LoadingIndicator* loading_ = nullptr;
    core_module::ListEmptyView* empty_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* list_ = nullptr;
    QVBoxLayout* rowsLayout_ = nullptr;
    std::vector<QPointer<QWidget>> rows_;
};

}  // namespace erp_module
