/*
 * Draws the redemption screen: a bar with search, reload and records, a grid of goods cards and a
 * pager, all inside a barcode scanner. The page owns the bloc and the desk layout borrows it. User
 * actions become bloc events or calls to the bloc's openers, and the emitted states come back
 * through `render`, which picks the visible layer and rebuilds the cards when needed. The column
 * count follows the layout's width, so resizing moves the cards without a new state.
 */
#include "pos_module/src/screen/redemption/redemption_page.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/box_style.h"
#include "core_module/src/design/r.h"
#include "core_module/src/helper/image_utils.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/stack_router.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_search_bar.h"
#include "core_module/src/ui/input/text_editing_controller.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/paginator/number_paginator.h"
#include "core_module/src/ui/paginator/number_paginator_controller.h"
#include "core_module/src/ui/paging/pagination_wrapper.h"
#include "core_module/src/ui/scanner/pavu_barcode_scanner.h"
#include "core_module/src/ui/wrapper/responsive_wrapper.h"
#include "data_module/src/entity/redeem_config_entity.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/manager/pos_refresh_events.h"
#include "pos_module/src/screen/operations/bloc/store_operations_bloc.h"
#include "pos_module/src/screen/redemption/redemption_list_body.h"
#include "pos_module/src/ui/cell/empty_page.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace pos_module {

namespace {

QColor redemptionPageTheme() {
    return core_module::R::colorThemeExtension().colors->theme;
}

// Without a navigator this is false, so scans are not held back on that account.
bool redemptionRootCanPop() {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    return navigator && navigator->router().canPop();
}

}  // namespace

// Everything is read from `goods` once, while building; a changed goods or a changed right to
// redeem needs a new card.
RedemptionItemCard::RedemptionItemCard(const data_module::GoodsEntity& goods, bool enabled,
                                       std::function<void()> onRedeem, QWidget* parent)
    : QWidget(parent), enabled_(enabled) {
    const auto s = pos_module::PosTexts::current();
    const QColor theme = redemptionPageTheme();
    core_module::styleWhiteCard(*this, QStringLiteral("redemptionItemCard"), 8);
    setFixedHeight(kHeight);
    auto* row = core_module::rowLayout(this, {8, 8, 8, 8}, 8);
    auto* picture = new QWidget;
    picture->setFixedWidth(64);
    auto* pictureStack = new QStackedLayout(picture);
    pictureStack->setStackingMode(QStackedLayout::StackAll);
    // The goods data may be missing; each use below checks it and falls back to an empty picture
    // address, an empty name and no redeem config.
    const auto& spu = goods.spuData;
    // the drawn icon lies under the picture: the placeholder's file is not in every asset folder
    pictureStack->addWidget(
        new core_module::AssetImage(QStringLiteral("images/ic_no_proudct.svg"), QSizeF(64, 64)));
    picture_ = core_module::ImageUtils::networkImage(
        spu && spu->mainImg ? QString::fromStdString(*spu->mainImg) : QString(),
        {.radius = 4,
         .fit = core_module::ImageFit::cover,
         .height = 64,
         .size = core_module::ImageSize::small,
         .key = QStringLiteral("redemptionGoodsImage"),
         .placeholder = QStringLiteral("images/ic_no_proudct.svg"),
         .width = 64});
    pictureStack->addWidget(picture_);
    // In a StackAll layout the current widget, here the icon added first, lies on top, so the
    // picture has to be raised over it.
    picture_->raise();
    if (spu && spu->isSerial()) {
        auto* badgeBox = new QWidget;
        auto* badgeRow = new QHBoxLayout(badgeBox);
        badgeRow->setContentsMargins(0, 0, 0, 0);
        auto* badge =
            new core_module::AssetImage(QStringLiteral("images/barcode1.png"), QSizeF(18, 18), theme);
        badge->setObjectName(QStringLiteral("serialBadge"));
        badgeRow->addWidget(badge, 0, Qt::AlignLeft | Qt::AlignTop);
        pictureStack->addWidget(badgeBox);
        // Raised after the picture, or the picture would cover the badge.
        badgeBox->raise();
    }
    row->addWidget(picture);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    name_ = new QLabel(spu && spu->name ? QString::fromStdString(*spu->name) : QString());
    name_->setWordWrap(true);
    name_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    texts->addWidget(name_, 1);
    // The lowest retail price serves twice: as the struck-out price and as the base for the
    // points.
    const std::string price = goods.minRetailPrice();
    price_ = new QLabel(core_module::formatCurrency(std::optional<std::string_view>(price)));
    price_->setStyleSheet(QStringLiteral("color: #98A2B3; text-decoration: line-through;"));
    texts->addWidget(price_);
    auto* pointsRow = new QHBoxLayout;
    const int64_t points =
        data_module::RedeemConfigEntity::pointsFor(price, spu ? spu->redeemConfig : std::nullopt);
    points_ = new QLabel(
        QStringLiteral("%1: <b style=\"color:%2\">%3</b>").arg(s.points(), theme.name()).arg(points));
    points_->setTextFormat(Qt::RichText);
    // The label's text contains markup, so the accessible name is set as plain text.
    points_->setAccessibleName(QStringLiteral("%1: %2").arg(s.points()).arg(points));
    pointsRow->addWidget(points_, 1);
    auto* label =
        new core_module::TextView(s.redeem(), core_module::R::style().bodyMedium.withColor(Qt::white));
    // When redeeming is not allowed the button stays in place, but is grey and has an empty tap
    // handler.
    auto* button = new core_module::TWElevatedButton(
        label,
        {.onTap = enabled ? std::move(onRedeem) : std::function<void()>(),
         .height = 28,
         .color = enabled ? std::optional<QColor>() : std::optional<QColor>(QColor(0xD0, 0xD5, 0xDD))});
    // The goods' name is included, so that the buttons of different cards can be told apart.
    button->setAccessibleName(s.redeem() + QStringLiteral(" ") + name_->text());
    redeem_ = button;
    pointsRow->addWidget(redeem_);
    texts->addLayout(pointsRow);
    row->addLayout(texts, 1);
}

