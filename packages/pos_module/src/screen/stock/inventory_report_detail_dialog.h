/*
 * A dialog page built for one report parameter. It owns its bloc, takes states through the public
 * render and hands out the bloc and its widgets through plain accessors, which give raw pointers
 * that stay null until the widgets are set.
 */
#pragma once

#include "core_base/src/base/stream.h"
#include "core_module/src/base/base_page_state.h"
#include "pos_module/src/screen/stock/inventory_report_detail_bloc.h"

#include <QString>

#include <memory>
#include <optional>

class QVBoxLayout;

namespace core_module {
class LoadingIndicator;
class NumberPaginatorController;
class PaginationWrapper;
class TableView;
}  // namespace core_module

namespace pos_module {

class InventoryReportDetailFilterView;

// The stock movements of one row as a dialog: the filter bar, the table and its pager.
class InventoryReportDetailDeskLayout : public core_module::BasePageState {
    Q_OBJECT
public:
    explicit InventoryReportDetailDeskLayout(InventoryReportParameter parameter, QWidget* parent = nullptr);
    ~InventoryReportDetailDeskLayout() override;

    // Dereferences bloc_ without a check, and gives a changeable bloc even from a const layout.
    InventoryReportDetailBloc& bloc() const { return *bloc_; }
    QWidget* box() const { return box_; }
    InventoryReportDetailFilterView* filterView() const { return filter_; }
    core_module::TableView* table() const { return table_; }
    QWidget* emptyView() const { return empty_; }
    QWidget* loadingView() const { return loading_; }
    core_module::PaginationWrapper* pager() const { return pager_; }
    core_module::NumberPaginatorController* controller() const { return controller_; }

    void render(const InventoryReportDetailState& state);

private:
    void rebuildFilter(const InventoryReportDetailState& state);
    void onPageChanged(int page);

    std::unique_ptr<InventoryReportDetailBloc> bloc_;
    QWidget* box_ = nullptr;
    QVBoxLayout* filterSlot_ = nullptr;
    InventoryReportDetailFilterView* filter_ = nullptr;
    core_module::TableView* table_ = nullptr;
    QWidget* empty_ = nullptr;
    QWidget* loading_ = nullptr;
    core_module::PaginationWrapper* pager_ = nullptr;
    core_module::NumberPaginatorController* controller_ = nullptr;
    // An unset optional is distinct from an empty list, so "nothing shown yet" and "shown with no
    // types" do not compare equal.
    std::optional<std::vector<data_module::DocumentTypeEntity>> shownTypes_;
    std::optional<InventoryOperationTypes> shownOperations_;
    // Starts at -1 so that a total of 0 still differs from the starting value.
    int64_t shownTotal_ = -1;
    InventoryReportDetailSearchEvent lastFilter_;
    // Declared last, so it is destroyed before bloc_, which is declared above it.
    core_module::StreamSubscription states_;
};

}  // namespace pos_module
