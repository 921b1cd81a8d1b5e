#pragma once

#include "core_base/src/base/stream.h"
#include "erp_module/src/pdf/print_pdf_helper.h"
#include "erp_module/src/stock_transfer/bloc/transfer_stock_create_state.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_detail_actions.h"
#include "erp_module/src/ui/document_page/document_bloc.h"
#include "erp_module/src/ui/document_page/document_page.h"

#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace erp_module {

class TransferStockDetailBloc;
class TransferStockDetailCarrierCard;
class TransferStockDetailHeaderMeta;
class TransferStockDetailItemsPanel;
class TransferStockDetailNotesPanel;
struct OrderGoodsInfoEntity;
struct TransferStockDetailState;
struct TransferStockOrderDetailEntity;

// "Transfer Stock Detail": one transfer order with the actions its status and the user's
// permissions allow. Every change goes through its bloc or another page; the bloc reloads the
// order when that page announces the change.
class TransferStockDetailPage : public DocumentPage<TransferDetailAction> {
    Q_OBJECT
public:
    struct Params {
        PrintPdfHelperParams print;  // print and share; tests give recording services
    };
    explicit TransferStockDetailPage(int64_t id, Params params = {}, QWidget* parent = nullptr);
    ~TransferStockDetailPage() override;

    TransferStockDetailBloc* bloc() const { return bloc_.get(); }
    // What the bars now offer.
    const TransferDetailOffer& offer() const { return offer_; }
    // The parts shown; null when not shown (or while loading or failed).
    QWidget* loadingView() const { return frame().loadingView(); }
    QWidget* failedView() const { return frame().failureView(); }
    TransferStockDetailHeaderMeta* headerMeta() const { return header_; }
    TransferStockDetailCarrierCard* carrierCard() const { return carrier_; }
    TransferStockDetailItemsPanel* itemsPanel() const { return items_; }
    TransferStockDetailNotesPanel* notesPanel() const { return notes_; }
    QWidget* content() const { return frame().content(); }
    // The content shows this state's order and stock.
    bool showsState(const TransferStockDetailState& state) const;

    // What the controls do.
    void edit();
    void run(TransferDetailAction action) override;
    void openQuantityDetail(const OrderGoodsInfoEntity& line);
    void openExpenses();

private:
    void render(const TransferStockDetailState& state);
    void renderBars(const TransferStockDetailState& state);
    void renderBody(const TransferStockDetailState& state);
    void buildContent(const TransferStockDetailState& state, bool showPrice);

    DocumentBloc<TransferStockDetailBloc> bloc_;
    Params params_;
    std::optional<TransferDetailOffer> shownOffer_;
    TransferDetailOffer offer_;
    TransferStockDetailHeaderMeta* header_ = nullptr;
    TransferStockDetailCarrierCard* carrier_ = nullptr;
    TransferStockDetailItemsPanel* items_ = nullptr;
    TransferStockDetailNotesPanel* notes_ = nullptr;
    // what the content was built from: a reload or a stock answer builds it again
    std::shared_ptr<const TransferStockOrderDetailEntity> shownOrder_;
    TransferStockMap shownSource_;
    TransferStockMap shownDestination_;
    std::optional<bool> shownPrice_;
};

// The order as print and share hand it over: its JSON, an empty map when none is loaded or it
// cannot be written.
Json transferDetailDocument(const TransferStockOrderDetailEntity* order);

}  // namespace erp_module
