#pragma once

// The base of a sales document's detail page: a document page whose body is the header above the
// "Details" and "Related Docs" tabs, kept on the tab shown when the document comes again.

#include "erp_module/src/sales_document/frame/sale_detail_body.h"
#include "erp_module/src/ui/document_page/document_page.h"

namespace erp_module {

template <class Action>
class SaleDetailPage : public DocumentPage<Action> {
public:
    // Null when not shown.
    QTabBar* tabs() const { return tabs_; }

protected:
    using DocumentPage<Action>::DocumentPage;

    // The body of a loaded document in place of the last one, on the tab shown before.
    void setBody(const SaleDetailBody& body) {
        const int tab = saleDetailShownTab(tabs_);
        this->frame().setContent(saleDetailBodyOf(body, tab, tabs_));
    }
    // A card page's body without a document.
    void setEmptyBody() {
        tabs_ = nullptr;
        this->frame().setContent(saleDetailEmptyBody());
    }

private:
    QTabBar* tabs_ = nullptr;
};

}  // namespace erp_module