// Builds the widgets, then draws the current state and starts listening. `bloc` is kept by
// reference and must outlive this widget.
RedemptionDeskLayout::RedemptionDeskLayout(RedemptionBloc& bloc, std::function<void()> onRecords,
                                           std::function<bool()> canGoBack, QWidget* parent)
    : QWidget(parent),
      bloc_(bloc),
      canGoBack_(std::move(canGoBack)),
      controller_(new core_module::NumberPaginatorController(this)) {
    const auto s = pos_module::PosTexts::current();
    auto* content = new QWidget;
    auto* column = core_module::columnLayout(content, {16, 16, 16, 16}, 8);

    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("redemptionBar"));
    bar->setStyleSheet(QStringLiteral("#redemptionBar { background: white; border-radius: 8px; }"));
    auto* barRow = new QHBoxLayout(bar);
    searchBar_ = new core_module::PavuSearchBar({.hintText = s.product_name_sku_id_spu_id(),
                                                 .onChanged =
                                                     [this](const QString&) {
                                                         // An edit sets the paginator back to its first page,
                                                         // index 0, and tells the controller's listeners. No
                                                         // search event is added here.
                                                         controller_->setCurrentPage(0);
                                                         controller_->notifyListeners();
                                                     },
                                                 .showScanButton = false,
                                                 .hideSearchButton = true,
                                                 .hideSortFilterButton = true,
                                                 .hideFilterButton = true,
                                                 .controller = &bloc_.searchController(),
                                                 .maxLength = 500,
                                                 .look = core_module::PavuSearchBar::Look::panel});
    searchBar_->setMaximumWidth(572);
    searchBar_->setAccessibleName(s.product_name_sku_id_spu_id());
    barRow->addWidget(searchBar_, 1);
    auto* reloadIcon = new core_module::AssetImage(QStringLiteral("images/refresh.svg"), QSizeF(20, 20));
    auto* reload = new core_module::TWOutlineButton(
        reloadIcon, {.onTap = [this] { bloc_.add(RedemptionSearchEvent{bloc_.searchController().text()}); },
                     .height = 40,
                     .width = 44,
                     .color = QColor(0xF2, 0xF4, 0xF7)});
    reload->setAccessibleName(s.refresh_t());
    reload_ = reload;
    barRow->addWidget(reload_);
    barRow->addStretch(1);
    auto* recordsContent = new QWidget;
    auto* recordsRow = new QHBoxLayout(recordsContent);
    recordsRow->setContentsMargins(0, 0, 0, 0);
    recordsRow->addWidget(
        new core_module::AssetImage(QStringLiteral("images/ic_clock2.svg"), QSizeF(16, 16)));
    recordsRow->addWidget(new core_module::TextView(s.records(), core_module::R::style().bodyMedium));
    auto* records =
        new core_module::TWOutlineButton(recordsContent, {.onTap = std::move(onRecords), .height = 40});
    records->setAccessibleName(s.records());
    records_ = records;
    barRow->addWidget(records_);
    column->addWidget(bar);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    gridBox_ = new QWidget;
    auto* gridColumn = new QVBoxLayout(gridBox_);
    gridColumn->setContentsMargins(0, 0, 0, 0);
    grid_ = new QGridLayout;
    grid_->setSpacing(8);
    gridColumn->addLayout(grid_);
    // Takes the spare height, so that a few cards stay at the top and are not spread out.
    gridColumn->addStretch(1);
    scroll->setWidget(gridBox_);
    const auto body = addRedemptionListBody(
        column, scroll,
        {.total = 0,
         .pageSize = static_cast<int>(RedemptionBloc::kPageSize),
         .controller = controller_,
         .onPageChanged = [this](int page) { bloc_.add(RedemptionLoadPageEvent{page}); },
         .showPageInput = true});
    error_ = body.message;
    loading_ = body.loading;
    loadingBox_ = body.loadingBox;
    pager_ = body.pager;
    empty_ = new EmptyPage(80, QStringLiteral("images/order_empty.svg"), s.nothing_to_see_here());
    // A further layer on the shared stack; `render` has to hide it like the others.
    body.stack->addWidget(empty_);

    // The scanner wraps the whole content, the bar included.
    scanner_ = new core_module::PavuBarcodeScanner(
        content, {.onScanned = [this](const QString& code) { onScanned(code); },
                  .scannerId = QStringLiteral("redeem_barcode_scanner")});
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scanner_);

    // Must come after all the parts are built, since `render` uses the records button, the layers,
    // the grid and the pager without null checks.
    render(bloc_.state());
    states_ = bloc_.stream().listen([this](const RedemptionState& state) { render(state); });
}

