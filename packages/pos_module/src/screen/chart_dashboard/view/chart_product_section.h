#pragma once

#include "core_base/src/base/stream.h"
#include "pos_module/src/screen/chart_dashboard/chart_view_data.h"
#include "pos_module/src/screen/chart_dashboard/view/chart_section.h"

#include <QWidget>

#include <functional>
#include <vector>

class QScrollArea;

namespace core_module {
class NumberPaginatorController;
class PaginationWrapper;
}  // namespace core_module

namespace pos_module {

class ChartDashboardBloc;
struct ChartDashboardState;
class ChartFieldChooser;

// "Sales by Product": the ranking of the range's products, ten a page, with sortable headers, the
// optional refund and net-sales columns and the page bar. The page bar's controller is the layout's.
class ChartSalesProductSection : public ChartSection {
    Q_OBJECT
public:
    static constexpr int kEmptyHeight = 400;

    ChartSalesProductSection(ChartDashboardBloc* bloc, core_module::NumberPaginatorController* controller,
                             QWidget* parent = nullptr);

    void render(const ChartDashboardState& state) override;

    ChartFieldChooser* chooser() const { return chooser_; }
    // The shown columns' widths and the table's width at the section's current width.
    const ChartProductColumns& columns() const { return columns_; }
    QScrollArea* scrollArea() const { return scroll_; }
    // The header cell of each shown column, in order.
    const std::vector<QWidget*>& headerCells() const { return headers_; }
    // The data rows (without the header row).
    const std::vector<QWidget*>& rows() const { return rows_; }
    QWidget* loadingView() const { return loading_; }
    QWidget* emptyView() const { return empty_; }
    core_module::PaginationWrapper* pageBar() const { return pageBar_; }
    // Taps the header of `field`, as a click does.
    bool tapHeader(SalesProductField field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuildTable(const ChartDashboardState& state);
    QWidget* headerRow(const ChartDashboardState& state);
    QWidget* headerCell(SalesProductField field, const ChartDashboardState& state);
    QWidget* dataRow(const ChartProductViewData& item);
    QWidget* dataCell(SalesProductField field, const ChartProductViewData& item);
    // A row card of one cell per field, each marked with its field and kept for the widths.
    QWidget* fieldRow(const std::vector<SalesProductField>& fields,
                      const std::function<QWidget*(SalesProductField)>& cellOf, Qt::Alignment alignment);
    void applyWidths();
    void onFieldsChosen(const std::vector<int>& chosen);

    core_module::NumberPaginatorController* controller_;
    std::vector<SalesProductField> fields_;
    ChartProductColumns columns_;
    ChartFieldChooser* chooser_ = nullptr;
    QWidget* tableHolder_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* table_ = nullptr;
    QWidget* loading_ = nullptr;
    QWidget* empty_ = nullptr;
    std::vector<QWidget*> headers_;
    std::vector<QWidget*> rows_;
    std::vector<std::vector<QWidget*>> cells_;  // per row (header first), per column
    core_module::PaginationWrapper* pageBar_ = nullptr;
    // what the table was last built from
    bool built_ = false;
    bool builtLoading_ = false;
    std::vector<ChartProductViewData> builtData_;
    std::optional<ProductSortBy> builtSort_;
    std::vector<SalesProductField> builtFields_;
};

}  // namespace pos_module
