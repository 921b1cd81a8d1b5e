#pragma once

#include "core_base/src/base/stream.h"
#include "core_module/src/base/base_page_state.h"
#include "erp_module/src/other_stock/screen/detail/other_stock_detail_offer.h"
#include "erp_module/src/other_stock/screen/detail/other_stock_line_trace.h"
#include "erp_module/src/other_stock/vo/other_stock_vo.h"
#include "erp_module/src/pdf/print_pdf_helper.h"
#include "erp_module/src/ui/document_page/document_bloc.h"
#include "erp_module/src/ui/document_page/document_page.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <memory>
#include <optional>

namespace erp_module {

class OtherStockDetailBloc;
class OtherStockDetailHeader;
class OtherStockDetailNotesCard;
class OtherStockDetailSummaryCard;
struct OtherStockDetailState;
struct OtherStockDetailViewModel;

// "Stock In Details" or "Stock Out Details": one document with its lines, totals and notes, and
// the actions its approval and the user's rights allow. A save of the same document elsewhere
// reloads it.
class OtherStockDetailPage : public DocumentPage<OtherStockDetailAction, core_module::BasePageState> {
    Q_OBJECT
public:
    static constexpr const char* kInboundPrintModule = "other_inbound_order";
    static constexpr const char* kOutboundPrintModule = "other_outbound_order";

    struct Params {
        PrintPdfHelperParams print;  // tests give a recording print service
        OtherStockDetailSheets sheets;
    };
    OtherStockDetailPage(OtherStockDocumentType type, int64_t id, Params params = {},
                         QWidget* parent = nullptr);
    ~OtherStockDetailPage() override;

    OtherStockDetailBloc* bloc() const { return bloc_.get(); }
    const OtherStockDetailOffer& offer() const { return offer_; }
    // Hidden while not offered.
    QWidget* approveButton() const { return barButtons().front(); }
    // What the body shows now; null when it shows something else.
    QWidget* loadingView() const { return frame().loadingView(); }
    QWidget* retryView() const { return frame().failureView(); }
    QWidget* content() const { return frame().content(); }
    OtherStockDetailHeader* header() const { return header_; }
    OtherStockDetailSummaryCard* summaryCard() const { return summary_; }
    OtherStockDetailNotesCard* notesCard() const { return notes_; }
    // The content shows this state's document.
    bool showsState(const OtherStockDetailState& state) const;

    // What the controls do.
    void run(OtherStockDetailAction action) override;
    void edit();
    void revokeApproval();
    // Asks first, after the current frame; Confirm deletes.
    QCoro::Task<> confirmDelete();
    void approve();
    QCoro::Task<> printDocument();
    QCoro::Task<> traceLine(int index);
    void openExpenses();
    // The pull on the list: a reload, done at once.
    void refresh();

private:
    void render(const OtherStockDetailState& state);
    void renderBars(const OtherStockDetailState& state);
    void renderBody(const OtherStockDetailState& state);
    void buildContent(const std::shared_ptr<const OtherStockDetailViewModel>& data);
    void reload() override { refresh(); }

    OtherStockDocumentType type_;
    int64_t id_;
    Params params_;
    DocumentBloc<OtherStockDetailBloc> bloc_;
    // the bus subscription, stored once the page listens
    std::optional<core_module::StreamSubscription> saved_;
    OtherStockDetailOffer offer_;
    std::optional<OtherStockDetailOffer> shownOffer_;
    OtherStockDetailHeader* header_ = nullptr;
    OtherStockDetailSummaryCard* summary_ = nullptr;
    OtherStockDetailNotesCard* notes_ = nullptr;
    std::shared_ptr<const OtherStockDetailViewModel> shown_;
};

}  // namespace erp_module
