/*
 * Shows one transfer order and lets the user ship or receive it. The bloc owns the changing state:
 * taps and the results of pickers become bloc events, and each state it emits comes back through
 * render. Render replaces the carrier panel only when the carrier changes, updates the product
 * cards in place and swaps the confirm button when loading starts or ends. Cards are tied to their
 * lines by index into state.items, and they are created once, so the items must keep their number
 * and order. The pickers are coroutines that check the page still exists before they send their
 * event.
 */
#include "erp_module/src/stock_transfer/screen/transfer_stock_ship_page.h"

#include "config_module/src/config.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/money_formatter.h"
#include "core_module/src/design/page_bg_view.h"
#include "core_module/src/design/r.h"
#include "core_module/src/helper/image_utils.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/app_bar/app_bar_column.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/common/transparent_scroll.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "core_module/src/ui/widget/labels.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/carrier_batch/screen/carrier_information_panel.h"
#include "erp_module/src/carrier_batch/widget/batch_selector_bottom_sheet.h"
#include "erp_module/src/carrier_batch/widget/carrier_selector_bottom_sheet.h"
#include "erp_module/src/goods_picking/widget/goods_quantity_selector.h"
#include "erp_module/src/stock_transfer/bloc/transfer_stock_ship_bloc.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_detail_parts.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_editor_routes.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_qty_detail_page.h"
#include "erp_module/src/ui/erp_divider.h"
#include "erp_module/src/ui/transfer_stock_detail_summary_row.h"
#include "service_module/src/user/user_open_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QStringList>
#include <QVBoxLayout>

