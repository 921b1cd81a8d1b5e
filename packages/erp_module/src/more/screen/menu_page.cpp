/*
 * Builds the More page from the allowed modules and opens what the user taps. The modules are
 * filtered into two fixed panels, each panel becomes a card of tiles, and each tile calls back
 * into openItem with its module. From there the navigator either switches to an existing bottom
 * tab or pushes a new page; without a navigator a tap does nothing. MenuPage merely wraps the page
 * in a layout without margins.
 */
#include "erp_module/src/more/screen/menu_page.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/page_bg_view.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/accessibility/keyboard_focus.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/text_view.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/more/screen/more_page_frame.h"
#include "erp_module/src/more/screen/more_tab_layout_store.h"
#include "erp_module/src/ui/erp_bar_icon.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace erp_module {

namespace {

// The two arrays fix both the membership and the order of the tiles; an allowed module in neither
// array gets no tile.
constexpr MoreItem kMoreSalesPanel[] = {MoreItem::customer, MoreItem::sales, MoreItem::deliveries,
                                        MoreItem::invoices, MoreItem::receivePayment};
constexpr MoreItem kMoreStockPanel[] = {MoreItem::product, MoreItem::otherStockIn, MoreItem::otherStockOut,
                                        MoreItem::transferStock};

// Walks the panel, not the allowed items, so the panel's order wins: allowed items of invoices,
// customer come out as customer, invoices. The array's length is deduced, so a panel can grow
// without further changes.
template <std::size_t N>
std::vector<MoreItem> morePagePanelItems(const MoreItem (&panel)[N], const std::vector<MoreItem>& items) {
    std::vector<MoreItem> shown;
    for (MoreItem item : panel)
        if (std::find(items.begin(), items.end(), item) != items.end()) shown.push_back(item);
    return shown;
}

}  // namespace

// The detector is created without a parent and becomes a child of this tile when the outer layout
// takes it in at the end.
MoreModuleItem::MoreModuleItem(const QString& icon, const QString& title, std::function<void()> onTap,
                               QWidget* parent)
    : QWidget(parent), tap_(new zu_devora_zar::SingleGestureDetector) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(new core_module::AssetImage(icon, QSizeF(48, 48)), 0, Qt::AlignHCenter);
    auto* label = new core_module::TextView(title, core_module::R::style().bodySmall);
    label->setAlignment(Qt::AlignHCenter);
    column->addWidget(label);
    tap_->setChild(box);
    tap_->setOnTap(std::move(onTap));
    tap_->setAccessibleName(title);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(tap_);
}

// The tiles are built here from the items read at construction; a later change of the allowed
// items does not alter an existing page.
MorePage::MorePage(QWidget* parent) : QWidget(parent), items_(MoreTabLayoutStore::allowedItems()) {
    setObjectName(QStringLiteral("MorePage"));
    const erp_module::ErpTexts s;
    auto* edit = new zu_devora_zar::SingleGestureDetector;
    edit->setObjectName(QStringLiteral("moreEdit"));
    edit->setAccessibleName(s.edit());
    auto* editIcon =
        new core_module::AssetImage(QStringLiteral("images/setting.svg"),
                                    QSizeF(kErpBarIconSide, kErpBarIconSide), QColor::fromRgba(0xFF101828u));
    edit->setChild(editIcon);
    // Must follow setChild, because a layout can align only a widget it already contains.
    edit->layout()->setAlignment(editIcon, Qt::AlignCenter);
    // The tappable area is set apart from the icon, whose own side is kErpBarIconSide.
    edit->setFixedSize(core_module::kMinTouchTarget, core_module::kMinTouchTarget);
    edit->setOnTap([this] { onEdit(); });
    editAction_ = edit;
    auto* panels = buildMorePageFrame(this, edit, QStringLiteral("moreBody")).body;
    panels->setSpacing(8);
    const auto sales = morePagePanelItems(kMoreSalesPanel, items_);
    const auto stock = morePagePanelItems(kMoreStockPanel, items_);
    // A panel without allowed modules is left out altogether, title included.
    if (!sales.empty()) panels->addWidget(buildPanel(s.sales(), sales));
    if (!stock.empty()) panels->addWidget(buildPanel(s.stock(), stock));
    // Takes up the spare height so the panels stay at the top.
    panels->addStretch(1);
}

QWidget* MorePage::buildPanel(const QString& title, const std::vector<MoreItem>& items) {
    auto* content = new QWidget;
    content->setProperty(core_module::kCardGridProperty,
                         true);  // the panel's tiles: one stop, the arrows inside
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(new core_module::TextView(title, core_module::R::style().bodyMedium.bold()));
    auto* grid = moreTileGrid();
    for (int index = 0; index < static_cast<int>(items.size()); ++index) {
        // Copied for the tap handler, which runs long after this loop and the caller's vector are
        // gone.
        const MoreItem item = items[index];
        const auto& config = moreItemConfig(item);
        placeMoreTile(grid,
                      new MoreModuleItem(QString::fromLatin1(config.moreIcon), config.moreTitleText(),
                                         [this, item] { openItem(item); }),
                      index);
    }
    column->addLayout(grid);
    return moreTileCard(content);
}

// Searches the whole widget tree below the page, since the tiles sit inside cards and not directly
// under it.
std::vector<MoreModuleItem*> MorePage::tiles() const {
    const auto found = findChildren<MoreModuleItem*>();
    return {found.begin(), found.end()};
}

void MorePage::onEdit() {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    auto opening = navigator->push(core_module::PageRouteInfo(QString::fromLatin1(kErpMoreEditRouteName)));
    (void)opening;  // the dashboard hears of a saved layout through its event
}

// Prefers switching to a tab over pushing, so a module that already has a bottom tab is not opened
// a second time on top.
void MorePage::openItem(MoreItem item) {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    const auto route = moreItemConfig(item).route();
    // A module without a route opens nothing; the check also precedes the use of route below.
    if (!navigator || !route) return;
    const auto page = route->route();
    if (const auto& tabs = navigator->tabsRouter()) {
        // Stock In and Stock Out share a route name: their arguments tell their tabs apart.
        const auto& list = tabs->tabs();
        for (int index = 0; index < static_cast<int>(list.size()); ++index) {
            // Both the name and the full route text must match. Comparing names alone would stop
            // at the first of two tabs that share one.
            if (list[index].name != page.routeName() || list[index].route != page.toString()) continue;
            navigator->navigateToBottomTab(index);
            return;
        }
    }
    // Reached when there is no tabs router or none of its tabs matches.
    auto opening = navigator->push(page);
    (void)opening;  // completes when the module's page closes
}

// The inner page starts without a parent; adding it to the layout makes this widget its owner.
MenuPage::MenuPage(QWidget* parent) : QWidget(parent), more_(new MorePage) {
    setObjectName(QStringLiteral("MenuPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(more_);
}

}  // namespace erp_module
