/*
 * Shows the chosen lines as cards to edit, remove or change in quantity, and returns the resulting
 * list on confirm. The cards keep no working copy: their controls add events to the bloc, and
 * render() answers each new state by replacing all the cards and refreshing the bar's totals. A
 * card addresses its line by index, so it belongs to the state it was built from. Editing waits
 * for one of two sheets, chosen by whether the page was given an other-stock document type, and
 * puts the first returned line in the old one's place.
 */
#include "erp_module/src/stock_transfer/screen/transfer_stock_selected_products_page.h"

#include "core_module/src/design/box_style.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/app_bar/app_bar_column.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/common/text_view.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/goods_picking/widget/transfer_stock_goods_bottom_bar.h"
#include "erp_module/src/other_stock/screen/other_stock_edit_item_sheet.h"
#include "erp_module/src/stock_transfer/bloc/transfer_stock_selected_products_bloc.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_editor_routes.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_specification_page.h"
#include "erp_module/src/ui/erp_goods_picture.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariant>

#include <utility>

namespace erp_module {

namespace {

constexpr int kSelectedProductImage = 74;
constexpr int kSelectedQtyButton = 26;
// The least a finger or pointer needs: the stepper's 26 px squares and the 20 px delete icon are
// drawn inside targets of this size.
constexpr int kSelectedQtyTarget = 40;

// The goods and, for one of several SKUs, its specification: the card's controls are told apart by it.
QString transferSelectedLineName(const SkuItem& line) {
    // Becomes the accessible name of the card and part of those of its buttons. Goods "Shirt" with
    // the value "Red" give "Shirt Red"; without a value not even the space is added.
    QString name = QString::fromStdString(line.goodsName);
    if (!line.attributeValue.empty()) name += QLatin1Char(' ') + QString::fromStdString(line.attributeValue);
    return name;
}

}  // namespace

// Works for one fixed quantity: the value each button reports is computed here, once. At 5 the
// minus button carries 4 and the plus button 6, and pressing one does not change the shown text. A
// new quantity therefore needs a new stepper, which the page provides by rebuilding its cards.
TransferStockSelectedQtyStepper::TransferStockSelectedQtyStepper(
    core_module::QuantityElement quantity, const QString& goodsName,
    std::function<void(core_module::QuantityElement)> onChanged, QWidget* parent)
    : QWidget(parent), quantity_(quantity), onChanged_(std::move(onChanged)) {
    const erp_module::ErpTexts s;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);  // the targets' margins keep the squares 7 px apart
    // At 1 the button is still enabled and reports 0; at 0 it is disabled.
    minus_ = button(QStringLiteral("images/minus.svg"), s.decrease_qty() + QLatin1Char(' ') + goodsName,
                    quantity_ > 0, false, quantity_ - core_module::QuantityElement::from(1));
    row->addWidget(minus_);
    auto* text = new core_module::TextView(quantity_.toString(), core_module::R::style().bodyMedium);
    text->setObjectName(QStringLiteral("transferSelectedQtyText"));
    text->setAlignment(Qt::AlignCenter);
    text->setFixedSize(65, kSelectedQtyButton);
    // Selecting by object name keeps the border on this text alone.
    text->setStyleSheet(
        QStringLiteral("#transferSelectedQtyText { border: 1px solid %1; border-radius: 4px; }")
            .arg(core_module::R::color().dividerGray.name()));
    text_ = text;
    row->addWidget(text);
    // Passed twice below, as enabled and as filled: the plus square has the theme colour until
    // kMaximum is reached, then turns white with a grey edge. The minus square is never filled.
    const bool plusEnabled = quantity_ < kMaximum;
    plus_ = button(QStringLiteral("images/add.svg"), s.increase_qty() + QLatin1Char(' ') + goodsName,
                   plusEnabled, plusEnabled, quantity_ + core_module::QuantityElement::from(1));
    row->addWidget(plus_);
}

