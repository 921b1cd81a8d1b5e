/*
 * Lets the user pick goods for a transfer or another stock document and returns the chosen lines
 * to the route that opened it. Two blocs split the work: goodsBloc_ holds categories, search and
 * the paged goods, selectionBloc_ holds the chosen lines. Rows do not change the selection
 * themselves; they report to the page, which sends an event, and the new state comes back through
 * renderSelection() to each row and the bottom bar. Goods with several specifications go through
 * an editor sheet, and the cart opens a page whose result replaces the selection. Confirm pops the
 * route with the current lines.
 */
#include "erp_module/src/stock_transfer/screen/transfer_stock_picker_page.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/app_bar/app_bar_column.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_search_bar.h"
#include "core_module/src/ui/paging/pavu_infinite_list_view.h"
#include "core_module/src/ui/widget/state_views.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/goods_picking/screen/goods_orders_boxes.h"
#include "erp_module/src/goods_picking/widget/goods_quantity_selector.h"
#include "erp_module/src/goods_picking/widget/transfer_stock_goods_bottom_bar.h"
#include "erp_module/src/other_stock/screen/other_stock_edit_item_sheet.h"
#include "erp_module/src/stock_transfer/bloc/transfer_stock_goods_picker_bloc.h"
#include "erp_module/src/stock_transfer/bloc/transfer_stock_picker_page_bloc.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_editor_routes.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_specification_page.h"
#include "erp_module/src/ui/add_to_cart_animation_manager.h"
#include "erp_module/src/ui/erp_divider.h"
#include "erp_module/src/ui/erp_goods_picture.h"
#include "erp_module/src/ui/whole_list_sheet_parts.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaType>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <QVariant>

#include <utility>