RedemptionDeskLayout::~RedemptionDeskLayout() {
    // Stops further calls of `render`, whose listener holds `this`.
    states_.cancel();
}

// A scan is dropped while `canGoBack_` says there is something to go back from, or while the user
// may not redeem. An empty `canGoBack_` counts as no.
void RedemptionDeskLayout::onScanned(const QString& code) {
    if ((canGoBack_ && canGoBack_()) || !bloc_.state().showRedeemButton) return;
    bloc_.add(RedemptionScanBarcodeEvent{code});
}

// Opens the dialog for a tapped card. Unlike a scan, a tap names no SKU and no serial number, so
// both are passed empty. Goods without goods data go to the normal dialog.
void RedemptionDeskLayout::redeem(const data_module::GoodsEntity& goods) {
    const auto& openers = bloc_.openers();
    if (!goods.spuData || !goods.spuData->isSerial()) {
        if (openers.normal) openers.normal(bloc_.customer(), goods, std::nullopt);
    } else if (openers.serial) {
        openers.serial(bloc_.customer(), goods, {});
    }
}

// Exactly one layer is shown: loading hides the rest, then an error wins over the goods, and the
// empty page appears only when there is neither an error nor an item.
void RedemptionDeskLayout::render(const RedemptionState& state) {
    records_->setVisible(state.showRedeemRecords);
    const bool showError = !state.isLoading && state.errorMessage.has_value();
    const bool showGrid = !state.isLoading && !showError && !state.items.empty();
    loadingBox_->setVisible(state.isLoading);
    error_->setVisible(showError);
    if (showError) error_->setText(*state.errorMessage);
    empty_->setVisible(!state.isLoading && !showError && state.items.empty());
    // `setWidget` puts the grid box into the viewport, whose parent is the scroll area, so two
    // steps up reach it. Another widget in between would make this hide the wrong one.
    gridBox_->parentWidget()->parentWidget()->setVisible(showGrid);
    // Cards are rebuilt only when the goods or the right to redeem differ; other changes, such as
    // the loading flag, keep them.
    if (!shown_ || shown_->items != state.items || shown_->showRedeemButton != state.showRedeemButton) {
        // Deleted later, as a redraw may be caused by a button inside one of these cards.
        for (auto* card : cards_) card->deleteLater();
        cards_.clear();
        for (const auto& goods : state.items)
            cards_.push_back(
                new RedemptionItemCard(goods, state.showRedeemButton, [this, goods] { redeem(goods); }));
        // 0 is never a real column count, so `layCards` cannot take its early return and does
        // place the new cards.
        columns_ = 0;
        layCards();
    }
    pager_->setTotal(static_cast<int>(state.totalCount));
    shown_ = state;
}