QString TransferStockSelectedQtyStepper::shownText() const {
    // The cast holds because the constructor stores nothing but a TextView in text_; changing the
    // widget's type there means changing this line too.
    return static_cast<core_module::TextView*>(text_)->text();
}

// Returns the tap target, not the drawn square. The 26 px square sits centred in a 40 px target,
// which leaves (40 - 26) / 2 = 7 px on each side.
QWidget* TransferStockSelectedQtyStepper::button(const QString& icon, const QString& name, bool enabled,
                                                 bool filled, core_module::QuantityElement reported) {
    const auto& theme = core_module::R::colorThemeExtension().colors->theme;
    const QColor grey = core_module::R::color().text3;
    // Colours the border and, on an unfilled button, the icon as well, so a disabled button is
    // grey in both.
    const QColor edge = enabled ? theme : grey;
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("transferSelectedQtyButton"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(
        QStringLiteral(
            "#transferSelectedQtyButton { background: %1; border: 1px solid %2; border-radius: 4px; }")
            .arg(filled ? theme.name() : QStringLiteral("white"), edge.name()));
    box->setFixedSize(kSelectedQtyButton, kSelectedQtyButton);
    auto* centre = new QHBoxLayout(box);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(new core_module::AssetImage(icon, {16, 16}, filled ? QColor(Qt::white) : edge), 0,
                      Qt::AlignCenter);
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setChild(box);
    tap->layout()->setAlignment(box, Qt::AlignCenter);
    tap->setFixedSize(kSelectedQtyTarget, kSelectedQtyTarget);
    tap->setAccessibleName(name);
    tap->setEnabled(enabled);
    // A disabled target gets no handler at all, so the out-of-range value computed for it is never
    // reported. The value is captured by copy, as it is a parameter of this call.
    if (enabled)
        tap->setOnTap([this, reported] {
            if (onChanged_) onChanged_(reported);
        });
    return tap;
}

// Lays out the goods area and the delete icon in the top row, with the stepper below. The goods
// area has a detector of its own, beside the other controls and not around them, so pressing
// delete or the stepper does not also open the editor. The line is read only during construction;
// later changes arrive as a new card.
TransferStockSelectedProductCard::TransferStockSelectedProductCard(const SkuItem& line,
                                                                   const QString& warehouseName,
                                                                   Actions actions, QWidget* parent)
    : QWidget(parent) {
    core_module::styleWhiteCard(*this, QStringLiteral("TransferStockSelectedProductCard"), 8);
    const erp_module::ErpTexts s;
    const auto& style = core_module::R::style();
    const auto grey = style.bodySmall.withColor(core_module::R::color().text2);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    auto* top = new QHBoxLayout;
    auto* area = new QWidget;
    auto* areaRow = core_module::rowLayout(area, {}, 10);
    areaRow->addWidget(erpGoodsPicture(QString::fromStdString(line.image), kSelectedProductImage), 0,
                       Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto* name = new core_module::TextView(QString::fromStdString(line.goodsName), style.bodyMedium.bold());
    // Longer goods names are limited to two lines, which bounds the card's height.
    name->setMaxLines(2);
    texts->addWidget(name);
    if (!line.attributeValue.empty())
        texts->addWidget(new core_module::TextView(QString::fromStdString(line.attributeValue), grey));
    // Without a name the whole row is left out, so no label stands there with nothing after it.
    if (!warehouseName.isEmpty()) {
        warehouse_ = new core_module::TextView(s.warehouse_t() + QStringLiteral(": ") + warehouseName, grey);
        texts->addWidget(warehouse_);
    }
    texts->addWidget(new core_module::TextView(s.inventory() + QStringLiteral(":") + line.stock.toString() +
                                                   QLatin1Char(' ') + QString::fromStdString(line.unitName),
                                               grey));
    // Keeps the texts at the top when the picture beside them is taller.
    texts->addStretch(1);
    areaRow->addLayout(texts, 1);
    auto* tap = new zu_devora_zar::SingleGestureDetector;
    tap->setChild(area);
    tap->setAccessibleName(transferSelectedLineName(line));
    tap->setOnTap(std::move(actions.edit));
    tap_ = tap;
    top->addWidget(tap, 1);
    auto* remove = new zu_devora_zar::SingleGestureDetector;
    auto* trash = new core_module::AssetImage(QStringLiteral("images/trash.svg"), {20, 20},
                                              core_module::R::color().red);
    remove->setChild(trash);
    // the icon stays in the corner; the target around it is a whole one
    remove->layout()->setAlignment(trash, Qt::AlignTop | Qt::AlignRight);
    remove->setFixedSize(kSelectedQtyTarget, kSelectedQtyTarget);
    remove->setAccessibleName(s.delete_() + QLatin1Char(' ') + transferSelectedLineName(line));
    remove->setOnTap(std::move(actions.remove));
    delete_ = remove;
    top->addWidget(remove, 0, Qt::AlignTop);
    column->addLayout(top);
    stepper_ = new TransferStockSelectedQtyStepper(line.quantity, transferSelectedLineName(line),
                                                   std::move(actions.changeQuantity));
    column->addWidget(stepper_, 0, Qt::AlignRight);
}

TransferStockSelectedProductsPage::TransferStockSelectedProductsPage(
    const TransferStockSelectedProductsRouteArgs& args, QWidget* parent)
    : BasePageState(parent),
      sourceWarehouseFallback_(args.sourceWarehouseFallback),
      warehouseId_(args.warehouseId),
      otherStockDocumentType_(args.otherStockDocumentType),
      bloc_(std::make_unique<TransferStockSelectedProductsBloc>()) {
    setObjectName(QStringLiteral("TransferStockSelectedProductsPage"));
    const erp_module::ErpTexts s;
    auto* column = core_module::appBarColumn(this, {.title = s.selected_items()});
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    list_ = new QVBoxLayout(content);
    list_->setContentsMargins(12, 12, 12, 12);
    list_->setSpacing(8);
    // The stretch stays last, since render() inserts cards at the front by index; it keeps a short
    // list at the top of the page.
    list_->addStretch(1);
    scroll->setWidget(content);
    column->addWidget(scroll, 1);
    bottomBar_ = new TransferStockGoodsBottomBar({.onConfirm = [this] { confirm(); }, .showCart = false});
    column->addWidget(bottomBar_);

    // The subscription is in place before the first event is added, so the state that follows from
    // it cannot be missed. The list and the bottom bar are built earlier because render() uses
    // both.
    states_ =
        bloc_->stream().listen([this](const TransferStockSelectedProductsState& state) { render(state); });
    bloc_->add(TransferStockSelectedProductsInitialize{args.items});
    // Draws the state as it stands now. Should the listener also deliver it, the result is the
    // same, because render() replaces the earlier cards.
    render(bloc_->state());
    initState();
}

// the bloc closes before the base page disposal releases the bag
TransferStockSelectedProductsPage::~TransferStockSelectedProductsPage() {
    // Stops render() from being called on a page that is being destroyed, before the bloc closes.
    states_.cancel();
    bloc_->close();
}

// Skips entries whose card no longer exists, so the result holds no null pointers.
std::vector<TransferStockSelectedProductCard*> TransferStockSelectedProductsPage::cards() const {
    std::vector<TransferStockSelectedProductCard*> shown;
    for (const auto& card : cards_)
        if (card) shown.push_back(card);
    return shown;
}

// The line's own warehouse name wins over the page's fallback. When both are empty the result is
// empty too, and the card then shows no warehouse row.
QString TransferStockSelectedProductsPage::warehouseNameOf(const SkuItem& line) const {
    return line.warehouse.empty() ? sourceWarehouseFallback_ : QString::fromStdString(line.warehouse);
}

void TransferStockSelectedProductsPage::render(const TransferStockSelectedProductsState& state) {
    for (const auto& card : cards_) {
        if (!card) continue;
        // Deletion waits for the event loop, so the old card has to be hidden now or it would show
        // next to its replacement. Until then it also stays in the layout, behind the new cards,
        // which are inserted from position 0.
        card->hide();
        card->deleteLater();  // its button may be the sender of the change
    }
    cards_.clear();
    core_module::QuantityElement total = core_module::QuantityElement::from(0);
    for (std::size_t i = 0; i < state.items.size(); ++i) {
        const SkuItem& line = state.items[i];
        total = total + line.quantity;
        // Captured by value in the three actions below. It matches the line's position until the
        // next state, which replaces this card and its index.
        const int index = int(i);
        auto* card = new TransferStockSelectedProductCard(
            line, warehouseNameOf(line),
            {.edit =
                 [this, index, line] {
                     // The task runs on after its handle is dropped. The line is captured by copy,
                     // because the state it comes from may be replaced while the sheet is open.
                     auto editing = editLine(index, line);
                     (void)editing;
                 },
             .remove = [this, index] { bloc_->add(TransferStockSelectedProductsRemoveAt{index}); },
             .changeQuantity =
                 [this, index](core_module::QuantityElement quantity) {
                     bloc_->add(TransferStockSelectedProductsUpdateQuantity{index, quantity});
                 }});
        list_->insertWidget(index, card);
        cards_.emplace_back(card);
    }
    // The count is the number of lines and the total is the sum of their quantities; an empty list
    // gives 0 and 0.
    bottomBar_->setValues(int64_t(state.items.size()), total);
}

// Takes the line by value, so that the coroutine owns it across the wait, when the card that
// started it may already be deleted.
QCoro::Task<> TransferStockSelectedProductsPage::editLine(int index, SkuItem line) {
    const QPointer<TransferStockSelectedProductsPage> self(this);
    // An id below 1 counts as not set: a line with 0 on a page with warehouse 12 opens the sheet
    // for 12.
    const int64_t warehouseId = line.warehouseId >= 1 ? line.warehouseId : warehouseId_;
    const std::string warehouseName = warehouseNameOf(line).toStdString();
    std::optional<std::vector<SkuItem>> lines;
    if (!otherStockDocumentType_) {
        // The sheet starts with this single line as the chosen one, under its line key, and gets
        // the same line as its seed.
        TransferStockChosenLines chosen;
        chosen.emplace_back(transferStockLineKey(line), line);
        TransferStockSpecificationParams params{
            .chosenLines = std::move(chosen),
            .goodsId = line.goodsId,
            .showExpense = TransferStockSpecificationPage::expenseAllowed(),
            .warehouseId = warehouseId,
            .warehouseName = warehouseName,
            .singleSkuSeed = line};
        auto showing = TransferStockSpecificationPage::show(std::move(params));
        lines = co_await std::move(showing);
    } else {
        // With a document type the other-stock sheet is used; it too yields optional lines, so
        // both branches end in the same handling.
        OtherStockEditSkuSource source{line};
        auto showing =
            OtherStockEditItemSheet::show(source, *otherStockDocumentType_, warehouseId, warehouseName);
        lines = co_await std::move(showing);
    }
    // self is tested first because bloc_ belongs to the page, which may be gone after the wait. A
    // sheet closed without lines, or with an empty list, changes nothing.
    if (!self || !lines || lines->empty()) co_return;
    // Only the first returned line is used, for the position the card had when it was tapped.
    bloc_->add(TransferStockSelectedProductsReplaceAtWithOptional{index, lines->front()});
}

void TransferStockSelectedProductsPage::confirm() {
    // The result travels as a QVariant holding exactly std::vector<SkuItem>. The scan page
    // compares the type before taking it over, so another container type here would be ignored
    // there.
    core_module::RouteHost::pop(this, QVariant::fromValue(bloc_->state().items));
}

}  // namespace erp_module
