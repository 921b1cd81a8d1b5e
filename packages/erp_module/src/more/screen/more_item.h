#pragma once

#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/route/erp_frame_routes.h"

#include <QString>

#include <optional>

namespace erp_module {

// The nine ERP modules besides Home, in declaration order (stored layouts name them).
using MoreItem = ErpMenuItem;

inline constexpr MoreItem kMoreItems[] = {
    MoreItem::sales,          MoreItem::product,      MoreItem::customer,
    MoreItem::transferStock,  MoreItem::deliveries,   MoreItem::invoices,
    MoreItem::receivePayment, MoreItem::otherStockIn, MoreItem::otherStockOut};

// How a module shows on the More page, in a bottom tab and in the editor, and what it opens.
struct MoreItemConfig {
    using Title = QString (erp_module::ErpTexts::*)() const;

    MoreItem item;
    const char* name;
    const char* permissionCode;
    const char* moreIcon;
    const char* tabIcon;
    const char* tabActiveIcon;
    Title moreTitle;
    Title tabTitle;
    // Finds the module among the dashboard's tabs; Stock In and Stock Out share theirs.
    const char* routeName;

    QString moreTitleText() const;
    QString tabTitleText() const;
    // None while the module's page has not come.
    std::optional<ErpMenuRoute> route() const;
};

const MoreItemConfig& moreItemConfig(MoreItem item);
// Exact, case-sensitive: "sales" gives sales, "Sales" nothing.
std::optional<MoreItem> moreItemFromName(const QString& name);
// The module's route object is known and its route is declared: in the application router when
// one is running, else among the module's own pages.
bool moreItemHasPage(MoreItem item);

}  // namespace erp_module
