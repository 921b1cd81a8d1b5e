/*
 * Builds a page that lists goods under a search bar and a two-figure header, together with the row
 * widget it shows. A search, a chosen filter, a refresh and a load-more each end as an event added
 * to the page's bloc. The bloc's states come back through the stream to render, which updates the
 * filter icon, the header and the stored items, then hands the paging state to the list. The list
 * gets its widgets from buildRow, which reads those stored items, so they must be in place before
 * the list hears of a new state.
 */
#include "erp_module/src/presentation/screen/goods/goods_manager_page.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/r.h"
#include "core_module/src/helper/image_utils.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/paging/pavu_infinite_list_view.h"
#include "core_module/src/ui/widget/state_views.h"
#include "erp_module/src/presentation/screen/goods/goods_filter_bottom_sheet.h"
#include "erp_module/src/presentation/widget/stat_card_view.h"
#include "erp_module/src/router/erp_route_args.h"
#include "erp_module/src/router/erp_route_table.h"
#include "erp_module/src/ui/pavu_search_bar.h"
#include "service_module/src/user/user_open_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace erp_module {

namespace {

constexpr int kGoodsManagerRowGap = 8;
constexpr int kGoodsManagerAddSize = 56;

// Without a registered user service the answer is no, the same as without the permission. The
// constructor asks once, so a permission granted later does not bring the button to a page that is
// already open.
bool goodsManagerCanAdd() {
    const auto users = core_module::DI::tryGet<service_module::UserOpenService>();
    return users && users->permission().has(QStringLiteral("goods_add"));
}

QString goodsManagerPrice(const std::string& price) {
    return core_module::MoneyFormatter::format(QString::fromStdString(price), {.digitsFlag = false});
}

}  // namespace

// The two bounds are compared as stored, before formatting. Bounds "5" and "5" give one price; "5"
// and "8" are formatted separately and joined by "-".
QString GoodsItemView::priceText(const SkuEntity& sku) {
    if (sku.minPrice == sku.maxPrice) return goodsManagerPrice(sku.minPrice);
    return goodsManagerPrice(sku.minPrice) + QStringLiteral("-") + goodsManagerPrice(sku.maxPrice);
}

