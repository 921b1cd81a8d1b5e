#pragma once

#include "core_base/src/base/stream.h"
#include "erp_module/src/other_stock/bloc/other_stock_list_bloc.h"
#include "erp_module/src/other_stock/screen/other_stock_list_card.h"
#include "erp_module/src/ui/erp_paged_list_frame.h"

#include <QCoro/QCoroTask>
#include <QWidget>

#include <memory>
#include <vector>

namespace erp_module {

// "Stock In" or "Stock Out": the kind's documents as cards under their amount and expense totals,
// searched by keyword and narrowed by the filter sheet; "+" (with the kind's add permission) opens
// the editor, a card the detail. A save or delete of the same kind elsewhere reloads it.
class OtherStockListPage : public ErpPagedListFrame {
    Q_OBJECT
public:
    explicit OtherStockListPage(OtherStockDocumentType type, QWidget* parent = nullptr);
    ~OtherStockListPage() override;

    OtherStockListBloc* bloc() const { return bloc_.get(); }
    std::vector<OtherStockListCard*> cards() const { return cards_.cards(); }

    void search(const QString& text);
    // The filter sheet over the state's filter; completes when the sheet closes.
    QCoro::Task<> openFilter();
    void applyFilter(const OtherStockFilterData& filter);
    void goCreate();
    void openDetail(int64_t id);

private:
    void render(const OtherStockListState& state);
    QWidget* buildCard(int index);

    OtherStockDocumentType type_;
    std::unique_ptr<OtherStockListBloc> bloc_;
    core_module::StreamSubscription saved_;
    ErpPagedCards<OtherStockListItemViewModel, OtherStockListCard> cards_;
};

}  // namespace erp_module
