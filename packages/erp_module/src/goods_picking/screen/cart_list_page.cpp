/*
 * Shows the picked lines as a column of editable cells driven by a CartListBloc. A cell only
 * reports taps and quantities through its callbacks; the page turns them into bloc events that
 * name the line by its place, and each state coming back is rendered and then handed over as an
 * event for listeners outside the page. Rendering updates the cells in place while the number of
 * lines stays the same and builds them anew otherwise, which keeps the place held by each callback
 * true. Confirming refuses while a typed quantity is invalid, then fires the lines and closes the
 * route with them.
 */
#include "erp_module/src/goods_picking/screen/cart_list_page.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_base/src/helper/text_direction.h"
#include "core_module/src/design/box_style.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/app_bar/app_bar_column.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/widget/state_views.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/goods_picking/bloc/goods_specification_parameter.h"
#include "erp_module/src/goods_picking/goods_picking_events.h"
#include "erp_module/src/goods_picking/screen/goods_specification_page.h"
#include "erp_module/src/goods_picking/widget/goods_order_bottom_view.h"
#include "erp_module/src/goods_picking/widget/goods_quantity_selector.h"
#include "erp_module/src/ui/erp_goods_picture.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace erp_module {

namespace {

// The trash icon is drawn at 20 by 20, while its detector is at least this large, so a tap beside
// the icon still counts.
constexpr int kCartListTapSize = 40;
constexpr int kCartQuantityFieldWidth = 56;

// An empty symbol is treated like a missing one, so the bottom view gets either a real symbol or
// nothing.
std::optional<QString> cartListSymbol(const std::optional<QString>& symbol) {
    return symbol && !symbol->isEmpty() ? symbol : std::nullopt;
}

}  // namespace

// Amount, slash and unit name are joined before being wrapped as one left-to-right run, so the
// unit stays on its side of the amount in a right-to-left layout.
QString CartItemCell::priceText(const SkuItem& item) {
    return core_module::leftToRightRun(
        core_module::MoneyFormatter::format(std::string_view(item.discountedPrice()), {.digitsFlag = true}) +
        QStringLiteral("/") + QString::fromStdString(item.unitName));
}

