/*
 * Presents the paged goods list and turns user actions into events for the bloc. The constructor
 * hands callbacks to the shared frame and then subscribes render() to the bloc's states. Search,
 * filter, refresh and load-more each end in an added event, and their results come back through
 * render(). It updates the header and passes the paging state to rows_, from which buildRow()
 * makes the cards. Opening or creating a goods pushes a named route through the navigator.
 */
#include "erp_module/src/goods/screen/goods_manager_page.h"

#include "core_base/src/di/di.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_base/src/helper/text_direction.h"
#include "core_module/src/design/box_style.h"
#include "core_module/src/design/r.h"
#include "core_module/src/helper/image_utils.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/router/route_args.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/widget/state_views.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/goods/screen/goods_filter_bottom_sheet.h"
#include "erp_module/src/goods/screen/goods_routes.h"
#include "erp_module/src/ui/stat_card_view.h"
#include "service_module/src/user/user_open_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace erp_module {

namespace {

// Answers false when no user service is registered, which leaves the page without an add action.
// The page asks once, while it is being built, so a later permission change doesn't alter an
// existing page.
bool goodsManagerCanAdd() {
    const auto users = core_module::DI::tryGet<service_module::UserOpenService>();
    return users && users->permission().has(QStringLiteral("goods_add"));
}

// Pushes default arguments: the unset goods id is what marks the route as a new goods.
void goodsManagerCreate() {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    auto pushed =
        navigator->push(core_module::argsRoute(kGoodsCreateEditRouteName, GoodsCreateEditRouteArgs{}));
    (void)pushed;
}

QString goodsManagerPrice(const std::string& price) {
    return core_module::MoneyFormatter::format(QString::fromStdString(price), {.digitsFlag = false});
}

}  // namespace

// Equal bounds collapse to one price; otherwise both are formatted separately and joined, so 180
// and 210 give "180-210".
QString GoodsItemView::priceText(const SkuEntity& sku) {
    if (sku.minPrice == sku.maxPrice) return goodsManagerPrice(sku.minPrice);
    return goodsManagerPrice(sku.minPrice) + QStringLiteral("-") + goodsManagerPrice(sku.maxPrice);
}

GoodsItemView::GoodsItemView(const SkuEntity& sku, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent) {
    const erp_module::ErpTexts s;
    const auto& colors = core_module::R::color();
    const QString unit = QString::fromStdString(sku.goodUnitName);
    // Without an attribute name this line is left out, so lines_ holds two or three entries and
    // the price line isn't at a fixed index.
    if (!sku.attributeName.empty())
        lines_ << s.variant() + QStringLiteral(":") + QString::fromStdString(sku.attributeName);
    // a figure and its unit read as one left-to-right run, in Arabic too ("180-210/Bag", "148.5 Bag")
    lines_ << s.wholesale_price() + QStringLiteral(":") +
                  core_module::leftToRightRun(priceText(sku) + QStringLiteral("/") + unit);
    lines_ << s.inventory() + QStringLiteral(":") +
                  core_module::leftToRightRun(sku.stock.toString() + QStringLiteral(" ") + unit);

    auto* card = new QWidget;
    core_module::styleWhiteCard(*card, QStringLiteral("goodsItemCard"), 8);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(12);
    // The picture keeps its 72 by 72 box at the top while the text column beside it may grow
    // taller.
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
    name->setMaxLines(4);
    column->addWidget(name);
    for (const QString& line : lines_)
        column->addWidget(
            new core_module::TextView(line, core_module::R::style().bodySmall.withColor(colors.text2)));
    column->addStretch(1);
    // The stretch factor gives the text column the width left over by the picture.
    row->addLayout(column, 1);

    // The detector wraps the whole card, so a tap on the picture or on the text runs the same
    // handler.
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setChild(card);
    tap->setOnTap(std::move(onTap));
    tap->setAccessibleName(QString::fromStdString(sku.name));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(tap);
}

