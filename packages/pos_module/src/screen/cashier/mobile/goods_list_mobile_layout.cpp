/*
 * Builds the narrow goods page: app bar, search row, category chips, a paged grid of goods and a
 * cart bar at the bottom. Searches, chip taps, paging and the filter sheets add events to the
 * goods bloc, and the screen follows when a new state comes back through render. The grid reads
 * its goods by index from items_, which renderGrid replaces before it tells the grid. Taps on
 * goods go through CashierActions instead, whose callback sends a picture flying to the cart bar.
 * The stream callbacks capture the page, so its destructor cancels them.
 */
#include "pos_module/src/screen/cashier/mobile/goods_list_mobile_layout.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/animation/fly_animation_manager.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_search_bar.h"
#include "core_module/src/ui/keyed_column/keyed_column.h"
#include "core_module/src/ui/paging/pavu_infinite_list_view.h"
#include "core_module/src/ui/popup/pavu_sort_filter_sheet.h"
#include "core_module/src/ui/widget/state_views.h"
#include "data_module/src/sync_worker/message/sync_events.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/cashier/bloc/cart_list_bloc.h"
#include "pos_module/src/screen/cashier/desk/cart_statistics_bottom.h"
#include "pos_module/src/screen/cashier/page/cashier_actions.h"
#include "pos_module/src/screen/cashier/page/goods_sort_filter_config.h"
#include "pos_module/src/screen/goods/goods_filter_top_page.h"
#include "pos_module/src/screen/goods/goods_list_bloc.h"
#include "pos_module/src/screen/goods/sku_grid_cell.h"
#include "pos_module/src/ui/cell/rounded_fill.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace pos_module {

namespace {

using core_module::R;
using zu_devora_zar::SingleGestureDetector;

constexpr int kGoodsMobileSpacing = 8;

// An icon in a tap area that ignores repeated taps within 150 ms, named for assistive technology.
SingleGestureDetector* goodsMobileIconButton(const QString& icon, const QString& name,
                                             std::function<void()> onTap) {
    // The 24 px icon with 8 px margins on each side asks for a 40 by 40 tap area. The button has
    // no parent yet, so the caller must place it where it gets an owner.
    auto* button = new SingleGestureDetector;
    auto* holder = new QWidget;
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(8, 8, 8, 8);
    row->addWidget(new core_module::AssetImage(icon, QSizeF(24, 24)));
    button->setChild(holder);
    button->setAccessibleName(name);
    button->setOnTap(std::move(onTap));
    return button;
}

// A category chip: its label on white, or border and label in the theme colour on the theme's
// lightest shade while chosen.
class GoodsMobileChipFace : public QWidget {
public:
    // The chosen look is fixed when the face is made: label colour and border both come from this
    // flag and there is no setter. A change of category therefore needs new chips, which
    // renderChips makes.
    GoodsMobileChipFace(const QString& text, bool selected) : selected_(selected) {
        const QColor theme = R::color().theme;
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(12, 6, 12, 6);
        setMinimumHeight(core_module::kMinTouchTarget);
        auto* label = new core_module::TextView(
            text, R::style().bodyMedium.withColor(selected ? theme : R::color().text1));
        label->setMaxLines(1);
        row->addWidget(label);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        // The half-pixel inset puts the 1 px border on pixel centres: on a face 100 px wide it
        // runs from 0.5 to 99.5, so it is neither blurred nor cut off at the edge.
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        p.fillPath(path, selected_ ? R::color().theme8 : QColor(Qt::white));
        if (selected_) {
            p.setPen(QPen(R::color().theme, 1));
            p.drawPath(path);
        }
    }

private:
    bool selected_;
};

QString goodsMobileCategoryName(const data_module::CategoryNodeEntity& category) {
    return category.name ? QString::fromStdString(*category.name) : QStringLiteral("--");
}

// Sums up what the chips show, so that renderChips can tell whether anything changed: one entry
// per category, id and name joined by the control character 0x1f, then the chosen id. A single
// chosen category 7 named Tea gives "7", 0x1f, "Tea" as the first entry and "7" as the second.
// Anything else a chip comes to show must be added here, or its change will not be drawn.
QStringList goodsMobileChipsKey(const GoodsListState& state) {
    QStringList key;
    for (const auto& category : state.categories)
        key << QString::fromStdString(category.id.value_or("")) + QChar(0x1f) +
                   goodsMobileCategoryName(category);
    key << QString::fromStdString(state.firstlyCategoryId);
    return key;
}

// The picture the cell shows now (the product's image, or its placeholder), 64 by 64.
QPixmap goodsMobileFlightPicture(QWidget* source) {
    const int side = GoodsListMobileLayout::kFlightPictureSize;
    QPixmap picture(side, side);
    picture.fill(Qt::white);
    QPainter p(&picture);
    const QPixmap shown = source->grab();
    if (!shown.isNull()) {
        // Keeps the proportions and centres the result on the white square: a grab of 120 by 60
        // becomes 64 by 32 and is drawn at (0, 16).
        const QPixmap scaled = shown.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        p.drawPixmap((side - scaled.width()) / 2, (side - scaled.height()) / 2, scaled);
    }
    return picture;
}

// The side sheet opens with the grid's choices; its confirm reaches the bloc while the page lasts.
GoodsFilterTopPage::Params goodsMobileFilterParams(QWidget* page, GoodsListBloc& bloc) {
    // The bloc is captured as a bare pointer and used only while the page is alive, so it must
    // live at least as long as the page.
    QPointer<QWidget> self(page);
    const auto& state = bloc.state();
    GoodsFilterTopPage::Params params;
    params.categories = state.categories;
    params.selectedId = state.firstlyCategoryId;
    params.promotionId = state.promotion;
    params.onConfirm = [self, target = &bloc](const std::string& categoryId,
                                              std::optional<int64_t> promotion) {
        if (self) target->add(GoodsListAppFilter{categoryId, promotion});
    };
    return params;
}

}  // namespace