namespace erp_module {

namespace {

// the flight's picture, the size of the row's
QWidget* transferPickerImage(const SpuItem& row) {
    return erpGoodsPicture(QString::fromStdString(row.mainImg), TransferStockPickerRow::kImageSize);
}

}  // namespace

// Adds up the lines of one goods over all its specifications, as a row stands for the goods and
// not for a single line. With lines (goods 7, 2), (goods 9, 4) and (goods 7, 3), goods 7 gives 5
// and goods 9 gives 4; goods without a line give 0.
core_module::QuantityElement transferStockGoodsQuantity(const std::vector<SkuItem>& lines, int64_t goodsId) {
    core_module::QuantityElement total = core_module::QuantityElement::from(0);
    for (const SkuItem& line : lines)
        if (line.goodsId == goodsId) total = total + line.quantity;
    return total;
}

// The control depends on selected_ and its callbacks on params_, so both are set before the two
// render calls. Each callback may be empty and is tested before use.
TransferStockPickerRow::TransferStockPickerRow(SpuItem spuItem, core_module::QuantityElement selected,
                                               Params params, QWidget* parent)
    : GoodsPickerRow(
          std::move(spuItem),
          {.name = QStringLiteral("TransferStockPickerRow"),
           .prefix = QStringLiteral("transferPicker"),
           .imageSize = kImageSize,
           .bottomStyle = core_module::R::style().bodySmall.withColor(core_module::R::color().text2),
           .selectStyle = QStringLiteral("#transferPickerSelect { color: white; background: %1; "
                                         "border-radius: 4px; padding: 2px 10px; }"),
           .selectName = QStringLiteral("transferPickerSelect")},
          parent),
      selected_(selected),
      params_(std::move(params)) {
    renderTexts();
    renderControl();
}

TransferStockPickerRow::~TransferStockPickerRow() {
    // a focused stepper reports on its way out; nobody hears it now
    params_ = {};
    // Dropped here, while this class's members still exist: the selector's callback runs
    // reportQuantity(), which reads params_ and finds it empty.
    dropSelector();
}

void TransferStockPickerRow::openGoods() {
    if (params_.openEditor) params_.openEditor(spuItem());
}

// Takes the quantity confirmed by the selection bloc. pending_ holds what the user last entered
// and is cleared when the confirmed value reaches it: with 4 pending, an update that brings 3
// leaves it in place and one that brings 4 clears it.
void TransferStockPickerRow::setData(SpuItem spuItem, core_module::QuantityElement selected) {
    setSpuItemOnly(std::move(spuItem));
    selected_ = selected;
    if (pending_ && *pending_ == selected_) pending_.reset();
    renderTexts();
    renderControl();
}

void TransferStockPickerRow::renderTexts() {
    const erp_module::ErpTexts s;
    const SpuItem& row = spuItem();
    const QString unitName = QString::fromStdString(row.goodUnitName);
    showName();
    lineText()->setText(unitName);
    // The unit gets its own line for single-specification goods alone, and not when it is empty;
    // the stock line below shows it in either case.
    lineText()->setVisible(row.isSingleSpec && !unitName.isEmpty());
    bottomText()->setText(s.inventory() + QStringLiteral(":") + row.stock.toString() + QLatin1Char(' ') +
                          unitName);
}

// Turns a stepper change into a report of the old and new quantity. Does nothing without a
// selector or a callback, which covers the row's destruction.
void TransferStockPickerRow::reportQuantity(core_module::QuantityElement quantity) {
    if (!quantitySelector() || !params_.updateQuantity) return;
    // Capped before the comparison, so an entry above the maximum on a row that already shows the
    // maximum counts as no change and is not reported.
    if (quantity > kMaxQuantity) quantity = core_module::QuantityElement::from(kMaxQuantity);
    const core_module::QuantityElement old = shownQuantity();
    if (quantity == old) return;
    // Set before the callback, so that a setData() call made in answer to the report, even at
    // once, already finds the pending value.
    pending_ = quantity;
    params_.updateQuantity(spuItem(), old, quantity, imageKey());
}

// Chooses one of three controls: single-specification goods with nothing chosen get the add
// button, with a quantity above 0 the stepper, and goods with several specifications get the
// select button with their total. A stepper taken down to 0 therefore turns back into the add
// button at the next render.
void TransferStockPickerRow::renderControl() {
    const SpuItem& row = spuItem();
    const core_module::QuantityElement shown = shownQuantity();
    if (row.isSingleSpec && !(shown > 0)) {
        showAdd([this] {
            if (params_.onQuickAddSingle) params_.onQuickAddSingle(spuItem(), imageKey());
        });
        return;
    }
    if (row.isSingleSpec) {
        // The accessible name is set when showSelector() returns true; it joins the quantity label
        // and the goods name, so that the steppers of different rows can be told apart.
        if (showSelector({.quantity = shown,
                          .onChanged = [this](core_module::QuantityElement q) { reportQuantity(q); }}))
            quantitySelector()->textBox()->setAccessibleName(erp_module::ErpTexts().qty() + QLatin1Char(' ') +
                                                             QString::fromStdString(row.name));
        return;
    }
    showSelect(shown);
}

// Creates the blocs, then the widgets, then the subscriptions, and asks for the first load last.
// The render methods use the widgets without checking them, so all of them must exist before the
// first render.
TransferStockPickerPage::TransferStockPickerPage(TransferStockGoodsPickerParameter param, QWidget* parent)
    : QWidget(parent), param_(std::move(param)) {
    setObjectName(QStringLiteral("TransferStockPickerPage"));
    goodsBloc_ = std::make_unique<TransferStockGoodsPickerBloc>(param_);
    selectionBloc_ = std::make_unique<TransferStockPickerPageBloc>(
        param_.otherStockDocumentType, param_.sourceWarehouseId, param_.sourceWarehouseName);
    // Puts the lines the caller already had into the selection, so that the picker continues from
    // them.
    selectionBloc_->add(TransferStockPickerPageInitialize{param_.initialItems});

    const erp_module::ErpTexts s;
    auto* column = core_module::appBarColumn(this, {.title = s.items()});
    searchBar_ = new core_module::PavuSearchBar({.hintText = s.hint_items_search(),
                                                 .onChanged = [this](const QString& text) { search(text); },
                                                 .onSearch = [this](const QString& text) { search(text); },
                                                 .onScan =
                                                     [this](const QString& code) {
                                                         // Remembers the scanned code as the last search: if
                                                         // the search bar then reports the same text,
                                                         // search() drops it and the scan result is not
                                                         // replaced by a plain search. The scan itself has no
                                                         // such check, so scanning the same code twice sends
                                                         // two events.
                                                         searched_ = code.trimmed();
                                                         goodsBloc_->add(
                                                             GoodsPickerScanEvent{searched_.toStdString()});
                                                     },
                                                 .showScanButton = true});
    column->addWidget(searchBar_);

    auto* pageHolder = new QWidget;
    // The order of the two pages matters: index 0 is the loading body and index 1 the content, and
    // both renderGoods() and showsLoading() rely on it.
    page_ = new QStackedLayout(pageHolder);
    page_->addWidget(wholeListSheetBody(true, {}));
    auto* content = new QWidget;
    auto* row = core_module::rowLayout(content, {}, 0);
    left_ = new GoodsOrdersLeftBox([this](const CategoryData& category) {
        goodsBloc_->add(GoodsPickerSelectPrimaryCategory{category});
    });
    row->addWidget(left_);
    row->addWidget(buildRightColumn(), 1);
    page_->addWidget(content);
    column->addWidget(pageHolder, 1);

    bottomBar_ = new TransferStockGoodsBottomBar({.onConfirm = [this] { confirm(); },
                                                  .showCart = true,
                                                  .onTapCart =
                                                      [this] {
                                                          // The coroutine runs on by itself after its task
                                                          // object is dropped; it guards its use of the page
                                                          // after the wait with a QPointer.
                                                          auto opening = openSelectedPage();
                                                          (void)opening;
                                                      }});
    column->addWidget(bottomBar_);

    // The current states are drawn by hand first. The initial event comes after both
    // subscriptions, so the states it causes reach the page.
    renderGoods(goodsBloc_->state());
    renderSelection(selectionBloc_->state());
    goodsStates_ = goodsBloc_->stream().listen(
        [this](const TransferStockGoodsPickerState& state) { renderGoods(state); });
    selectionStates_ = selectionBloc_->stream().listen(
        [this](const TransferStockPickerPageState& state) { renderSelection(state); });
    goodsBloc_->add(TransferStockGoodsPickerInitialEvent{});
}

TransferStockPickerPage::~TransferStockPickerPage() {
    // Stops what could still call into the page before its parts go: first the flights, then the
    // subscriptions. The list is deleted by hand because Qt would otherwise delete it as a child
    // in the QWidget destructor, after rows_ and the blocs are gone. The blocs close last, when no
    // row can send them an event.
    AddToCartAnimationManager::clear();
    goodsStates_.cancel();
    selectionStates_.cancel();
    delete list_;  // its rows read the page's items
    list_ = nullptr;
    goodsBloc_->close();
    selectionBloc_->close();
}

QWidget* TransferStockPickerPage::buildRightColumn() {
    auto* right = new QWidget;
    auto* column = core_module::columnLayout(right, {}, 0);
    strip_ = new GoodsSecondaryCategoryStrip([this](const CategoryData& category) {
        goodsBloc_->add(GoodsPickerSelectSecondaryCategory{category});
    });
    column->addWidget(strip_);

    auto* bodyHolder = new QWidget;
    // Three bodies in a fixed order: 0 loading, 1 the list, 2 the failure view. shownBody()
    // returns this index, and renderGoods() hands the stack to showGoodsPickerPage(), so a new
    // body must not shift the existing ones.
    body_ = new QStackedLayout(bodyHolder);
    body_->addWidget(wholeListSheetBody(true, {}));
    list_ = new core_module::PavuInfiniteListView(
        {.itemBuilder = [this](int index) { return buildRow(index); },
         .onRefresh = [this] { goodsBloc_->add(GoodsPickerRefreshList{}); },
         .onLoadMore =
             [this] {
                 // Reaching the end of the list again while a page is still loading sends no
                 // second event.
                 if (!goodsBloc_->state().pagingState.isLoading) goodsBloc_->add(GoodsPickerLoadMoreList{});
             },
         .separatorBuilder = [](int) { return erpDivider(); },
         .emptyView = new core_module::ListEmptyView({.text = QString()})});
    body_->addWidget(list_);
    failed_ = new core_module::ListEmptyView({.text = erp_module::ErpTexts().failed()});
    body_->addWidget(failed_);
    column->addWidget(bodyHolder, 1);
    return right;
}

QWidget* TransferStockPickerPage::secondaryStrip() const {
    return strip_;
}

std::vector<QWidget*> TransferStockPickerPage::chips() const {
    return strip_->chips();
}

// The place where added goods fly to, used by fly() and handed to both editor sheets. It is null
// until the bottom bar has been created.
QWidget* TransferStockPickerPage::cartKey() const {
    return bottomBar_ ? bottomBar_->cartButton() : nullptr;
}

bool TransferStockPickerPage::showsLoading() const {
    return page_->currentIndex() == 0;
}

int TransferStockPickerPage::shownBody() const {
    return body_->currentIndex();
}

// Draws the whole goods side from one state: the loading page or the content, the primary
// categories on the left, the children of the chosen one in the strip, and the list.
void TransferStockPickerPage::renderGoods(const TransferStockGoodsPickerState& state) {
    page_->setCurrentIndex(state.pageLoading ? 0 : 1);
    left_->showCategories(state.primaryCategories, state.primaryCategoryData);
    strip_->showChildren(state.primaryCategoryData, state.secondaryCategoryData);
    showGoodsPickerPage(body_, list_, rows_, state.dataStatus, state.pagingState);
}

// The bar gets the number of lines and the sum of their quantities: two lines of 2 and 3 give 2
// and 5.
void TransferStockPickerPage::renderSelection(const TransferStockPickerPageState& state) {
    core_module::QuantityElement total = core_module::QuantityElement::from(0);
    for (const SkuItem& line : state.selectedItems) total = total + line.quantity;
    bottomBar_->setValues(int64_t(state.selectedItems.size()), total);
    // Rows that already exist keep their goods and get the new total. This is also the way a
    // change made in the editor or on the cart page reaches them.
    for (TransferStockPickerRow* row : rows_.cards())
        row->setData(row->spuItem(), transferStockGoodsQuantity(state.selectedItems, row->spuItem().goodsId));
}

// The quantity is looked up when the row is built, since renderSelection() reaches just the rows
// that exist at that moment. Goods chosen earlier thus show their quantity when they are scrolled
// into view. An index without goods gives no widget.
QWidget* TransferStockPickerPage::buildRow(int index) {
    const SpuItem* item = rows_.item(index);
    if (!item) return nullptr;
    auto* row = new TransferStockPickerRow(
        *item, transferStockGoodsQuantity(selectionBloc_->state().selectedItems, item->goodsId),
        {.onQuickAddSingle = [this](const SpuItem& spu, QWidget* key) { onQuickAddSingle(spu, key); },
         .openEditor =
             [this](const SpuItem& spu) {
                 auto opening = openEditor(spu);
                 (void)opening;
             },
         .updateQuantity = [this](const SpuItem& spu, core_module::QuantityElement old,
                                  core_module::QuantityElement quantity,
                                  QWidget* key) { updateQuantity(spu, old, quantity, key); }});
    return rows_.hold(index, row);
}

// Called both while typing and on submit, so the same keyword can arrive twice; the repeat is
// dropped. Trimming comes first: "ab " after "ab" starts no new search, while clearing the text
// after a search does.
void TransferStockPickerPage::search(const QString& text) {
    const QString keyword = text.trimmed();
    if (keyword == searched_) return;
    searched_ = keyword;
    goodsBloc_->add(GoodsPickerSearchEvent{keyword.toStdString()});
}

// The change is given as 0 to 1 because the row offers this button when it shows no quantity.
void TransferStockPickerPage::onQuickAddSingle(const SpuItem& row, QWidget* imageKey) {
    selectionBloc_->add(TransferStockPickerPageUpdateQuantity{row, core_module::QuantityElement::from(0),
                                                              core_module::QuantityElement::from(1)});
    fly(row, imageKey);
}

void TransferStockPickerPage::updateQuantity(const SpuItem& row, core_module::QuantityElement oldQuantity,
                                             core_module::QuantityElement quantity, QWidget* imageKey) {
    selectionBloc_->add(TransferStockPickerPageUpdateQuantity{row, oldQuantity, quantity});
    // The picture flies to the cart when the quantity rises; a reduction changes the selection
    // without a flight.
    if (quantity > oldQuantity) fly(row, imageKey);
}

// Takes the goods by value, as the coroutine waits for the sheet and the row that was tapped may
// be rebuilt meanwhile.
QCoro::Task<> TransferStockPickerPage::openEditor(SpuItem row) {
    const QPointer<TransferStockPickerPage> self(this);
    std::optional<std::vector<SkuItem>> lines;
    // Without a document type this is a transfer, and the sheet also needs the destination
    // warehouse and the expense permission. With one, the other-stock sheet is used, which works
    // with the source warehouse alone.
    if (!param_.otherStockDocumentType) {
        TransferStockSpecificationParams params{
            .destinationWarehouseId = param_.destinationWarehouseId,
            .destinationWarehouseName = param_.destinationWarehouseName,
            .goodsId = row.goodsId,
            .showExpense = TransferStockSpecificationPage::expenseAllowed(),
            .warehouseId = param_.sourceWarehouseId,
            .warehouseName = param_.sourceWarehouseName,
            .addToCartFlyTargetKey = cartKey()};
        auto showing = TransferStockSpecificationPage::show(std::move(params));
        lines = co_await std::move(showing);
    } else {
        OtherStockEditGoodsSource source{row.goodsId};
        auto showing =
            OtherStockEditItemSheet::show(source, *param_.otherStockDocumentType, param_.sourceWarehouseId,
                                          param_.sourceWarehouseName, cartKey());
        lines = co_await std::move(showing);
    }
    // The page may have been destroyed during the wait, so self is tested before any member is
    // used. A dismissed sheet or an empty list leaves the selection as it is.
    if (!self || !lines || lines->empty()) co_return;
    selectionBloc_->add(TransferStockPickerPageAddSkuList{std::move(*lines)});
}

QCoro::Task<> TransferStockPickerPage::openSelectedPage() {
    const QPointer<TransferStockPickerPage> self(this);
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) co_return;
    TransferStockSelectedProductsRouteArgs args;
    // The cart page works on its own copy of the lines; the selection here stays unchanged until a
    // result comes back.
    args.items = selectionBloc_->state().selectedItems;
    args.sourceWarehouseFallback = QString::fromStdString(param_.sourceWarehouseName);
    args.warehouseId = param_.sourceWarehouseId;
    args.otherStockDocumentType = param_.otherStockDocumentType;
    auto pushing = navigator->push(transferStockSelectedProductsRoute(std::move(args)));
    const std::optional<QVariant> result = co_await std::move(pushing);
    // Accepts a result of exactly this type; closing without a result or with another type of
    // value changes nothing. Unlike in openEditor(), an empty list is passed on, so removing every
    // line on the cart page takes effect here.
    if (!self || !result || result->metaType() != QMetaType::fromType<std::vector<SkuItem>>()) co_return;
    selectionBloc_->add(TransferStockPickerPageReplaceAll{result->value<std::vector<SkuItem>>()});
}

// The caller must read the result as a vector of SkuItem. The list can be empty, as nothing here
// requires a choice.
void TransferStockPickerPage::confirm() {
    core_module::RouteHost::pop(this, QVariant::fromValue(selectionBloc_->state().selectedItems));
}

// Just the visual effect; the selection has been sent to the bloc before. Without a start or a
// target widget the flight is skipped.
void TransferStockPickerPage::fly(const SpuItem& row, QWidget* source) {
    QWidget* target = cartKey();
    if (!source || !target) return;
    (void)AddToCartAnimationManager::fly(this, transferPickerImage(row), target, source);
}

}  // namespace erp_module