// lines_ is filled first and the grey labels are then made from it, so lines() reports the same
// text that the row shows.
GoodsItemView::GoodsItemView(const SkuEntity& sku, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent) {
    const core_module::S s;
    const auto& colors = core_module::R::color();
    const QString unit = QString::fromStdString(sku.goodUnitName);
    // Goods without a specification get two lines instead of three, so the price has no fixed
    // index in lines_.
    if (!sku.attributeName.empty())
        lines_ << s.variant() + QStringLiteral(":") + QString::fromStdString(sku.attributeName);
    lines_ << s.wholesale_price() + QStringLiteral(":") + priceText(sku) + QStringLiteral("/") + unit;
    lines_ << s.inventory() + QStringLiteral(":") + sku.stock.toString() + QStringLiteral(" ") + unit;

    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("goodsItemCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the background and radius on the card itself; a rule without it would
    // also reach the labels and the picture inside.
    card->setStyleSheet(QStringLiteral("#goodsItemCard { background: white; border-radius: 8px; }"));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(12);
    row->addWidget(
        core_module::ImageUtils::networkImage(QString::fromStdString(sku.mainImg),
                                              {.radius = 6,
                                               .fit = core_module::ImageFit::cover,
                                               .height = 72,
                                               .placeholder = QStringLiteral("images/img_no proudct.svg"),
                                               .width = 72}),
        0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    auto* name = new core_module::TextView(QString::fromStdString(sku.name),
                                           core_module::R::style().bodyMedium.bold());
    // Four lines can make the text taller than the 72 pixel picture, which is aligned to the top
    // so that it stays level with the start of the name.
    name->setMaxLines(4);
    column->addWidget(name);
    for (const QString& line : lines_)
        column->addWidget(
            new core_module::TextView(line, core_module::R::style().bodySmall.withColor(colors.text2)));
    // Takes the spare height when the picture is taller than the text, so the lines stay together
    // at the top.
    column->addStretch(1);
    row->addLayout(column, 1);

    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setChild(card);
    tap->setOnTap(std::move(onTap));
    tap->setAccessibleName(QString::fromStdString(sku.name));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(tap);
}

// filterIconBox_, header_ and list_ must all exist before the render call near the end, which uses
// them without null checks.
GoodsManagerPage::GoodsManagerPage(QWidget* parent) : QWidget(parent), bloc_(std::make_unique<GoodsBloc>()) {
    const core_module::S s;
    setObjectName(QStringLiteral("GoodsManagerPage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new core_module::PavuAppBar({.title = s.items()}));

    // Starts without an icon. The first render adds one, because filterIcon_ holds no path yet and
    // so differs from both icon paths.
    filterIconBox_ = new QWidget;
    auto* iconRow = new QHBoxLayout(filterIconBox_);
    iconRow->setContentsMargins(0, 0, 0, 0);
    filter_ = new core_module::TWElevatedButton(filterIconBox_, {.onTap = [this] { openFilter(); },
                                                                 .padding = QMargins(8, 8, 8, 8),
                                                                 .color = QColor(Qt::transparent)});
    filter_->setAccessibleName(s.filter());
    searchBar_ = new PavuSearchBar({.hintText = s.hint_items_search(),
                                    .onChanged = [this](const QString& text) { search(text); },
                                    .onSearch = [this](const QString& text) { search(text); },
                                    .trailing = filter_,
                                    .showScanButton = true});
    column->addWidget(searchBar_);

    // render passes its values by position, the total first and the stock second, so this order
    // has to match.
    header_ =
        new StatCardView({{s.goods_total(), QStringLiteral("0")}, {s.inventory(), QStringLiteral("0")}});
    auto* headerBox = new QWidget;
    auto* headerRow = new QVBoxLayout(headerBox);
    headerRow->setContentsMargins(16, 0, 16, kGoodsManagerRowGap);
    headerRow->addWidget(header_);
    // The bottom padding of 80 is the add button's 56 plus its distance of 24 from the page's
    // lower edge, so the last row can be scrolled clear of the button.
    list_ = new core_module::PavuInfiniteListView(
        {.itemBuilder = [this](int index) { return buildRow(index); },
         .onRefresh = [this] { bloc_->add(bloc_->state().refreshEvent()); },
         .onLoadMore = [this] { bloc_->add(GoodsLoadMoreEvent{}); },
         .separatorBuilder =
             [](int) {
                 auto* gap = new QWidget;
                 gap->setFixedHeight(kGoodsManagerRowGap);
                 return gap;
             },
         .emptyView = new core_module::ListEmptyView({.text = s.tip_empty_items()}),
         .header = headerBox,
         .padding = QMargins(16, 0, 16, 80)});
    column->addWidget(list_, 1);

    if (goodsManagerCanAdd()) {
        auto* plus = new core_module::AssetImage(QStringLiteral("images/add.svg"), {24, 24}, Qt::white);
        // A child of the page but in no layout, so it floats over the list and placeAddButton has
        // to position it. The radius is half of 56, which makes it a circle.
        add_ = new core_module::TWElevatedButton(
            plus,
            {.onTap =
                 [] {
                     const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
                     if (!navigator) return;
                     auto pushed =
                         navigator->push(erpRoute(kGoodsCreateEditRouteName, GoodsCreateEditRouteArgs{}));
                     (void)pushed;
                 },
             .height = kGoodsManagerAddSize,
             .width = kGoodsManagerAddSize,
             .borderRadius = kGoodsManagerAddSize / 2.0},
            this);
        add_->setAccessibleName(QStringLiteral("Add goods"));
        add_->raise();
    }

    // Draws the state the bloc holds now, without waiting for the stream to deliver one.
    render(bloc_->state());
    states_ = bloc_->stream().listen([this](const GoodsState& state) { render(state); });
}

// The subscription ends first so that no state reaches render once the list is gone. Deleting a
// child widget also detaches it from its parent, so the QWidget destructor does not delete the
// list again.
GoodsManagerPage::~GoodsManagerPage() {
    states_.cancel();
    delete list_;  // the rows read the items: they go before the bloc
    list_ = nullptr;
    bloc_->close();
}

std::vector<GoodsItemView*> GoodsManagerPage::rows() const {
    std::vector<GoodsItemView*> built;
    // A QPointer turns null when its widget is deleted, so such rows are skipped and the rest keep
    // their order.
    for (const auto& row : rows_)
        if (row) built.push_back(row);
    return built;
}

// Starts from the state's own refresh event and replaces just the search text.
void GoodsManagerPage::search(const QString& text) {
    auto event = bloc_->state().refreshEvent();
    event.searchContent = text.toStdString();
    bloc_->add(std::move(event));
}

void GoodsManagerPage::openFilter() {
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
    const GoodsState& state = bloc_->state();
    // The sheet may answer after the page is gone; the pointer is null by then and the choice is
    // dropped.
    QPointer<GoodsManagerPage> self(this);
    // Both aggregates are filled by position and their orders differ: the sheet takes category
    // before brands, while the refresh event takes the search text, then brands, then category.
    GoodsFilterBottomSheet::show({state.status, state.displayOutOfStock, state.category, state.brands},
                                 [self](GoodsFilterBottomSheetData data) {
                                     if (!self) return;
                                     // The search text is read when the sheet answers, not when it
                                     // opens, so a search made in between is kept.
                                     self->bloc_->add(GoodsRefreshEvent{data.status, data.displayOutOfStock,
                                                                        self->bloc_->state().searchContent,
                                                                        data.brands, data.category});
                                 });
}

// Passes on the goods id alone. Without a registered navigator the tap has no effect.
void GoodsManagerPage::openGoods(const SkuEntity& sku) {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    GoodsDetailRouteArgs args;
    args.goodsID = sku.goodsId;
    auto pushed = navigator->push(erpRoute(kGoodsDetailRouteName, args));
    (void)pushed;
}

void GoodsManagerPage::render(const GoodsState& state) {
    const bool filtered = state.hasFilter();
    const QString icon =
        filtered ? QStringLiteral("images/ic_filter_fill.svg") : QStringLiteral("images/filter.svg");
    // The icon widget is replaced just when its path changes, not on each new state.
    if (icon != filterIcon_) {
        filterIcon_ = icon;
        auto* row = filterIconBox_->layout();
        // takeAt gives up the layout item but does not delete the widget in it, so the two are
        // released separately. deleteLater keeps the old icon alive until control is back in the
        // event loop.
        while (auto* item = row->takeAt(0)) {
            if (item->widget()) item->widget()->deleteLater();
            delete item;
        }
        row->addWidget(new core_module::AssetImage(
            icon, {20, 20},
            filtered ? std::optional<QColor>(core_module::R::colorThemeExtension().colors->theme)
                     : std::nullopt));
    }
    // Either figure may be absent from the state and is then shown as 0.
    header_->setValues({QString::number(state.total.value_or(0)),
                        state.inventory ? state.inventory->toString() : QStringLiteral("0")});
    // a further page only adds rows; anything else builds them again
    const auto& keys = state.pagingState.keys;
    // The size check must precede std::equal, which reads as many new keys as there are shown ones
    // and would run past a shorter list. With 1, 2 shown, new keys 1, 2, 3 count as appended,
    // while 1 alone or 4, 5 cause a rebuild.
    const bool appended = state.pagingState.pages && keys.size() >= shownKeys_.size() &&
                          std::equal(shownKeys_.begin(), shownKeys_.end(), keys.begin());
    const bool rebuild = !appended;
    shownKeys_ = keys;
    // Replaced after the comparison above, which needs the old keys, and before setPagingState,
    // after which the list may ask buildRow for rows.
    items_ = state.pagingState.items();
    if (rebuild) rows_.clear();
    list_->setPagingState(state.pagingState.snapshot());
    if (rebuild) list_->reloadItems();
}

QWidget* GoodsManagerPage::buildRow(int index) {
    if (index < 0 || index >= int(items_.size())) return nullptr;
    // Copied because a later state replaces items_ while the tap callback still needs its goods.
    const SkuEntity sku = items_[std::size_t(index)];
    QPointer<GoodsManagerPage> self(this);
    auto* row = new GoodsItemView(sku, [self, sku] {
        if (self) self->openGoods(sku);
    });
    // Cuts the tracking off at this index so that the new row lands exactly there. With five rows
    // tracked, building index 3 leaves four; with two tracked, building index 4 puts null pointers
    // at 2 and 3, which rows() skips.
    rows_.resize(std::size_t(index));
    rows_.emplace_back(row);
    return row;
}

void GoodsManagerPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeAddButton();
}

void GoodsManagerPage::placeAddButton() {
    if (!add_) return;
    // On a page of 400 by 800 the top left corner comes to 328, 720, which leaves 16 on the right
    // and 24 below.
    add_->setGeometry(width() - kGoodsManagerAddSize - 16, height() - kGoodsManagerAddSize - 24,
                      kGoodsManagerAddSize, kGoodsManagerAddSize);
    add_->raise();
}

}  // namespace erp_module
