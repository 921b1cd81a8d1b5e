/*
 * Assembles the widgets of a document's body: the header, the tab bar, and the pages, which take
 * the remaining height. The root is returned without a parent, so the caller has to put it where
 * something takes ownership.
 */
#include "erp_module/src/sales_document/frame/sale_detail_body.h"

#include "erp_module/src/sales_document/widget/sale_detail_parts.h"

#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace erp_module {

// `tabs` is overwritten here, so the index of the old bar must be read with saleDetailShownTab
// beforehand and passed in as `tab`.
QWidget* saleDetailBodyOf(const SaleDetailBody& body, int tab, QTabBar*& tabs) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setSpacing(0);
    if (body.card) {
        column->setContentsMargins(16, 12, 16, 0);
        column->addWidget(body.header);
    } else {
        column->setContentsMargins(0, 0, 0, 0);
        // A box of its own insets the header while the tabs and pages below keep the full width.
        auto* headerBox = new QWidget;
        auto* headerColumn = new QVBoxLayout(headerBox);
        headerColumn->setContentsMargins(12, 12, 12, 0);
        headerColumn->addWidget(body.header);
        column->addWidget(headerBox);
    }
    tabs = saleDetailTabs(body.tabsName, body.relationCount);
    if (body.card) tabs->setUsesScrollButtons(true);
    column->addWidget(tabs, 0, Qt::AlignLeft);
    column->addWidget(saleDetailTabPages(tabs, body.details, body.relations, tab), 1);
    return content;
}

QWidget* saleDetailEmptyBody() {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 0);
    column->setSpacing(0);
    column->addStretch(1);
    return content;
}

// Only a null bar is turned into 0; a bar holding no tabs gives QTabBar's own -1.
int saleDetailShownTab(const QTabBar* tabs) {
    return tabs ? tabs->currentIndex() : 0;
}

}  // namespace erp_module