// Takes 48 px off the width, shares the rest among the columns in whole pixels and adds 56. A
// width of 360 gives 312 / kColumns + 56, with the remainder of the division dropped.
int GoodsListMobileLayout::cellHeightFor(int width) {
    return (width - 48) / kColumns + 56;
}

GoodsListMobileLayout::GoodsListMobileLayout(GoodsListBloc& bloc, Params params, QWidget* parent)
    : QWidget(parent), bloc_(bloc), cartBloc_(std::move(params.cartBloc)) {
    setObjectName(QStringLiteral("GoodsListMobileLayout"));
    if (!cartBloc_) cartBloc_ = core_module::DI::tryGet<CartListBloc>();
    const auto cart = cartBloc_;
    // The lambda holds its own shared pointer, so the actions keep the cart bloc alive by
    // themselves. It must be made after the DI lookup above, and it returns null when neither the
    // params nor DI gave a bloc.
    actions_ = std::make_unique<CashierActions>(std::move(params.dialogs), [cart] { return cart; });
    flights_ = new core_module::FlyAnimationManager(this);
    const auto s = pos_module::PosTexts::current();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    suspend_ = goodsMobileIconButton(QStringLiteral("images/ic_clock.svg"), s.suspended_orders(),
                                     [this] { push("SuspendOrderRoute"); });
    column->addWidget(
        new core_module::PavuPosAppbar({.title = s.items(), .actions = QList<QWidget*>{suspend_}}));
    column->addWidget(buildSearchRow());
    column->addWidget(buildCategoryRow());

    core_module::PavuInfiniteGridView::GridParams grid;
    // The callbacks made here and below run later and read items_ at that moment, so the grid can
    // be set up while the list is still empty. Its cell height is provisional too: resizeEvent
    // sets it again from the laid-out width.
    grid.cells = buildCells();
    // a cell stays with its goods as pages come and the goods move in the list
    grid.itemKey = [this](int index) { return std::to_string(items_[size_t(index)].id); };
    grid.gridDelegate = {.crossAxisCount = kColumns,
                         .mainAxisSpacing = kGoodsMobileSpacing,
                         .crossAxisSpacing = kGoodsMobileSpacing,
                         .cellHeight = cellHeightFor(width())};
    grid.onRefresh = [this] { bloc_.add(GoodsListUpdateEvent{ListUpdateType::refresh}); };
    grid.onLoadMore = [this] { bloc_.add(GoodsListUpdateEvent{ListUpdateType::loadMore}); };
    grid.emptyView = new core_module::ListEmptyView({.text = s.tip_empty_items()});
    grid_ = new core_module::PavuInfiniteGridView(std::move(grid));
    column->addWidget(grid_, 1);

    cartBar_ = new CartStatisticsBottom({.onTap = [this] { push("PosCartListRoute"); }});
    column->addWidget(cartBar_);

    // Draws the current state at once, so the page does not wait for the next change. This must
    // come after the rows, grid and cart bar are built, because the render methods use them
    // without a null check.
    render(bloc_.state());
    states_ = bloc_.stream().listen([this](const GoodsListState& state) { render(state); });
    // Without a cart bloc the bar keeps the look it was built with, and the rest of the page works
    // as usual.
    if (cartBloc_) {
        renderCart(cartBloc_->state());
        cartStates_ = cartBloc_->stream().listen([this](const CartListState& state) { renderCart(state); });
    }
    // This listener only moves the scroll position; the goods themselves change through the states
    // of the goods bloc.
    refreshGoods_ = core_module::EventHub::on<data_module::RefreshGoodsEvent>().listen(
        [this](const data_module::RefreshGoodsEvent& event) {
            // re-priced at checkout: the list starts again from its top
            if (event.scrollToTop) grid_->scrollArea()->verticalScrollBar()->setValue(0);
        });
}