// Fills the grid row by row: with 3 columns, card index 4 goes to row 1, column 1. Cards already
// in the grid are moved by adding them again.
void RedemptionDeskLayout::layCards() {
    const int columns = redemptionGridColumns(width());
    // Most resizes keep the count, and then nothing is laid out again.
    if (columns == columns_) return;
    columns_ = columns;
    // All 4 possible columns are set, so that going from 4 to 2 gives columns 2 and 3 stretch 0
    // and they claim no share of the width.
    for (int c = 0; c < 4; ++c) grid_->setColumnStretch(c, c < columns ? 1 : 0);
    for (size_t i = 0; i < cards_.size(); ++i)
        grid_->addWidget(cards_[i], static_cast<int>(i) / columns, static_cast<int>(i) % columns);
}

// The width may have crossed a column limit. Before the first cards exist this only sets the
// stretches.
void RedemptionDeskLayout::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layCards();
}

// Makes the bloc first, because the desk layout takes a reference to it and reads its state at
// once.
RedemptionPage::RedemptionPage(Params params, QWidget* parent)
    : BasePageState(parent),
      bloc_(std::make_unique<RedemptionBloc>(params.customer, std::move(params.openers))) {
    setObjectName(QStringLiteral("RedemptionPage"));
    StoreOperationsBloc* operations = params.operations;
    // The hub event is fired in any case; the tab is opened only if an operations bloc was given.
    // That bloc is captured as a plain pointer and must still exist when the button is tapped.
    auto onRecords = [operations] {
        core_module::EventHub::fire(AddRedemptionRecordsViewEvent{});
        if (operations)
            operations->add(StoreOperationsAddTabEvent{.item = StoreOperationsItem::redemptionRecords});
    };
    // A caller can supply its own test; otherwise the root navigator is asked anew at each scan.
    auto canGoBack =
        params.canGoBack ? std::move(params.canGoBack) : std::function<bool()>(&redemptionRootCanPop);
    desk_ = new RedemptionDeskLayout(*bloc_, std::move(onRecords), std::move(canGoBack));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new core_module::ResponsiveWrapper(nullptr, desk_));
    initState();
}

RedemptionPage::~RedemptionPage() {
    // Deleting a child takes it out of its parent, so the layout is not deleted a second time with
    // the page.
    delete desk_;  // it listens to the bloc
    // Closed here while the members still exist; the bloc's destructor then finds it closed.
    bloc_->close();
}

// Counts for dialogs opened from now on. The goods list does not depend on the customer, so
// nothing is fetched or redrawn.
void RedemptionPage::setCustomer(std::optional<data_module::MemberEntity> customer) {
    bloc_->setCustomer(std::move(customer));
}

}  // namespace pos_module
