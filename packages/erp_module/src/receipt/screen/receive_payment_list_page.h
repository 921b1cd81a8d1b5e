#pragma once

#include "erp_module/src/receipt/bloc/receive_payment_list_bloc.h"
#include "erp_module/src/receipt/screen/receive_payment_list_item_card.h"
#include "erp_module/src/ui/erp_paged_list_frame.h"

#include <QWidget>

#include <memory>
#include <vector>

namespace erp_module {

// "Receive Payment": the company's payment receipts as cards under their total and offset total,
// searched by number or notes and narrowed by the filter sheet; a card opens the receipt's detail,
// "+" (with the right to add) a new receipt.
class ReceivePaymentListPage : public ErpPagedListFrame {
    Q_OBJECT
public:
    explicit ReceivePaymentListPage(QWidget* parent = nullptr);
    ~ReceivePaymentListPage() override;

    ReceivePaymentListBloc* bloc() const { return bloc_.get(); }
    std::vector<ReceivePaymentListItemCard*> cards() const { return cards_.cards(); }

    void search(const QString& text);
    void openFilter();
    void applyFilter(const ReceivePaymentFilterData& data);
    void addReceipt();

private:
    void render(const ReceivePaymentListState& state);
    QWidget* buildCard(int index);

    std::unique_ptr<ReceivePaymentListBloc> bloc_;
    ErpPagedCards<ReceivePaymentRecordEntity, ReceivePaymentListItemCard> cards_;
};

}  // namespace erp_module