// Builds the widgets once with blank texts; renderTexts fills them here and again after each
// setItem, so both paths show a line the same way.
CartItemCell::CartItemCell(SkuItem item, Params params, QWidget* parent)
    : QWidget(parent), item_(std::move(item)), params_(std::move(params)) {
    setObjectName(QStringLiteral("CartItemCell"));
    const erp_module::ErpTexts s;
    const auto& colors = core_module::R::color();
    auto* card = new QWidget;
    core_module::styleWhiteCard(*card, QStringLiteral("cartItemCard"), 8);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(10);
    image_ = erpGoodsPicture(QString::fromStdString(item_.image), 72);
    row->addWidget(image_, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    auto* head = new QHBoxLayout;
    name_ = new core_module::TextView(QString(), core_module::R::style().bodyMedium.bold());
    name_->setMaxLines(4);
    head->addWidget(name_, 1);
    auto* trash = new zu_devora_zar::SingleGestureDetector;
    trash->setChild(new core_module::AssetImage(QStringLiteral("images/trash.svg"), {20, 20}, colors.red));
    trash->setMinimumSize(kCartListTapSize, kCartListTapSize);
    trash->layout()->setAlignment(trash->child(), Qt::AlignCenter);
    trash->setAccessibleName(s.delete_());  // and the goods', once it is shown
    // Reads item_ when tapped, not when built, so after setItem the current line is reported. The
    // check is needed because detach empties the callbacks while the widgets live on.
    trash->setOnTap([this] {
        if (params_.onDelete) params_.onDelete(item_);
    });
    delete_ = trash;
    head->addWidget(trash, 0, Qt::AlignTop);
    column->addLayout(head);
    const auto small = core_module::R::style().bodySmall.withColor(colors.text2);
    attributes_ = new core_module::TextView(QString(), small);
    column->addWidget(attributes_);
    warehouse_ = new core_module::TextView(QString(), small);
    column->addWidget(warehouse_);
    auto* bottom = new QHBoxLayout;
    price_ = new core_module::TextView(QString(), core_module::R::style().bodyMedium.bold().withColor(
                                                      core_module::R::colorThemeExtension().colors->theme));
    bottom->addWidget(price_, 1);
    // Zero is accepted here as a quantity; what becomes of a line at zero is left to the receiver
    // of the change.
    selector_ = new GoodsQuantitySelector({.quantity = item_.quantity,
                                           .onChanged =
                                               [this](core_module::QuantityElement q) {
                                                   if (params_.onQuantityChanged)
                                                       params_.onQuantityChanged(item_, q, image_);
                                               },
                                           .allowZero = true});
    selector_->setFixedWidth(GoodsQuantitySelector::widthAround(kCartQuantityFieldWidth));
    bottom->addWidget(selector_);
    column->addLayout(bottom);
    row->addLayout(column, 1);

    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setChild(card);
    tap->setOnTap([this] {
        if (params_.onTap) params_.onTap(item_);
    });
    tap_ = tap;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(tap);
    // Has to come last: it writes to labels and detectors that must exist by then, and
    // setVisible(true) on a label not yet under a parent would open it as a window of its own.
    renderTexts();
}

CartItemCell::~CartItemCell() {
    // a focused field reports on its way out; nobody hears it now
    detach();
    // Deleted here and not left to the QWidget base, which destroys children only after item_ and
    // params_ are gone. The selector's callback captures this and reads both, so a late report
    // would touch dead members.
    delete selector_;
    selector_ = nullptr;
}

// Keeps the widgets and swaps only the data, so the callbacks, which read item_ through this,
// follow without being replaced on the page's side.
void CartItemCell::setItem(SkuItem item) {
    item_ = std::move(item);
    renderTexts();
    // The callback and allowZero are given again along with the quantity: this is a fresh
    // parameter set, and a member left out would fall back to its default.
    selector_->rebuild({.quantity = item_.quantity,
                        .onChanged =
                            [this](core_module::QuantityElement q) {
                                if (params_.onQuantityChanged) params_.onQuantityChanged(item_, q, image_);
                            },
                        .allowZero = true});
}

void CartItemCell::renderTexts() {
    const erp_module::ErpTexts s;
    name_->setText(QString::fromStdString(item_.goodsName));
    attributes_->setText(QString::fromStdString(item_.attributeValue));
    // A line without a specification hides the label, so the layout leaves no blank row between
    // name and warehouse.
    attributes_->setVisible(!item_.attributeValue.empty());
    warehouse_->setText(s.warehouse_t() + QStringLiteral(":") + QString::fromStdString(item_.warehouse));
    price_->setText(priceText(item_));
    tap_->setAccessibleName(QString::fromStdString(item_.goodsName));
    // The goods' name is added to the word for delete, so a screen reader can tell the trash
    // buttons of several lines apart.
    delete_->setAccessibleName(s.delete_() + QLatin1Char(' ') + QString::fromStdString(item_.shownName()));
}

CartListPage::CartListPage(CartListRouteArgs args, QWidget* parent)
    : QWidget(parent), args_(std::move(args)), bloc_(std::make_unique<CartListBloc>()) {
    setObjectName(QStringLiteral("CartListPage"));
    const erp_module::ErpTexts s;
    auto* column = core_module::appBarColumn(this, {.title = s.selected_items()});
    auto* bodyHolder = new QWidget;
    body_ = new QStackedLayout(bodyHolder);
    auto* emptyBox = new QWidget;
    auto* emptyLayout = new QVBoxLayout(emptyBox);
    empty_ = new core_module::ListEmptyView({});
    emptyLayout->addWidget(empty_, 0, Qt::AlignCenter);
    // The order of adding matters: the empty view becomes index 0 and the scrolled list index 1,
    // the numbers used by render and showsEmpty.
    body_->addWidget(emptyBox);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    lines_ = new QVBoxLayout(content);
    lines_->setContentsMargins(12, 12, 12, 12);
    lines_->setSpacing(8);
    scroll->setWidget(content);
    body_->addWidget(scroll);
    column->addWidget(bodyHolder, 1);
    // Stays empty until the first state arrives, as render creates the bottom view; bottomView()
    // is null before that.
    bottom_ = new QVBoxLayout;
    bottom_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(bottom_);

    // Listening starts before the initial event is added, so the state it leads to is not missed.
    // The cells are brought up to date before the lines are announced to others.
    states_ = bloc_->stream().listen([this](const CartListState& state) {
        render(state);
        handOver(state.items);
    });
    bloc_->add(CartListInitialEvent{args_.items});
}

CartListPage::~CartListPage() {
    // Cancelled before the bloc closes, so no state can reach render while the page is being taken
    // apart. The cells go later, with the QWidget base, and detach themselves first, so they do
    // not call back into the page.
    states_.cancel();
    bloc_->close();
}

// Cells are held as QPointers, so one that was destroyed elsewhere reads as null and is left out.
std::vector<CartItemCell*> CartListPage::cells() const {
    std::vector<CartItemCell*> shown;
    for (const auto& cell : cells_)
        if (cell) shown.push_back(cell);
    return shown;
}

GoodsOrderBottomView* CartListPage::bottomView() const {
    return bottomView_;
}

bool CartListPage::showsEmpty() const {
    return body_->currentIndex() == 0;
}

void CartListPage::render(const CartListState& state) {
    // In-place updates need one living cell per line. With three cells, a quantity edit gives
    // three lines and reuses them; a deletion gives two and rebuilds, as the places held in the
    // old callbacks would no longer match.
    const bool samePlaces =
        !cells_.empty() && cells_.size() == state.items.size() &&
        std::all_of(cells_.begin(), cells_.end(), [](const auto& cell) { return !cell.isNull(); });
    if (samePlaces) {
        // edits in place keep the field being typed in
        for (std::size_t index = 0; index < state.items.size(); ++index)
            cells_[index]->setItem(state.items[index]);
    } else {
        for (const auto& cell : cells_)
            if (cell) {
                cell->detach();  // its field reports once more as it loses the focus
                cell->hide();
                cell->deleteLater();  // it may be the sender of the change that brought us here
            }
        // takeAt hands over the layout item, not the widget, so deleting it leaves the cells to
        // their deleteLater. The trailing stretch is removed here too; otherwise one more would
        // pile up with each rebuild.
        cells_.clear();
        while (auto* item = lines_->takeAt(0)) delete item;
        for (std::size_t index = 0; index < state.items.size(); ++index) {
            // The callbacks ignore the reported item and use the place, so two identical lines are
            // still edited apart.
            auto* cell = new CartItemCell(
                state.items[index],
                {.onDelete = [this, index](const SkuItem&) { deleteLine(index); },
                 .onQuantityChanged = [this, index](const SkuItem&, core_module::QuantityElement q,
                                                    QWidget*) { changeQuantity(index, q); },
                 .onTap = [this, index](const SkuItem&) { rework(index); }});
            cells_.emplace_back(cell);
            lines_->addWidget(cell);
        }
        // Takes the spare height below the last cell, so a short list stays at the top.
        lines_->addStretch(1);
    }
    body_->setCurrentIndex(state.items.empty() ? 0 : 1);

    // The bottom view is replaced with each state. It may be the widget whose signal is being
    // handled, so it is deleted later; hiding it at once keeps the old and new ones from sharing
    // the row.
    if (bottomView_) {
        bottomView_->hide();
        bottomView_->deleteLater();
    }
    bottomView_ = new GoodsOrderBottomView({.totalPrice = state.totalPrice,
                                            .spuItemLength = state.itemCount,
                                            .skuItemLength = state.totalQuantity,
                                            .onConfirm = [this] { confirm(); },
                                            .showCart = false,
                                            .currencySymbol = cartListSymbol(args_.foreignCurrencySymbol)});
    bottom_->addWidget(bottomView_);
}

// The first state only sets shown_; later ones fire. Opened with two lines, the page announces
// nothing, then a quantity change sends both lines, the edited one included.
void CartListPage::handOver(const std::vector<SkuItem>& lines) {
    // what is typed here is kept when the user goes back for another goods
    if (!std::exchange(shown_, true)) return;
    core_module::EventHub::fire(SalesOrdersCartListConfirmSuccessEvent{lines});
}

void CartListPage::deleteLine(std::size_t index) {
    bloc_->add(CartListRemoveIndexItem{index});
}

// The new quantity returns as a state, and render passes it to the same cell through setItem.
void CartListPage::changeQuantity(std::size_t index, core_module::QuantityElement quantity) {
    bloc_->add(CartListUpdateSkuQuantity{index, quantity});
}

void CartListPage::rework(std::size_t index) {
    const auto& items = bloc_->state().items;
    // The tap carries a place fixed when the cell was built, so it is checked against the state of
    // now before the line is read.
    if (index >= items.size()) return;
    const SkuItem& line = items[index];
    // The specification page may confirm after this page is gone; the QPointer is then null and
    // the answer is dropped.
    QPointer<CartListPage> self(this);
    GoodsSpecificationParameter parameter{
        .warehouseId = line.warehouseId,
        .warehouseName = line.warehouse,
        .goodsId = line.goodsId,
        .skuItem = line,
        .exchangeRate = "1",
        .currencySymbol = args_.foreignCurrencySymbol
                              ? std::optional(args_.foreignCurrencySymbol->toStdString())
                              : std::nullopt,
        .priceGradeId = args_.priceGradeId,
        .showWarehouse = true,
        .unitSelectable = true,
        .onConfirm = [self, index](const std::vector<SkuItem>& lines, QPointer<QWidget>) {
            // only the first returned line replaces the one reworked
            if (!self || lines.empty()) return;
            self->bloc_->add(CartListUpdateIndexSkuItem{index, lines.front()});
        }};
    GoodsSpecificationPage::show(std::move(parameter), true);
}

void CartListPage::confirm() {
    // a quantity typed as no number stays until it is mended
    if (GoodsQuantitySelector::tellsRefusalIn(this)) return;
    // One copy serves both the event and the route's result, so listeners and the awaiting pusher
    // get the same lines. The event goes out before the page is closed.
    const std::vector<SkuItem> lines = bloc_->cart().skuList();
    core_module::EventHub::fire(SalesOrdersCartListConfirmSuccessEvent{lines});
    core_module::RouteHost::pop(this, QVariant::fromValue(lines));
}

}  // namespace erp_module