// The subscriptions end first, so no callback can reach a half-destroyed page. flights_ is still
// valid here, since Qt deletes child objects later, in the base class destructor.
GoodsListMobileLayout::~GoodsListMobileLayout() {
    states_.cancel();
    cartStates_.cancel();
    refreshGoods_.cancel();
    flights_->clear();
}

QWidget* GoodsListMobileLayout::buildSearchRow() {
    const auto s = pos_module::PosTexts::current();
    auto* holder = new QWidget;
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(12, 8, 4, 8);
    row->setSpacing(0);
    search_ = new core_module::PavuSearchBar({.hintText = s.product_name_hint(),
                                              .onSearch = [this](const QString& text) { onSearch(text); },
                                              .look = core_module::PavuSearchBar::Look::compact});
    search_->textBox()->setMaxLength(kSearchMaxLength);
    search_->textBox()->setAccessibleName(s.product_name_hint());
    row->addWidget(search_, 1);
    scan_ = goodsMobileIconButton(QStringLiteral("images/barcode1.png"), s.scan(),
                                  [this] { push("ScanItemRoute"); });
    row->addWidget(scan_);
    sort_ = goodsMobileIconButton(QStringLiteral("images/ic_funnel_simple.svg"), s.filter(), [this] {
        auto showing = showSortFilter();
        (void)showing;  // runs on by itself until the sheet closes
    });
    row->addWidget(sort_);
    return holder;
}

