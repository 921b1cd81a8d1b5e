/*
 * Runs the goods picker page around one bloc that it owns. Searches, scans, category taps and
 * quantity changes become bloc events, and each state that comes back redraws the loading switch,
 * the category column and the bottom bar, while the goods area follows the same bloc on its own.
 * The specification sheet returns its lines through a callback, whereas the cart page and the
 * final confirmation work through events. Because the goods area refers to the bloc, it must be
 * destroyed before it.
 */
#include "erp_module/src/goods_picking/screen/goods_orders_page.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/app_bar/app_bar_column.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/input/pavu_search_bar.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/goods_picking/bloc/goods_specification_parameter.h"
#include "erp_module/src/goods_picking/goods_picking_events.h"
#include "erp_module/src/goods_picking/screen/cart_list_route.h"
#include "erp_module/src/goods_picking/screen/goods_orders_boxes.h"
#include "erp_module/src/goods_picking/screen/goods_specification_page.h"
#include "erp_module/src/goods_picking/widget/goods_order_bottom_view.h"
#include "erp_module/src/ui/add_to_cart_animation_manager.h"
#include "erp_module/src/ui/erp_goods_picture.h"
#include "zq_logger_kit/src/app_logger.h"

#include <QHBoxLayout>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <utility>

namespace erp_module {

// param_ is declared before bloc_, so the bloc is built from the stored member and not from the
// moved-out argument.
GoodsOrdersPage::GoodsOrdersPage(GoodsOrdersParameter param, QWidget* parent)
    : QWidget(parent), param_(std::move(param)), bloc_(std::make_unique<GoodsOrdersBloc>(param_)) {
    setObjectName(QStringLiteral("GoodsOrdersPage"));
    const erp_module::ErpTexts s;
    auto* column = core_module::appBarColumn(this, {.title = s.items()});
    // Typing and submitting both end in search(), which drops repeats, so submitting text already
    // searched while typing adds no second event.
    searchBar_ =
        new core_module::PavuSearchBar({.hintText = s.hint_items_search(),
                                        .onChanged = [this](const QString& text) { search(text); },
                                        .onSearch = [this](const QString& text) { search(text); },
                                        .onScan =
                                            [this](const QString& code) {
                                                // Remembering the code as the last search makes
                                                // search() ignore a text change that carries the
                                                // same code, which would replace the scan by a plain
                                                // search.
                                                searched_ = code.trimmed();
                                                bloc_->add(GoodsPickerScanEvent{searched_.toStdString()});
                                            },
                                        .showScanButton = true});
    column->addWidget(searchBar_);

    auto* bodyHolder = new QWidget;
    body_ = new QStackedLayout(bodyHolder);
    // Page 0 of the stack; the content added below is page 1, and render and showsLoading rely on
    // these numbers.
    body_->addWidget(core_module::loadingBox());
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    left_ =
        new GoodsOrdersLeftBox([this](const CategoryData& category) { selectPrimaryCategoryData(category); });
    row->addWidget(left_);
    right_ = new GoodsOrdersRightBox(
        *bloc_,
        {.onSelectSecondary = [this](const CategoryData& category) { selectSecondaryCategoryData(category); },
         .onAddGoods = [this](const SpuItem& spu, QWidget* key) { addGoods(spu, key); },
         .onTapInfo = [this](const SpuItem& spu) { tapInfo(spu); },
         .onChangedQuantity = [this](const SpuItem& spu, core_module::QuantityElement q,
                                     QWidget* key) { changeQuantity(spu, q, key); }});
    row->addWidget(right_, 1);
    body_->addWidget(content);
    column->addWidget(bodyHolder, 1);
    // An empty slot under the body that renderBottom fills.
    bottom_ = new QVBoxLayout;
    bottom_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(bottom_);

    // The present state is drawn first, then the stream is followed, and the initial event comes
    // last so that the listener is already there for the states it brings.
    render(bloc_->state());
    states_ = bloc_->stream().listen([this](const GoodsOrdersState& state) { render(state); });
    bloc_->add(GoodsOrdersInitialEvent{});
}

// Flights are cleared while their target still exists. The goods area is deleted by hand because
// Qt would delete it in ~QWidget, after bloc_ is gone, and its destructor still cancels a
// subscription on that bloc.
GoodsOrdersPage::~GoodsOrdersPage() {
    AddToCartAnimationManager::clear();
    states_.cancel();
    delete right_;  // it follows the bloc
    right_ = nullptr;
    bloc_->close();
}

// The button changes whenever the bar is rebuilt, so ask for it anew each time and expect null
// when there is no bar.
QWidget* GoodsOrdersPage::cartKey() const {
    return bottomView_ ? bottomView_->cartButton() : nullptr;
}

GoodsOrderBottomView* GoodsOrdersPage::bottomView() const {
    return bottomView_;
}

bool GoodsOrdersPage::showsLoading() const {
    return body_->currentIndex() == 0;
}

// The column and bar are updated while loading too, so they are current when the content page
// appears.
void GoodsOrdersPage::render(const GoodsOrdersState& state) {
    body_->setCurrentIndex(state.pageLoading ? 0 : 1);
    left_->showCategories(state.primaryCategories, state.primaryCategoryData);
    renderBottom(state);
}

// Replaces the bar when its text changes. Price and counts are joined into one key: a state that
// only switches the category yields the same key and keeps the bar, and with it the cart button
// that flights head for. The currency symbol is left out because it comes from param_.
void GoodsOrdersPage::renderBottom(const GoodsOrdersState& state) {
    const QString shown = QString::fromStdString(state.totalPrice) + QLatin1Char('|') +
                          GoodsOrderBottomView::countsText(state.spuItemLength, state.skuItemLength);
    if (bottomView_ && shown == shownBottom_) return;
    shownBottom_ = shown;
    if (bottomView_) {
        // deleteLater waits for the event loop, so without hiding it the old bar would share the
        // slot with the new one until then.
        bottomView_->hide();
        bottomView_->deleteLater();
    }
    bottomView_ = new GoodsOrderBottomView(
        {.totalPrice = state.totalPrice,
         .spuItemLength = state.spuItemLength,
         .skuItemLength = state.skuItemLength,
         .onConfirm = [this] { confirm(); },
         .onTapCart = [this] { openCart(); },
         .currencySymbol = param_.currencySymbol
                               ? std::optional(QString::fromStdString(*param_.currencySymbol))
                               : std::nullopt});
    bottom_->addWidget(bottomView_);
    // laid out now: the cart button is where the next flight lands
    if (isVisible()) {
        // Qt would show and place a child added to a visible page only later. Before the page is
        // visible, its first show does both.
        bottomView_->show();
        layout()->activate();
    }
}

// Compares trimmed text with the last search: after "cup", typing "cup " sends nothing, while
// clearing the field sends an empty keyword. searched_ starts empty, so an empty first search is
// dropped as well.
void GoodsOrdersPage::search(const QString& text) {
    const QString keyword = text.trimmed();
    if (keyword == searched_) return;
    searched_ = keyword;
    bloc_->add(GoodsPickerSearchEvent{keyword.toStdString()});
}

void GoodsOrdersPage::selectPrimaryCategoryData(const CategoryData& category) {
    bloc_->add(GoodsPickerSelectPrimaryCategory{category});
}

void GoodsOrdersPage::selectSecondaryCategoryData(const CategoryData& category) {
    bloc_->add(GoodsPickerSelectSecondaryCategory{category});
}

// Uses the same event as changeQuantity, with the quantity fixed at one, and always tries to fly
// the picture.
void GoodsOrdersPage::addGoods(const SpuItem& row, QWidget* imageKey) {
    bloc_->add(GoodsOrdersUpdateQuantity{row, core_module::QuantityElement::from(1)});
    fly(row, imageKey);
}

// row still carries the quantity from before the change, so going from 2 to 3 flies the picture
// and going from 3 to 2 does not.
void GoodsOrdersPage::changeQuantity(const SpuItem& row, core_module::QuantityElement quantity,
                                     QWidget* imageKey) {
    bloc_->add(GoodsOrdersUpdateQuantity{row, quantity});
    if (row.quantity < quantity) fly(row, imageKey);
}

// Opens the specification sheet for the row with this page's warehouse, rate and price grade. The
// row is copied into the callback, which runs when the sheet is confirmed.
void GoodsOrdersPage::tapInfo(const SpuItem& row) {
    QPointer<GoodsOrdersPage> self(this);
    GoodsSpecificationParameter parameter{
        .warehouseId = param_.warehouseId,
        .warehouseName = param_.warehouseName,
        .goodsId = row.goodsId,
        .exchangeRate = param_.rate,
        .currencySymbol = param_.currencySymbol,
        .priceGradeId = param_.priceGradeId,
        .showWarehouse = true,
        .unitSelectable = true,
        .onConfirm = [self, row](const std::vector<SkuItem>& lines, QPointer<QWidget> imageKey) {
            // The QPointer turns null if the page is destroyed while the sheet is open. A
            // confirmation without lines changes nothing.
            if (!self || lines.empty()) return;
            self->bloc_->add(GoodsOrdersAddSkuList{row.goodsId, lines});
            // imageKey may have become null by now; fly then does nothing.
            self->fly(row, imageKey);
        }};
    GoodsSpecificationPage::show(std::move(parameter), true);
}

// Passes the cart page a list of the lines as they are now. Without a registered navigator the tap
// has no effect.
void GoodsOrdersPage::openCart() {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    CartListRouteArgs args;
    args.items = bloc_->cart().skuList();
    args.customerId = param_.customerId;
    if (param_.currencySymbol) args.foreignCurrencySymbol = QString::fromStdString(*param_.currencySymbol);
    args.priceGradeId = param_.priceGradeId;
    // the confirmed lines come back through SalesOrdersCartListConfirmSuccessEvent
    auto pushed = navigator->push(cartListRoute(std::move(args)));
    (void)pushed;
}

// Fires the event even when no line was picked, so the opener can receive an empty list. The token
// lets it tell its own picker's answer from another's.
void GoodsOrdersPage::confirm() {
    const std::vector<SkuItem> lines = bloc_->cart().skuList();
    if (!lines.empty())
        if (const auto logger = core_module::DI::tryGet<zq_logger_kit::AppLogger>())
            logger->debug(QStringLiteral("bloc.cart.skuList:") +
                          QString::fromStdString(lines.front().price.price));
    // Fired before the pop, while the page and its param_ are certain to exist.
    core_module::EventHub::fire(SalesOrdersGoodsListConfirmSuccessEvent{lines, param_.ownerToken});
    core_module::RouteHost::pop(this);
}

// Looks up the cart button at the moment of flight, as renderBottom may have replaced it. The
// picture is made at the size of the source, so it starts out matching what was tapped.
void GoodsOrdersPage::fly(const SpuItem& row, QWidget* source) {
    QWidget* target = cartKey();
    if (!source || !target) return;
    const QSize size = source->size();
    auto* picture = erpGoodsPicture(QString::fromStdString(row.mainImg), size);
    (void)AddToCartAnimationManager::fly(this, picture, target, source);
}

}  // namespace erp_module
