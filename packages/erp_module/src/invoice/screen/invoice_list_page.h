#pragma once

#include "core_base/src/base/stream.h"
#include "erp_module/src/invoice/bloc/invoice_list_bloc.h"
#include "erp_module/src/invoice/screen/invoice_list_item_card.h"
#include "erp_module/src/ui/erp_paged_list_frame.h"

#include <QWidget>

#include <memory>
#include <vector>

namespace erp_module {

class DocumentChangeFollower;

// "Invoices": the company's sales invoices as cards under their count and balance due, searched
// by number or notes and narrowed by the filter sheet; a card opens the invoice's detail.
class InvoiceListPage : public ErpPagedListFrame {
    Q_OBJECT
public:
    explicit InvoiceListPage(QWidget* parent = nullptr);
    ~InvoiceListPage() override;

    InvoiceListBloc* bloc() const { return bloc_.get(); }
    std::vector<InvoiceListItemCard*> cards() const { return cards_.cards(); }

    void search(const QString& text);
    void openFilter();
    void applyFilter(const InvoiceFilterData& data);

private:
    void render(const InvoiceListState& state);
    QWidget* buildCard(int index);

    std::unique_ptr<InvoiceListBloc> bloc_;
    ErpPagedCards<InvoiceRecordEntity, InvoiceListItemCard> cards_;
    core_module::StreamSubscription listRefreshes_;
    DocumentChangeFollower* documents_ = nullptr;
};

}  // namespace erp_module