QWidget* GoodsListMobileLayout::buildCategoryRow() {
    const auto s = pos_module::PosTexts::current();
    auto* holder = new QWidget;
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(12, 0, 4, 8);
    row->setSpacing(4);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* strip = new QWidget;
    chipRow_ = new QHBoxLayout(strip);
    chipRow_->setContentsMargins(0, 0, 0, 0);
    chipRow_->setSpacing(kGoodsMobileSpacing);
    // The stretch keeps the chips packed to the left and must stay the last item, because
    // renderChips inserts in front of it.
    chipRow_->addStretch(1);
    scroll->setWidget(strip);
    // Matches the minimum height of a chip face, so the strip takes one row and leaves the
    // remaining height to the grid.
    scroll->setFixedHeight(core_module::kMinTouchTarget);
    row->addWidget(scroll, 1);

    more_ = new SingleGestureDetector;
    auto* face = new QWidget;
    auto* content = new QHBoxLayout(face);
    content->setContentsMargins(8, 6, 4, 6);
    content->setSpacing(2);
    content->addWidget(
        new core_module::TextView(s.more(), R::style().bodyMedium.withColor(R::color().text1)));
    content->addWidget(new core_module::AssetImage(QStringLiteral("images/arrow_right.svg"), QSizeF(16, 16)));
    more_->setChild(face);
    face->setMinimumHeight(core_module::kMinTouchTarget);
    more_->setAccessibleName(s.more());
    more_->setOnTap([this] {
        auto showing = showCategoryView();
        (void)showing;  // runs on by itself until the side sheet closes
    });
    row->addWidget(more_);
    return holder;
}

void GoodsListMobileLayout::render(const GoodsListState& state) {
    renderChips(state);
    renderGrid(state);
}

void GoodsListMobileLayout::renderChips(const GoodsListState& state) {
    const QStringList key = goodsMobileChipsKey(state);
    // Most states change only the goods or the paging; leaving here spares the chips from being
    // rebuilt for them.
    if (shownChips_ == key) return;
    shownChips_ = key;
    // A tap on a chip can be what led to this render, so deleteLater keeps the old chip alive
    // until its handler has returned.
    for (auto* chip : chips_) chip->deleteLater();
    chips_.clear();
    for (const auto& category : state.categories) {
        const std::optional<std::string> id = category.id;
        const bool selected = id.value_or("") == state.firstlyCategoryId;
        const QString name = goodsMobileCategoryName(category);
        auto* chip = new SingleGestureDetector;
        chip->setChild(new GoodsMobileChipFace(name, selected));
        chip->setAccessibleName(name);
        chip->setProperty("selected", selected);
        chip->setOnTap([this, id] { bloc_.add(GoodsListSelectedCategory{id}); });
        // The index just before the stretch is right even while old chips await deletion and still
        // count in the layout. With three old chips and the stretch, count() is 4, so the first
        // new chip goes in at 3, after the old ones.
        chipRow_->insertWidget(chipRow_->count() - 1, chip);
        chips_.push_back(chip);
    }
}

void GoodsListMobileLayout::renderGrid(const GoodsListState& state) {
    // The size test below also keeps std::equal within the new list. Going from [A, B] to [A, B,
    // C] reloads nothing, while [A, D] or [D, A, B] reloads every cell.
    auto items = state.pagingState.items();
    // a change in place (a new query of as many goods, new prices) shows every cell's goods anew,
    // drawn again where what it shows differs; a longer list only adds cells
    const bool changedInPlace =
        items.size() >= items_.size() && !std::equal(items_.begin(), items_.end(), items.begin());
    // Must follow the comparison, which needs the old goods, and precede setPagingState: the
    // grid's callbacks index into items_, so a longer paging state over the old list would read
    // past its end.
    items_ = std::move(items);
    grid_->setPagingState(state.pagingState.snapshot());
    if (changedInPlace) grid_->reloadItems();
}

void GoodsListMobileLayout::renderCart(const CartListState& state) {
    cartBar_->update(state.totalQuantity, state.skuCount);
}

// Cells made near the view, a cell scrolled out taken for the goods scrolled in, each drawn from
// what it shows of its goods.
core_module::KeyedColumn* GoodsListMobileLayout::buildCells() {
    using Cells = core_module::KeyedColumnOf<SkuGridCell, SkuGridCellView>;
    // The view callback takes its goods from items_ by index without a range check, so the grid's
    // item count must not exceed the list. The draw callback gets the finished view and does not
    // touch items_.
    return new Cells(
        {.make =
             [this] {
                 return new SkuGridCell({}, [this](const data_module::SkuItem& goods, QWidget* picture) {
                     onTapSku(goods, picture);
                 });
             },
         .view = [this](std::size_t index) { return SkuGridCell::viewOf(items_[index]); },
         .draw = [](SkuGridCell& cell, const SkuGridCellView& view, std::size_t) { cell.show(view); }});
}

