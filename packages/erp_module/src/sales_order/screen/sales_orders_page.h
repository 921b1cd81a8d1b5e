#pragma once

#include "erp_module/src/entity/sale_record_entity.h"
#include "erp_module/src/sales_document/widget/sale_filter_bottom_sheet.h"
#include "erp_module/src/sales_document/widget/sale_item_view.h"
#include "erp_module/src/ui/erp_paged_list_frame.h"

#include <QPointer>

#include <memory>
#include <vector>

namespace core_module {
class ListEmptyView;
}

namespace erp_module {

class SalesBloc;
struct SalesState;

// "Sales Order": the company's sales orders page by page under their count and amount, searched
// and filtered; a tap opens the order, "+" (with "sor_add") a new one. (The events header stays out
// of this one: the scan card's header declares an event of the same name.)
class SalesOrdersPage : public ErpPagedListFrame {
    Q_OBJECT
public:
    // `now` is the filter sheet's clock (the wall clock by default).
    explicit SalesOrdersPage(SaleFilterClock now = {}, QWidget* parent = nullptr);
    ~SalesOrdersPage() override;

    SalesBloc* bloc() const { return bloc_.get(); }
    core_module::ListEmptyView* emptyView() const;
    std::vector<SaleItemView*> cards() const { return cards_.cards(); }

    void search(const QString& text);
    void openFilter();
    void applyFilter(const SalesListFilter& data);
    void openOrder(const SaleRecordEntity& record);
    void goCreate();

private:
    void render(const SalesState& state);
    QWidget* buildCard(int index);

    std::unique_ptr<SalesBloc> bloc_;
    SaleFilterClock now_;
    ErpPagedCards<SaleRecordEntity, SaleItemView> cards_;
    QPointer<core_module::ListEmptyView> emptyView_;
};

}  // namespace erp_module
