#pragma once

#include "erp_module/src/stock_transfer/bloc/transfer_stock_bloc.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_list_item_card.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_routes.h"
#include "erp_module/src/ui/erp_paged_list_frame.h"

#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

namespace erp_module {

struct TransferStockFilterBottomSheetData;

// "Transfer Stock": the company's transfer orders as cards under their count and expense total,
// searched by keyword and narrowed by the filter sheet; "+" (with "transfer_add") opens the editor.
class TransferStockPage : public ErpPagedListFrame {
    Q_OBJECT
public:
    explicit TransferStockPage(QWidget* parent = nullptr);
    ~TransferStockPage() override;

    TransferStockBloc* bloc() const { return bloc_.get(); }
    std::vector<TransferStockListItemCard*> cards() const { return cards_.cards(); }

    void search(const QString& text);
    void openFilter();
    void applyFilter(const TransferStockFilterBottomSheetData& data);
    void goCreate();

private:
    void render(const TransferStockState& state);
    QWidget* buildCard(int index);

    std::unique_ptr<TransferStockBloc> bloc_;
    ErpPagedCards<TransferStockRecordEntity, TransferStockListItemCard> cards_;
};

}  // namespace erp_module