// Holds the cells that exist now, not one for each of the goods; items that are not goods cells
// are left out.
std::vector<SkuGridCell*> GoodsListMobileLayout::cells() const {
    std::vector<SkuGridCell*> shown;
    for (QWidget* item : grid_->aliveItems())
        if (auto* cell = qobject_cast<SkuGridCell*>(item)) shown.push_back(cell);
    return shown;
}

void GoodsListMobileLayout::onTapSku(const data_module::SkuItem& goods, QWidget* picture) {
    // The callback may run only after a chooser or dialog has closed, when the cell may be gone.
    // The pointer is null by then and the flight is skipped; the goods are captured by value, so
    // they do not depend on the cell either.
    QPointer<QWidget> source(picture);
    auto tapping = actions_->onTapMobileSkuItem(goods, picture, [this, source, goods] {
        if (source) flyToCart(source, goods);
    });
    (void)tapping;  // runs on by itself through the chooser and dialogs
}

// Returns what the animation manager gives for the flight, or nothing when there is no source
// widget. The goods play no part, as the picture is grabbed from the source.
std::optional<int> GoodsListMobileLayout::flyToCart(QWidget* source, const data_module::SkuItem&) {
    if (!source) return std::nullopt;
    return flights_->fly(this, goodsMobileFlightPicture(source), source, cartBar_->cartIcon());
}

void GoodsListMobileLayout::onSearch(const QString& text) {
    bloc_.add(GoodsListSearchEvent{text.toStdString()});
}

// Waits for the sheet's answer, during which the page may be destroyed. The bloc's state is
// therefore read only before the wait, and the page is checked again after it.
QCoro::Task<> GoodsListMobileLayout::showSortFilter() {
    QPointer<GoodsListMobileLayout> self(this);
    const auto& state = bloc_.state();
    auto resetValues = GoodsSortFilterConfig::resetValues();
    auto values = GoodsSortFilterConfig::values(state.sortField, state.sortDirection);
    auto sections = GoodsSortFilterConfig::sections();
    auto showing = core_module::PavuSortFilterSheet::show(this, std::move(resetValues), std::move(values),
                                                          std::move(sections));
    const auto picks = co_await std::move(showing);
    // No answer from the sheet means no event, so the current sorting and filter stay as they are.
    if (!self || !picks) co_return;
    self->bloc_.add(
        GoodsListApplySortFilterEvent{.sortField = GoodsSortFilterConfig::fieldOf(*picks),
                                      .sortDirection = GoodsSortFilterConfig::directionOf(*picks)});
}

// Nothing after the wait touches the page, so no guard is needed here as in showSortFilter; the
// confirm callback inside the params carries its own. Without a navigator no sheet opens.
QCoro::Task<> GoodsListMobileLayout::showCategoryView() {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) co_return;
    GoodsFilterTopPage::Params params = goodsMobileFilterParams(this, bloc_);
    // The builder keeps its own copy of the params and so does not depend on this coroutine's
    // locals when it is called.
    core_module::AppNavigator::Builder builder = [params] { return new GoodsFilterTopPage(params); };
    auto showing = navigator->showRightSheet(std::move(builder));
    co_await std::move(showing);
}

// The grid works with a fixed cell height that depends on the page width, so each resize has to
// pass on a new one.
void GoodsListMobileLayout::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    grid_->setCellHeight(cellHeightFor(width()));
}

// Opens a page by its route name, and does nothing when DI has no navigator. The name is looked up
// on each call, so a navigator registered after the page was built is still found.
void GoodsListMobileLayout::push(const char* routeName) {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    auto pushing = navigator->push(core_module::PageRouteInfo(QString::fromLatin1(routeName)));
    (void)pushing;  // the page's result is not needed
}

}  // namespace pos_module
