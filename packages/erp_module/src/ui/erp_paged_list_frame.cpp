/*
 * Builds the shared frame of a paged list page from one set of options and updates its parts
 * afterwards. buildFrame has to run before follow, because follow renders at once and showPaging
 * uses list_ without a check; after endList the list is gone, so no state may be shown any more.
 * The add button stands outside the column and floats over the list, which is why resizeEvent
 * places it by hand.
 */
#include "erp_module/src/ui/erp_paged_list_frame.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/app_bar/app_bar_column.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/input/pavu_search_bar.h"
#include "core_module/src/ui/paging/pavu_infinite_list_view.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/ui/stat_card_view.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <optional>

namespace erp_module {

namespace {

constexpr int kPagedListFrameGap = 8;
constexpr int kPagedListFrameAddSize = 56;
constexpr int kPagedListFrameAddRight = 16;
constexpr int kPagedListFrameAddBottom = 24;
// below the last row: the round "+" and a gap, so the row's text and amount stay clear of it
constexpr int kPagedListFrameBottomRoom =
    kPagedListFrameAddBottom + kPagedListFrameAddSize + kPagedListFrameGap;

}  // namespace

ErpPagedListFrame::ErpPagedListFrame(QWidget* parent) : BasePageState(parent) {}

void ErpPagedListFrame::buildFrame(ErpPagedListFrameOptions options) {
    auto* column = core_module::appBarColumn(
        this, {.title = options.title,
               .actions = options.actions.isEmpty() ? std::nullopt : std::optional(options.actions)});

    if (options.onFilter) {
        // The icon gets a box of its own, so showFilterIcon can swap the picture while the button
        // and its tap handler stay the same.
        filterIconBox_ = new QWidget;
        auto* iconRow = new QHBoxLayout(filterIconBox_);
        iconRow->setContentsMargins(0, 0, 0, 0);
        filter_ = new core_module::TWElevatedButton(filterIconBox_, {.onTap = std::move(options.onFilter),
                                                                     .padding = QMargins(10, 8, 10, 8),
                                                                     .height = core_module::kMinTouchTarget,
                                                                     .width = core_module::kMinTouchTarget,
                                                                     .color = QColor(Qt::transparent)});
        filter_->setAccessibleName(erp_module::ErpTexts().filter());
        showFilterIcon(false);
    }
    // Copied, not moved, because typing and submitting both run this one callback.
    const auto onSearch = options.onSearch;
    searchBar_ = new core_module::PavuSearchBar({.hintText = options.searchHint,
                                                 .onChanged = onSearch,
                                                 .onSearch = onSearch,
                                                 .trailing = filter_,
                                                 .showScanButton = options.showScanButton});
    column->addWidget(searchBar_);

    QWidget* headerBox = nullptr;
    if (!options.header.empty()) {
        header_ = new StatCardView(std::move(options.header));
        headerBox = new QWidget;
        auto* headerColumn = new QVBoxLayout(headerBox);
        headerColumn->setContentsMargins(16, 0, 16, kPagedListFrameGap);
        headerColumn->addWidget(header_);
    }
    // The bottom padding comes to 24 + 56 + 8 = 88 pixels, and it applies whether or not the page
    // has an add button. A null headerBox means no strip.
    list_ =
        new core_module::PavuInfiniteListView({.itemBuilder = std::move(options.itemBuilder),
                                               .onRefresh = std::move(options.onRefresh),
                                               .onLoadMore = std::move(options.onLoadMore),
                                               .separatorBuilder =
                                                   [](int) {
                                                       auto* gap = new QWidget;
                                                       gap->setFixedHeight(kPagedListFrameGap);
                                                       return gap;
                                                   },
                                               .emptyView = options.emptyView,
                                               .header = headerBox,
                                               .padding = QMargins(16, 0, 16, kPagedListFrameBottomRoom)});
    column->addWidget(list_, 1);

    if (options.onAdd) {
        auto* plus = new core_module::AssetImage(QStringLiteral("images/add.svg"), {24, 24}, Qt::white);
        // Half the side as radius, 56 / 2 = 28, makes the square button a circle. Its parent is
        // the page itself, not the column.
        add_ = new core_module::TWElevatedButton(plus,
                                                 {.onTap = std::move(options.onAdd),
                                                  .height = kPagedListFrameAddSize,
                                                  .width = kPagedListFrameAddSize,
                                                  .borderRadius = kPagedListFrameAddSize / 2.0},
                                                 this);
        if (!options.addObjectName.isEmpty()) add_->setObjectName(options.addObjectName);
        add_->setAccessibleName(options.addName);
        add_->raise();
    }
    initState();  // from the page's constructor: the page's own name in its lines
}

void ErpPagedListFrame::showFilterIcon(bool filtered) {
    if (!filterIconBox_) return;
    const QString icon =
        filtered ? QStringLiteral("images/ic_filter_fill.svg") : QStringLiteral("images/filter.svg");
    // Pages may call this on each state; an unchanged icon is not built again.
    if (icon == filterIcon_) return;
    filterIcon_ = icon;
    auto* row = filterIconBox_->layout();
    // takeAt hands over the layout item but leaves its widget a child of the box, so both have to
    // be deleted. The old icon lives on until control returns to the event loop.
    while (auto* item = row->takeAt(0)) {
        if (item->widget()) item->widget()->deleteLater();
        delete item;
    }
    row->addWidget(new core_module::AssetImage(
        icon, {20, 20},
        filtered ? std::optional<QColor>(core_module::R::colorThemeExtension().colors->theme)
                 : std::nullopt));
}

void ErpPagedListFrame::showPaging(const core_module::PagingSnapshot& paging, bool appended) {
    // The list takes the new paging first, so that a reload builds its cards from it. The flag has
    // the meaning of the answer from ErpPagedCards::take: passing true when shown rows have
    // changed would leave their old cards standing.
    list_->setPagingState(paging);
    if (!appended) list_->reloadItems();
}

void ErpPagedListFrame::endList() {
    // Cancelled before the list goes, so no later state reaches showPaging with a null list_. The
    // list is deleted at once, not with deleteLater, because tearDown closes the bloc right after
    // this and the cards must be gone by then.
    states_.cancel();
    delete list_;
    list_ = nullptr;
}

void ErpPagedListFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Null on a page without an add button, and also while buildFrame has not run yet.
    if (!add_) return;
    // On a page of 400 by 800 the button lands at x = 400 - 56 - 16 = 328 and y = 800 - 56 - 24 =
    // 720. buildFrame sets no position, so the button depends on a resize that follows it, such as
    // the one Qt sends before a first show.
    add_->setGeometry(width() - kPagedListFrameAddSize - kPagedListFrameAddRight,
                      height() - kPagedListFrameAddSize - kPagedListFrameAddBottom, kPagedListFrameAddSize,
                      kPagedListFrameAddSize);
    add_->raise();
}

}  // namespace erp_module
