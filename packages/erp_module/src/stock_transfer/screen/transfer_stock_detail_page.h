#pragma once

#include "core_base/src/base/stream.h"
#include "erp_module/src/pdf/print_pdf_helper.h"
#include "erp_module/src/stock_transfer/bloc/transfer_stock_create_state.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_detail_actions.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QHBoxLayout;
class QVBoxLayout;
class QScrollArea;
class QStackedWidget;

namespace core_module {
class CustomPopup;
class PavuAppBar;
}  // namespace core_module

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
class TransferStockDetailPage : public QWidget {
    Q_OBJECT
public:
    struct Params {
        PrintPdfHelperParams print;  // print and share; tests give recording services
    };
    explicit TransferStockDetailPage(int64_t id, Params params = {}, QWidget* parent = nullptr);
    ~TransferStockDetailPage() override;

    TransferStockDetailBloc* bloc() const { return bloc_.get(); }
    core_module::PavuAppBar* appBar() const { return appBar_; }
    // What the bars now offer.
    const TransferDetailOffer& offer() const { return offer_; }
    // Null while not offered.
    QWidget* editAction() const { return edit_; }
    core_module::CustomPopup* moreMenu() const { return more_; }
    // The bottom strip and its buttons, left to right.
    QWidget* bottomBar() const { return bottomBar_; }
    const std::vector<QWidget*>& bottomButtons() const { return buttons_; }
    // The parts shown; null when not shown (or while loading or failed).
    QWidget* loadingView() const;
    QWidget* failedView() const;
    TransferStockDetailHeaderMeta* headerMeta() const { return header_; }
    TransferStockDetailCarrierCard* carrierCard() const { return carrier_; }
    TransferStockDetailItemsPanel* itemsPanel() const { return items_; }
    TransferStockDetailNotesPanel* notesPanel() const { return notes_; }
    QWidget* content() const { return content_; }
    // The content shows this state's order and stock.
    bool showsState(const TransferStockDetailState& state) const;

    // What the controls do.
    void edit();
    void act(TransferDetailAction action);
    void openQuantityDetail(const OrderGoodsInfoEntity& line);
    void openExpenses();

private:
    void render(const TransferStockDetailState& state);
    void renderBars(const TransferStockDetailState& state);
    void renderBody(const TransferStockDetailState& state);
    void buildContent(const TransferStockDetailState& state, bool showPrice);
    QWidget* buildMenu(std::function<QCoro::Task<>()> close);
    QCoro::Task<> confirmThen(QString text, TransferDetailAction action);

    std::unique_ptr<TransferStockDetailBloc> bloc_;
    Params params_;
    core_module::StreamSubscription states_;
    core_module::PavuAppBar* appBar_ = nullptr;
    QVBoxLayout* pageColumn_ = nullptr;
    QWidget* edit_ = nullptr;
    core_module::CustomPopup* more_ = nullptr;
    QWidget* bottomBar_ = nullptr;
    QHBoxLayout* buttonRow_ = nullptr;
    std::vector<QWidget*> buttons_;
    std::optional<TransferDetailOffer> shownOffer_;
    TransferDetailOffer offer_;
    QStackedWidget* body_ = nullptr;
    QWidget* loading_ = nullptr;
    QWidget* failed_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* content_ = nullptr;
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