GoodsManagerPage::GoodsManagerPage(QWidget* parent)
    : ErpPagedListFrame(parent), bloc_(std::make_unique<GoodsBloc>()) {
    const erp_module::ErpTexts s;
    setObjectName(QStringLiteral("GoodsManagerPage"));
    // The header entries are total first, inventory second; render() passes its values in the same
    // order. Both read "0" until values are set. An empty onAdd function stands for a user who may
    // not add goods.
    buildFrame(
        {.title = s.items(),
         .searchHint = s.hint_items_search(),
         .showScanButton = true,
         .onSearch = [this](const QString& text) { search(text); },
         .onFilter = [this] { openFilter(); },
         .header = {{s.goods_total(), QStringLiteral("0")}, {s.inventory(), QStringLiteral("0")}},
         .itemBuilder = [this](int index) { return buildRow(index); },
         .onRefresh = [this] { bloc_->add(bloc_->state().refreshEvent()); },
         .onLoadMore = [this] { bloc_->add(GoodsLoadMoreEvent{}); },
         .emptyView = new core_module::ListEmptyView({.text = s.tip_empty_items()}),
         .onAdd = goodsManagerCanAdd() ? std::function<void()>(goodsManagerCreate) : std::function<void()>(),
         .addName = QStringLiteral("Add goods")});
    // Subscribed after buildFrame() because render() writes to the header, filter icon and paging
    // of the frame.
    follow<GoodsBloc, GoodsState>(*bloc_, [this](const GoodsState& state) { render(state); });
}

GoodsManagerPage::~GoodsManagerPage() {
    // Must happen in this destructor: by the time the base class destructor runs, bloc_ and rows_
    // are already destroyed.
    tearDown(*bloc_);
}

void GoodsManagerPage::search(const QString& text) {
    // Starts from the refresh event of the current state and replaces just the search text,
    // instead of assembling the other criteria here.
    auto event = bloc_->state().refreshEvent();
    event.searchContent = text.toStdString();
    bloc_->add(std::move(event));
}

void GoodsManagerPage::openFilter() {
    // Takes the focus away from whichever widget has it, such as a text field, before the sheet
    // opens.
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
    const GoodsState& state = bloc_->state();
    // The sheet may report its choice after this page is gone; the guarded pointer turns that into
    // a no-op.
    QPointer<GoodsManagerPage> self(this);
    GoodsFilterBottomSheet::show({state.status, state.displayOutOfStock, state.category, state.brands},
                                 [self](GoodsFilterBottomSheetData data) {
                                     if (!self) return;
                                     // The search text is read when the choice arrives, not when
                                     // the sheet opened, so it matches the state at that moment.
                                     // Mind the order: brands come before category in this event,
                                     // but after it in the data given to the sheet.
                                     self->bloc_->add(GoodsRefreshEvent{data.status, data.displayOutOfStock,
                                                                        self->bloc_->state().searchContent,
                                                                        data.brands, data.category});
                                 });
}

void GoodsManagerPage::openGoods(const SkuEntity& sku) {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    GoodsDetailRouteArgs args;
    // The detail page is addressed by the goods id of the SKU, not by the SKU itself.
    args.goodsID = sku.goodsId;
    auto pushed = navigator->push(core_module::argsRoute(kGoodsDetailRouteName, args));
    (void)pushed;
}

void GoodsManagerPage::render(const GoodsState& state) {
    showFilterIcon(state.hasFilter());
    // A total or inventory that the state doesn't have yet is shown as "0".
    header()->setValues({QString::number(state.total.value_or(0)),
                         state.inventory ? state.inventory->toString() : QStringLiteral("0")});
    showPaging(state.pagingState.snapshot(), rows_.take(state.pagingState));
}

QWidget* GoodsManagerPage::buildRow(int index) {
    const SkuEntity* item = rows_.item(index);
    // An index without an item yields no widget.
    if (!item) return nullptr;
    // The tap handler keeps its own copy, because it can run long after this call, when the item
    // pointer from rows_ may no longer be valid.
    const SkuEntity sku = *item;
    QPointer<GoodsManagerPage> self(this);
    return rows_.hold(index, new GoodsItemView(sku, [self, sku] {
                          if (self) self->openGoods(sku);
                      }));
}

}  // namespace erp_module
