#pragma once

// The base of a sales document's detail page: a document page that owns the document's bloc, renders
// each of its states and whose body is the header above the "Details" and "Related Docs" tabs, kept
// on the tab shown when the document comes again. `State` is the bloc's state, `Params` the page's
// parameters with the user's rights as `permission`.

#include "erp_module/src/pdf/print_pdf_helper.h"
#include "erp_module/src/sales_document/frame/document_change_follower.h"
#include "erp_module/src/sales_document/frame/sale_detail_body.h"
#include "erp_module/src/sales_document/widget/relation_list_view.h"
#include "erp_module/src/sales_document/widget/sale_detail_parts.h"
#include "erp_module/src/ui/document_page/document_bloc.h"
#include "erp_module/src/ui/document_page/document_page.h"

#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace erp_module {

// What a sales detail page is given.
struct SaleDetailPageParams {
    PrintPdfHelperParams pdf;
    DocumentPermission permission;  // unset: the signed-in user's
};

template <class Action, class Bloc, class State, class Params = SaleDetailPageParams>
class SaleDetailPage : public DocumentPage<Action> {
public:
    Bloc* bloc() const { return bloc_.get(); }
    int64_t id() const { return id_; }
    // Null when not shown.
    QTabBar* tabs() const { return tabs_; }
    RelationListView* relationView() const { return relations_; }
    // Whether the last state rendered is `state`.
    bool showsState(const State& state) const { return shown_ && *shown_ == state; }
    // Whether a document changed since the page was last shown.
    bool documentsChanged() const { return documents_ && documents_->stale(); }

    ~SaleDetailPage() override { delete documents_; }  // hears no change while the page goes

protected:
    // The bloc made by `makeBloc(id, params)`.
    template <class MakeBloc>
    SaleDetailPage(const DocumentActions<Action>& actions, DocumentPageLook look, bool retries, int64_t id,
                   Params params, MakeBloc makeBloc, QWidget* parent)
        : DocumentPage<Action>(actions, std::move(look), params.permission, retries, parent),
          id_(id),
          params_(std::move(params)),
          bloc_(makeBloc(id_, params_)) {}
    // The bloc made from the id alone.
    SaleDetailPage(const DocumentActions<Action>& actions, DocumentPageLook look, bool retries, int64_t id,
                   Params params, QWidget* parent)
        : SaleDetailPage(
              actions, std::move(look), retries, id, std::move(params),
              [](int64_t made, const Params&) { return std::make_unique<Bloc>(made); }, parent) {}

    // Renders the bloc's state now and each new one; called once the page is made.
    void watchStates() {
        bloc_.watch([this](const State& state) {
            shown_ = std::make_shared<const State>(state);
            render(state);
        });
    }
    virtual void render(const State& state) = 0;

    // The document and its related documents asked again by `ask` when the page is shown after a
    // document of the day changed (a delivery revoked, an invoice paid): what it shows follows them.
    void followDocuments(std::function<void()> ask) {
        documents_ = new DocumentChangeFollower(this, std::move(ask),
                                                DocumentChangeFollower::WhileShown::waitForNextShow);
    }

    const Params& params() const { return params_; }

    // What a tap on the header's customer does: that of the loaded document, while the page is there.
    std::function<void()> customerOpener() {
        QPointer<SaleDetailPage> self(this);
        return [self] {
            if (!self) return;
            const auto& data = self->bloc_->state().data;
            saleDetailOpenCustomer(data && data->form ? data->form->customerId : std::nullopt);
        };
    }

    // The body of a loaded document with its related documents in place of the last one, on the tab
    // shown before.
    void setBody(SaleDetailBody body, const List<InvoiceRelationRecordEntity>& relationList) {
        relations_ = new RelationListView(relationList);
        body.relationCount = relationList.size();
        body.relations = relations_;
        const int tab = saleDetailShownTab(tabs_);
        this->frame().setContent(saleDetailBodyOf(body, tab, tabs_));
    }
    // A card page's body without a document.
    void setEmptyBody() {
        tabs_ = nullptr;
        relations_ = nullptr;
        this->frame().setContent(saleDetailEmptyBody());
    }

private:
    int64_t id_;
    Params params_;
    DocumentBloc<Bloc> bloc_;
    std::shared_ptr<const State> shown_;
    QTabBar* tabs_ = nullptr;
    RelationListView* relations_ = nullptr;
    DocumentChangeFollower* documents_ = nullptr;
};

}  // namespace erp_module