namespace erp_module {

namespace {

// The examine values the page acts on: with 1 confirm sends the ship event, with 2 the received
// event.
constexpr int64_t kTransferShipPageApproved = 1;
constexpr int64_t kTransferShipPageInTransit = 2;

// Without a registered user service the prices stay hidden.
bool transferShipHasPrice() {
    const auto users = core_module::DI::tryGet<service_module::UserOpenService>();
    return users && users->permission().has(QStringLiteral("transfer_price"));
}

// A line without goods data counts as tracking neither serials nor batches: its quantity can be
// edited and it gets no buttons for them.
bool transferShipSerials(const OrderGoodsInfoEntity& line) {
    return line.goodsData && line.goodsData->serialGoodStatus;
}

bool transferShipBatches(const OrderGoodsInfoEntity& line) {
    return line.goodsData && line.goodsData->batch;
}

// Looks up what the user has set for a line, by the line's id. Null means no entry, which callers
// treat differently from an entry that holds an empty list. The pointer leads into the map, so it
// must not outlive the state it came from.
template <class T>
const T* transferShipEntryOf(const std::map<TransferShipLineKey, T>& map, const OrderGoodsInfoEntity& line) {
    const auto found = map.find(line.id);
    return found == map.end() ? nullptr : &found->second;
}

// The serials come first: a line with an entry there has as many units as serials, whatever
// itemQuantity says. Three serials beside a quantity of 5 give 3, and an empty serial list gives 0
// without looking further. A line with neither entry gives 0.
core_module::QuantityElement transferShipQuantity(const TransferStockShipState& state,
                                                  const OrderGoodsInfoEntity& line) {
    if (const auto* serials = transferShipEntryOf(state.itemSerials, line))
        return core_module::QuantityElement::from(static_cast<int64_t>(serials->size()));
    if (const auto* quantity = transferShipEntryOf(state.itemQuantity, line)) return *quantity;
    return core_module::QuantityElement::from(0);
}

// The caller passes the label in and keeps its pointer, which is how update can later change the
// count on the button. The stretch on each side centres icon and text.
QWidget* transferShipButton(const QString& icon, core_module::TextView* label, std::function<void()> onTap) {
    auto* content = new QWidget;
    auto* row = core_module::rowLayout(content, {}, 6);
    row->addStretch(1);
    row->addWidget(new core_module::AssetImage(icon, {18, 18}));
    row->addWidget(label);
    row->addStretch(1);
    return new core_module::TWOutlineButton(content, {.onTap = std::move(onTap), .height = 36});
}

}  // namespace

// markAsCompleted is tested first and wins over any examine value. After that only 1 means
// shipping; 2, another value or no value at all gives the receiving texts. The last member is
// isShipping, which picks the quantity label, the extra shipped row and the warehouse whose
// batches are offered.
TransferShipMode transferShipMode(std::optional<int64_t> examine, bool markAsCompleted) {
    const erp_module::ErpTexts s;
    if (markAsCompleted) return {s.ship_transfer(), s.confirm_and_complete(), true};
    if (examine == kTransferShipPageApproved) return {s.ship_transfer(), s.confirm_shipment(), true};
    return {s.receive(), s.confirm_receipt(), false};
}

namespace detail {

TransferShipProductCard::TransferShipProductCard(const OrderGoodsInfoEntity& line, bool isShipping,
                                                 bool showPrice, Actions actions, QWidget* parent)
    : QWidget(parent), line_(line), actions_(std::move(actions)) {
    // The constructor lays out the fixed parts and leaves the stock labels empty and the quantity
    // at 0. The card shows real values only after update, which the page calls for all cards in
    // its first render.
    const erp_module::ErpTexts s;
    const auto& style = core_module::R::style();
    const auto& colors = core_module::R::color();
    setObjectName(QStringLiteral("TransferShipProductCard"));
    const auto grey = style.bodySmall.withColor(colors.text2);
    const auto plain = style.bodySmall.withColor(colors.text1);

    auto* body = new QWidget;
    auto* column = core_module::columnLayout(body, {}, 8);
    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    top->addWidget(transferDetailGoodsImage(line), 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    transferDetailAddGoodsTexts(texts, line);
    source_ = transferDetailLabel(QString(), grey);
    destination_ = transferDetailLabel(QString(), grey);
    texts->addWidget(source_);
    texts->addWidget(destination_);
    const QString requested = transferDetailRequestedText(line);
    texts->addLayout(transferDetailRow(transferDetailLabel(s.requested_quantity(), plain),
                                       transferDetailLabel(requested, plain.bold())));
    if (showPrice)
        texts->addLayout(transferDetailRow(
            transferDetailLabel(s.expenses(), plain),
            transferDetailLabel(
                core_module::MoneyFormatter::format(QString::fromStdString(line.cost.value_or("0"))),
                plain)));
    top->addLayout(texts, 1);
    column->addLayout(top);

    // Decides two things below: whether the shipped quantity opens a detail, and whether there is
    // a row of batch and serial buttons.
    const bool tracked = transferShipBatches(line) || transferShipSerials(line);
    // On receipt the card also shows what was sent, so the user can compare it with the received
    // quantity entered underneath. A line with no shipped quantity reads 0.
    if (!isShipping) {
        column->addWidget(erpDivider());
        const QString shipped =
            s.shipped_quantity() + QStringLiteral(": ") +
            (line.outWarehouseNums ? line.outWarehouseNums->toString() : QStringLiteral("0"));
        // Only a line with batches or serials gets the arrow and the tap; other lines show the
        // same text as a plain label.
        if (tracked) {
            auto* box = new QWidget;
            auto* row = new QHBoxLayout(box);
            row->setContentsMargins(0, 0, 0, 0);
            row->addWidget(transferDetailLabel(shipped, plain), 1);
            row->addWidget(new core_module::AssetImage(QStringLiteral("images/arrow_right.svg"), {18, 18}));
            auto* tap = new zu_devora_zar::SingleGestureDetector;
            tap->setObjectName(QStringLiteral("transferShipShippedTap"));
            tap->setAccessibleName(s.shipped_quantity());
            tap->setChild(box);
            tap->setOnTap([this] {
                if (actions_.onQtyTap) actions_.onQtyTap();
            });
            shippedTap_ = tap;
            column->addWidget(tap);
        } else {
            column->addWidget(transferDetailLabel(shipped, plain));
        }
    }
    column->addWidget(erpDivider());
    // Disabled for a line with serials, because its quantity is the number of serials. A typed
    // number would have no effect there: transferShipQuantity prefers the serial list.
    selector_ = new GoodsQuantitySelector({.quantity = core_module::QuantityElement::from(0),
                                           .onChanged =
                                               [this](core_module::QuantityElement quantity) {
                                                   if (actions_.onQtyChanged) actions_.onQtyChanged(quantity);
                                               },
                                           .allowZero = true,
                                           .enable = !transferShipSerials(line)});
    selector_->setAccessibleName(isShipping ? s.shipped_quantity() : s.received_quantity());
    column->addLayout(transferDetailRow(
        transferDetailLabel(isShipping ? s.shipped_quantity() : s.received_quantity(), plain), selector_));
    if (tracked) {
        // A line that tracks both gets both buttons, sharing the width equally; a line with one
        // gets it at full width.
        auto* buttons = new QHBoxLayout;
        buttons->setSpacing(8);
        if (transferShipBatches(line)) {
            // batchText_ and serialText_ are set only when their button exists, and update and the
            // label getters test them for that reason.
            batchText_ = transferDetailLabel(s.batch(), plain);
            batchButton_ = transferShipButton(QStringLiteral("images/ic_item_batch.svg"), batchText_, [this] {
                if (actions_.onBatchTap) actions_.onBatchTap();
            });
            buttons->addWidget(batchButton_, 1);
        }
        if (transferShipSerials(line)) {
            serialText_ = transferDetailLabel(s.sn(), plain);
            serialButton_ = transferShipButton(QStringLiteral("images/ic_item_sn.svg"), serialText_, [this] {
                if (actions_.onSerialTap) actions_.onSerialTap();
            });
            buttons->addWidget(serialButton_, 1);
        }
        column->addLayout(buttons);
    }
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(transferDetailCard(body, colors.formGray));
}

// Changes texts and the selector in place and creates no widgets, so the card keeps its position
// in the list while the user works on it.
void TransferShipProductCard::update(const TransferStockShipState& state) {
    const erp_module::ErpTexts s;
    source_->setText(s.source_warehouse_stock() + QStringLiteral(": ") +
                     transferDetailStockText(state.sourceGoodsStock, line_));
    destination_->setText(s.destination_warehouse_stock() + QStringLiteral(": ") +
                          transferDetailStockText(state.destinationGoodsStock, line_));
    // rebuild takes a complete set of parameters, so the callback and both flags are given again
    // with the quantity. Leaving one out would put it back to its default. Keep them equal to the
    // ones in the constructor.
    selector_->rebuild({.quantity = transferShipQuantity(state, line_),
                        .onChanged =
                            [this](core_module::QuantityElement quantity) {
                                if (actions_.onQtyChanged) actions_.onQtyChanged(quantity);
                            },
                        .allowZero = true,
                        .enable = !transferShipSerials(line_)});
    // The state holds one batch for a line, so the mark is either 1 or nothing.
    if (batchText_)
        batchText_->setText(
            s.batch() + (transferShipEntryOf(state.itemBatch, line_) ? QStringLiteral(" (1)") : QString()));
    if (serialText_) {
        const auto* serials = transferShipEntryOf(state.itemSerials, line_);
        // Two serials add (2) to the label. An entry with an empty list adds nothing, just like no
        // entry.
        serialText_->setText(s.sn() +
                             (serials && !serials->empty()
                                  ? QStringLiteral(" (%1)").arg(static_cast<qulonglong>(serials->size()))
                                  : QString()));
    }
}

QString TransferShipProductCard::batchLabel() const {
    return batchText_ ? batchText_->text() : QString();
}
QString TransferShipProductCard::serialLabel() const {
    return serialText_ ? serialText_->text() : QString();
}
QString TransferShipProductCard::sourceStockText() const {
    return source_->text();
}
QString TransferShipProductCard::destinationStockText() const {
    return destination_->text();
}

}  // namespace detail

namespace {

// The page's own copy: written and read back as the detail's JSON; a copy in memory when a line
// cannot be written (the round trip would lose the order).
TransferStockOrderDetailEntity transferShipOwnCopy(const TransferStockOrderDetailEntity& data) {
    try {
        return data.copy();
    } catch (const std::exception&) {
        return data;
    }
}

}  // namespace

TransferStockShipPage::TransferStockShipPage(const TransferStockOrderDetailEntity& data, bool markAsCompleted,
                                             QWidget* parent)
    : QWidget(parent),
      data_(transferShipOwnCopy(data)),
      markAsCompleted_(markAsCompleted),
      mode_(transferShipMode(data_.form ? data_.form->examine : std::nullopt, markAsCompleted)),
      bloc_(std::make_unique<TransferStockShipBloc>(data_)) {
    // Members are initialised in the order the class declares them, not the order of the list
    // above. mode_ and bloc_ read data_, so data_ has to be declared before both.
    setObjectName(QStringLiteral("TransferStockShipPage"));
    const auto& form = data_.form;
    auto* page = new QWidget;
    auto* outerColumn = core_module::appBarColumn(page, {.title = mode_.title});

    auto* content = new QWidget;
    column_ = new QVBoxLayout(content);
    column_->setContentsMargins(16, 8, 16, 16);
    column_->setSpacing(8);
    // An order without lines is shown as an empty list: the header and totals still appear, with
    // no cards.
    const auto lines = data_.info.value_or(List<OrderGoodsInfoEntity>{});
    column_->addWidget(new TransferStockDetailHeaderMeta(form, lines));
    column_->addWidget(new TransferStockDetailWarehouseCard(form ? form->outWarehouseName : std::nullopt,
                                                            form ? form->inWarehouseName : std::nullopt));
    // Built from the first state and not rebuilt for later ones. Their changes reach the products
    // only through the update of each card.
    products_ = buildProductsPanel(bloc_->state());
    column_->addWidget(products_);
    const auto note = form ? form->data : std::nullopt;
    const auto files = form ? form->file : std::nullopt;
    // The panel itself decides whether there is a note or file worth showing; if not, the page
    // leaves no gap for it.
    if (TransferStockDetailNotesPanel::shows(note, files))
        column_->addWidget(new TransferStockDetailNotesPanel(note, files.value_or(List<FileEntity>{})));
    column_->addStretch(1);
    auto* scroll = core_module::transparentScroll(QStringLiteral("transferShipScroll"), content);
    outerColumn->addWidget(scroll, 1);

    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("transferShipConfirmBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    // The id selector limits the white to the bar; a rule without it would also apply to the
    // widgets inside.
    bar->setStyleSheet(QStringLiteral("#transferShipConfirmBar { background: white; }"));
    confirmRow_ = new QVBoxLayout(bar);
    confirmRow_->setContentsMargins(16, 8, 16, 8);
    outerColumn->addWidget(bar);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new core_module::PageBgView(page));

    // Draws the current state at once instead of waiting for a change. It needs column_, cards_
    // and confirmRow_, so it comes after the layout is complete.
    render(bloc_->state());
    // The callback holds a plain this, which is valid only because the destructor cancels the
    // subscription.
    states_ = bloc_->stream().listen([this](const TransferStockShipState& state) { render(state); });
}

TransferStockShipPage::~TransferStockShipPage() {
    // Cancelled before the bloc is closed, so that no state sent while closing reaches render on a
    // page that is being destroyed.
    states_.cancel();
    bloc_->close();
}

QWidget* TransferStockShipPage::buildProductsPanel(const TransferStockShipState& state) {
    const erp_module::ErpTexts s;
    // The permission is read once, here, and applies to both the cards and the expenses row.
    const bool showPrice = transferShipHasPrice();
    auto* body = new QWidget;
    auto* column = transferDetailItemsColumn(body);
    QPointer<TransferStockShipPage> self(this);
    // The callbacks keep the index, not the line, and look the line up in the bloc's state at the
    // time of the tap. They therefore work on current data, as long as the order of items does not
    // change.
    for (int index = 0; index < static_cast<int>(state.items.size()); ++index) {
        auto* card =
            new detail::TransferShipProductCard(state.items[index], mode_.isShipping, showPrice,
                                                {.onQtyChanged =
                                                     [self, index](core_module::QuantityElement quantity) {
                                                         if (!self) return;
                                                         self->bloc_->add(TransferStockShipModifyQty{
                                                             self->bloc_->state().items.at(index), quantity});
                                                     },
                                                 .onBatchTap =
                                                     [self, index] {
                                                         if (self) (void)self->chooseBatch(index);
                                                     },
                                                 .onSerialTap =
                                                     [self, index] {
                                                         if (self) (void)self->editSerials(index);
                                                     },
                                                 .onQtyTap =
                                                     [self, index] {
                                                         if (self) self->openQuantityDetail(index);
                                                     }});
        cards_.push_back(card);
        column->addWidget(card);
    }
    // Adds up the requested quantities, not the ones entered on the cards, so the total does not
    // move while the user edits. Lines asking for 2 and 3 give 5.
    auto requested = core_module::QuantityElement::from(0);
    for (const auto& line : state.items) requested = requested + line.nums;
    // Counts lines, not units.
    column->addWidget(new TransferStockDetailSummaryRow(
        {.label = s.total_item(), .value = QString::number(static_cast<qulonglong>(state.items.size()))}));
    column->addWidget(
        new TransferStockDetailSummaryRow({.label = s.total_quantity(), .value = requested.toString()}));
    if (showPrice) {
        // The amount and the tap have different sources: the amount is the form's cost, shown as 0
        // when missing, while the row opens the list only if the order has cost lines.
        const bool hasLines = data_.cost && !data_.cost->empty();
        const auto cost = data_.form ? data_.form->cost : std::nullopt;
        column->addWidget(new TransferStockDetailSummaryRow(
            {.label = s.expenses(),
             .value = core_module::MoneyFormatter::format(QString::fromStdString(cost.value_or("0"))),
             .emphasised = true,
             .tappable = hasLines,
             .onTap = [self] {
                 if (self) self->openExpenses();
             }}));
    }
    auto* panel = transferDetailCard(body);
    panel->setObjectName(QStringLiteral("transferShipProducts"));
    return panel;
}

// The single way from a state to the screen. Each part decides by itself how much it has to
// redraw.
void TransferStockShipPage::render(const TransferStockShipState& state) {
    renderCarrier(state);
    for (auto* card : cards_) card->update(state);
    renderConfirm(state.isLoading);
    // Kept last, so showsState answers true for a state only after all its parts are drawn.
    shownState_ = std::make_unique<TransferStockShipState>(state);
}

bool TransferStockShipPage::showsState(const TransferStockShipState& state) const {
    return shownState_ && *shownState_ == state;
}

void TransferStockShipPage::renderCarrier(const TransferStockShipState& state) {
    // No carrier gives an empty id, while a carrier without an id gives 0, so the two are not
    // confused.
    const auto id = state.carrier ? std::optional<int64_t>(state.carrier->id.value_or(0)) : std::nullopt;
    // Typing a quantity also emits a state, and this check keeps the carrier panel from being
    // rebuilt each time. The first call gets past it because carrier_ is still null. A carrier
    // with the same id keeps its panel.
    if (carrier_ && carrierShown_ == state.carrier.has_value() && shownCarrier_ == id) return;
    carrierShown_ = state.carrier.has_value();
    shownCarrier_ = id;
    QPointer<TransferStockShipPage> self(this);
    auto* panel = new CarrierInformationPanel({.carrier = state.carrier,
                                               .onTap =
                                                   [self] {
                                                       if (self) (void)self->chooseCarrier();
                                                   },
                                               .onDelete =
                                                   [self] {
                                                       if (self) self->deleteCarrier();
                                                   }});
    if (carrier_) {
        // replaceWidget returns the old layout item, which the caller owns, so it is deleted here.
        // The old panel is not deleted by that call and is handled separately below.
        delete column_->replaceWidget(carrier_, panel);
        carrier_->hide();
        // Deleted later, not at once: this render may have been started by a tap on that very
        // panel, whose handler would still be running.
        carrier_->deleteLater();
    } else {
        // Positions 0 and 1 hold the header and the warehouse card, so the carrier lands right
        // above the products. A widget added to the column before them would shift this.
        column_->insertWidget(2, panel);
    }
    carrier_ = panel;
}

void TransferStockShipPage::renderConfirm(bool loading) {
    // Loading seldom changes, while states arrive with each edit; without this the button would be
    // replaced under the user's finger.
    if (shownLoading_ == loading) return;
    shownLoading_ = loading;
    if (confirm_) {
        // Hidden at once, so it takes no room beside its successor, and deleted later because its
        // own tap may have led here.
        confirm_->hide();
        confirm_->deleteLater();
    }
    const auto& style = core_module::R::style();
    auto* text = new core_module::TextView(mode_.confirmText, style.bodyMedium.bold().withColor(Qt::white));
    text->setAlignment(Qt::AlignCenter);
    QPointer<TransferStockShipPage> self(this);
    // while a shipment or receipt runs the button takes no tap: a second one would send it again
    core_module::TWElevatedButton::Params params{.height = 46};
    if (loading) {
        params.color = core_module::R::color().disableText;
    } else {
        params.onTap = [self] {
            if (self) self->confirm();
        };
    }
    confirm_ = new core_module::TWElevatedButton(text, params);
    confirm_->setObjectName(QStringLiteral("transferShipConfirm"));
    confirmRow_->addWidget(confirm_);
}

// The event follows the order's examine value, not mode_. With 1 it ships, and markAsCompleted_
// asks for the receipt to follow in the same step. With 2 it receives. With another value, or with
// no form, the tap sends nothing.
void TransferStockShipPage::confirm() {
    const auto examine = data_.form ? data_.form->examine : std::nullopt;
    if (examine == kTransferShipPageApproved)
        bloc_->add(
            TransferStockShipShip{.ignoreZeroQuantityGoods = false, .continueReceived = markAsCompleted_});
    else if (examine == kTransferShipPageInTransit)
        bloc_->add(TransferStockShipReceived{.ignoreZeroQuantityGoods = false});
}

QCoro::Task<> TransferStockShipPage::chooseCarrier() {
    QPointer<TransferStockShipPage> self(this);
    auto choosing = CarrierSelectorBottomSheet::show();
    const auto chosen = co_await std::move(choosing);
    // Closing the sheet without a choice keeps the present carrier. Removing it goes through
    // deleteCarrier.
    if (!self || !chosen) co_return;
    self->bloc_->add(TransferStockShipModifyCarrier{chosen});
}

void TransferStockShipPage::deleteCarrier() {
    // An event with no carrier filled in clears the choice, and the next render then shows the
    // panel without one.
    bloc_->add(TransferStockShipModifyCarrier{});
}

QCoro::Task<> TransferStockShipPage::chooseBatch(int index) {
    QPointer<TransferStockShipPage> self(this);
    // A reference into the bloc, good only until the co_await, since the state can be replaced
    // while the sheet is open.
    const auto& state = bloc_->state();
    if (index < 0 || index >= static_cast<int>(state.items.size())) co_return;
    // Copied, because the line is still needed after the wait, when the state may be a different
    // one.
    const auto line = state.items[index];
    const auto chosen = state.itemBatch.find(line.id);
    const auto examine = data_.form ? data_.form->examine : std::nullopt;
    BatchSelectorBottomSheet::Params params;
    // Ids the line does not have are passed as 0.
    params.goodSpecificsInfoId = line.goodSpecificsInfoId.isSet() ? *line.goodSpecificsInfoId : 0;
    params.goodsId = line.goodsId.value_or(0);
    // Goods are shipped out of the source warehouse and received into the destination one, so the
    // batches offered come from that side.
    params.warehouseId = (mode_.isShipping ? line.outWarehouseId : line.inWarehouseId).value_or(0);
    // Opens the sheet with the batch picked earlier for this line, if there is one.
    if (chosen != state.itemBatch.end()) params.selectedBatch = chosen->second;
    // Adding a batch is offered only while the order is at 2, the state in which confirm receives.
    params.showAdd = examine == kTransferShipPageInTransit;
    params.validityStatus = line.goodsData && line.goodsData->validityStatus.value_or(false);
    params.expirationDate = line.goodsData ? line.goodsData->expirationDate.value_or(-1) : -1;
    auto choosing = BatchSelectorBottomSheet::show(std::move(params));
    const auto batch = co_await std::move(choosing);
    // A closed sheet leaves the earlier batch in place.
    if (!self || !batch) co_return;
    self->bloc_->add(TransferStockShipModifyBatch{line, *batch});
}

QCoro::Task<> TransferStockShipPage::editSerials(int index) {
    QPointer<TransferStockShipPage> self(this);
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    const auto& state = bloc_->state();
    if (!navigator || index < 0 || index >= static_cast<int>(state.items.size())) co_return;
    // Copied for the same reason as in chooseBatch: the edit page can stay open across several
    // states.
    const auto line = state.items[index];
    TransferStockSerialEditRouteArgs args;
    args.item = line.toSkuItem(false);
    args.warehouseName = QString::fromStdString(data_.form ? data_.form->outWarehouseName.value_or("") : "");
    // The edit page starts from the serials already entered; without an entry it starts empty.
    if (const auto* serials = transferShipEntryOf(state.itemSerials, line))
        for (const auto& serial : *serials) args.serials << QString::fromStdString(serial);
    auto route = transferStockSerialEditRoute(std::move(args));
    auto editing = navigator->push(std::move(route));
    const auto result = co_await std::move(editing);
    // Going back gives no result and changes nothing. Confirming an empty list does pass this
    // check, which is how a user takes all serials off a line.
    if (!self || !result || !result->canConvert<QStringList>()) co_return;
    std::vector<std::string> serials;
    // The bloc stores the serials as std::string. Both conversions go through UTF-8, so the text
    // comes back unchanged.
    for (const auto& serial : result->toStringList()) serials.push_back(serial.toStdString());
    self->bloc_->add(TransferStockShipModifySerials{line, std::move(serials)});
}

void TransferStockShipPage::openQuantityDetail(int index) {
    const auto& items = bloc_->state().items;
    // Checked here because the index was fixed when the card was built, while the items are read
    // now.
    if (index < 0 || index >= static_cast<int>(items.size())) return;
    (void)TransferStockQtyDetailPage::show(TransferStockQtyDetailPage::paramsOf(items[index]));
}

void TransferStockShipPage::openExpenses() {
    // The expenses row takes a tap only when there are cost lines; the empty list covers a call
    // without them.
    openTransferExpenseList(data_.cost.value_or(List<TransferStockOrderDetailCost>{}),
                            config_module::Config::symbol().currencySymbol);
}

}  // namespace erp_module
