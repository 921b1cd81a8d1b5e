#pragma once

// A sales document's body: the header above its "Details" and "Related Docs" tabs and their pages.

#include <QString>

#include <cstddef>

class QTabBar;
class QWidget;

namespace erp_module {

struct SaleDetailBody {
    QWidget* header = nullptr;
    QString tabsName;  // the tabs' accessible name
    std::size_t relationCount = 0;
    QWidget* details = nullptr;
    QWidget* relations = nullptr;
    // A card page: the header and tabs inset together, the tabs scroll; else the header alone inset.
    bool card = false;
};

// The body's widget, on tab `tab`; `tabs` gets its tabs.
QWidget* saleDetailBodyOf(const SaleDetailBody& body, int tab, QTabBar*& tabs);
// A card page's body without a document.
QWidget* saleDetailEmptyBody();
// The tab shown; the first without tabs.
int saleDetailShownTab(const QTabBar* tabs);

}  // namespace erp_module
