/*
 * Draws the stock transfer editor from its bloc's state and turns user input into bloc events.
 * Control runs in a circle: a control adds an event, the bloc emits a state, and render() hands
 * that state to the form, the goods lines, the notes and the button bar. Choices made on another
 * page or sheet mostly run as coroutines that wait for the answer and then check a QPointer,
 * because the editor can be destroyed meanwhile. The free functions hold the list logic apart from
 * the widgets. Picking and scanning goods start only after readyForGoods() finds a number and both
 * warehouses.
 */
#include "erp_module/src/stock_transfer/screen/transfer_stock_create_page.h"

#include "config_module/src/config.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/app_bar/app_bar_column.h"
#include "core_module/src/ui/calendar/show_calendar_view.h"
#include "core_module/src/ui/common/transparent_scroll.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/file_picker/upload/abs_upload_file.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/goods_picking/bloc/goods_warehouse_bloc.h"
#include "erp_module/src/goods_picking/screen/goods_warehouse_page.h"
#include "erp_module/src/stock_transfer/bloc/transfer_stock_create_bloc.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_create_bottom_bar.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_create_form_section.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_create_items_section.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_create_quick_actions.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_editor_routes.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_expenses_bottom_sheet.h"
#include "erp_module/src/ui/erp_notes_files_section.h"
#include "service_module/src/user/user_open_service.h"

#include <QDate>
#include <QFrame>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace erp_module {

namespace {

// Added to the current year for the last day the date picker offers, which is 1 January: opened in
// 2030, it ends at 2130-01-01.
constexpr int kTransferCreateCalendarYears = 100;

// Looked up on each call and not kept, so changed rights count from the next render or tap.
// Without a registered user service the result is a default-constructed permission.
service_module::OpenUserPermission transferCreatePermission() {
    const auto users = core_module::DI::tryGet<service_module::UserOpenService>();
    return users ? users->permission() : service_module::OpenUserPermission{};
}

// Must test the same right as render() does for the goods lines, or the cards and the line editor
// would disagree on whether expenses are shown.
bool transferCreateShowsPrice() {
    return transferCreatePermission().has(QStringLiteral("transfer_price"));
}

// 0 stands both for no warehouse and for a warehouse without an id, so callers can't tell the two
// apart.
int64_t transferCreateWarehouseId(const std::optional<WarehouseEntity>& warehouse) {
    return warehouse ? warehouse->id.value_or(0) : 0;
}

// Empty both for no warehouse and for one without a name.
std::string transferCreateWarehouseName(const std::optional<WarehouseEntity>& warehouse) {
    return warehouse ? warehouse->name.value_or(std::string()) : std::string();
}

// The type must match exactly, with no QVariant conversion tried. A route closed without a result
// and a result of another type both give nullopt, while an empty vector is a real answer.
std::optional<std::vector<SkuItem>> transferCreateLinesOf(const std::optional<QVariant>& result) {
    if (!result || result->metaType() != QMetaType::fromType<std::vector<SkuItem>>()) return std::nullopt;
    return result->value<std::vector<SkuItem>>();
}

}  // namespace

std::string transferCreateLineKey(const SkuItem& item) {
    // Any SKU id below 1 counts as none. SKU 7 in unit 3 gives "7_3"; SKU 0 of goods 42 in unit 3
    // gives "42_3".
    const int64_t id = item.skuId < 1 ? item.goodsId : item.skuId;
    return std::to_string(id) + "_" + std::to_string(item.unitId);
}

std::optional<TransferStockSpecificationParams> transferCreateLineEditRequest(
    const TransferStockCreateState& state, int index, bool showExpense) {
    // The index comes from a card, so it is checked against the lines as they are now. The cast
    // keeps the comparison signed.
    if (index < 0 || index >= static_cast<int>(state.items.size())) return std::nullopt;
    const SkuItem& line = state.items[index];
    TransferStockSpecificationParams request;
    // Ids from 1 up count as set. With 0 or less the form's source warehouse is used, which is
    // again 0 when none is chosen.
    request.warehouseId =
        line.warehouseId >= 1 ? line.warehouseId : transferCreateWarehouseId(state.sourceWarehouse);
    request.warehouseName =
        !line.warehouse.empty() ? line.warehouse : transferCreateWarehouseName(state.sourceWarehouse);
    // a line names no destination of its own: the form's
    request.destinationWarehouseId = transferCreateWarehouseId(state.destinationWarehouse);
    request.destinationWarehouseName = transferCreateWarehouseName(state.destinationWarehouse);
    // Key and line are stored together as a pair. The request holds its own copy of the line, so
    // it stays valid when the state changes while the sheet is open.
    request.chosenLines.emplace_back(transferCreateLineKey(line), line);
    request.goodsId = line.goodsId;
    request.showExpense = showExpense;
    request.singleSkuSeed = line;  // and no flight target: nothing flies into the editor
    return request;
}

// Works on its own copy of the list, so the caller's lines stay as they are. With lines A×2 and
// B×1 and index 0, an answer of A×5 gives A×5, B×1, and an answer of A×0 leaves only B×1.
std::vector<SkuItem> transferCreateLinesAfterEdit(std::vector<SkuItem> items, int index,
                                                  const std::vector<SkuItem>& answer) {
    if (index < 0 || index >= static_cast<int>(items.size())) return items;
    const SkuItem edited = items[index];
    for (const SkuItem& line : answer) {
        // The unit is not compared, so an answer for the same goods and SKU in another unit still
        // replaces the line.
        if (!(line.quantity > 0) || line.goodsId != edited.goodsId || line.skuId != edited.skuId) continue;
        items[index] = line;
        return items;
    }
    // Reached when no answered line fits, which is how a quantity of 0 deletes the line. An empty
    // answer would end here too, so editLine() stops before calling with one.
    items.erase(items.begin() + index);
    return items;
}

// Keeps the order of the lines. Applied to the goods picker's answer, where a line with quantity 0
// means the goods are not chosen.
std::vector<SkuItem> transferCreatePickedLines(const std::vector<SkuItem>& lines) {
    std::vector<SkuItem> picked;
    for (const SkuItem& line : lines)
        if (line.quantity > 0) picked.push_back(line);
    return picked;
}

// Members are initialised in declaration order, so options_ must stay declared before bloc_, which
// takes the uploader from it. The bloc in turn must exist before the notes section, which is built
// from its state and its file controller.
TransferStockCreatePage::TransferStockCreatePage(std::optional<TransferStockOrderDetailEntity> data,
                                                 Options options, QWidget* parent)
    : BasePageState(parent),
      options_(std::move(options)),
      bloc_(std::make_unique<TransferStockCreateBloc>(std::move(data), options_.uploader)),
      warehouses_(std::make_shared<GoodsWarehouseBloc>()) {
    setObjectName(QStringLiteral("TransferStockCreatePage"));
    // editLine() calls the editor without testing it, and an empty std::function would throw, so
    // the default is filled in here.
    if (!options_.lineEditor) options_.lineEditor = &TransferStockSpecificationPage::show;
    // Loading starts with the page. The same warehouse bloc later serves both the source and the
    // destination choice.
    warehouses_->add(GoodsWarehouseLoadData{});
    const erp_module::ErpTexts s;
    auto* page = new QWidget;
    auto* outerColumn = core_module::appBarColumn(page, {.title = s.transfer_stock()});

    // Callbacks handed to the child widgets hold this guarded pointer. It turns null when the page
    // is destroyed, so a late call does nothing.
    QPointer<TransferStockCreatePage> self(this);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 8, 16, 16);
    column->setSpacing(12);
    form_ = new TransferStockCreateFormSection({});
    column->addWidget(form_);
    quickActions_ = TransferStockCreateQuickActions::of(this, &TransferStockCreatePage::selectProducts,
                                                        &TransferStockCreatePage::scanBarcodes);
    column->addWidget(quickActions_);
    items_ = new TransferStockCreateItemsSection({});
    column->addWidget(items_);
    // The change event names its field by a pointer to member, so one event type serves the note
    // here and the number in render().
    notes_ = new ErpNotesFilesSection({.note = bloc_->state().note,
                                       .files = bloc_->filePickerController(),
                                       .onNoteChanged = [self](const QString& text) {
                                           if (self)
                                               self->bloc_->add(TransferStockCreateFieldChanged{
                                                   &TransferStockCreateState::note, text.toStdString()});
                                       }});
    column->addWidget(notes_);
    // Takes up the spare height, so the sections stay at the top when they are shorter than the
    // view.
    column->addStretch(1);
    auto* scroll = core_module::transparentScroll(QStringLiteral("transferCreateScroll"), content);
    outerColumn->addWidget(scroll, 1);

    bottomBar_ = new TransferStockCreateBottomBar([self](TransferCreateBarAction action) {
        if (!self) return;
        // Without a default branch, compilers can warn when an action is added to the enum and not
        // handled here.
        switch (action) {
            case TransferCreateBarAction::save:
                self->bloc_->add(TransferStockCreateDraftSave{});
                break;
            case TransferCreateBarAction::submitApproval:
                self->bloc_->add(TransferStockCreateDraftApproval{});
                break;
            case TransferCreateBarAction::reject:
                self->bloc_->add(TransferStockCreateSubmitReject{});
                break;
            case TransferCreateBarAction::approve:
                self->bloc_->add(TransferStockCreateSubmitApprove{});
                break;
        }
    });
    // Added beside the scroll area and not inside it, so the buttons stay in view while the
    // content scrolls.
    outerColumn->addWidget(bottomBar_);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(core_module::BasePageState::pageBackground(page));

    // The first draw is made directly, so the sections, created with empty parameters, are filled
    // without waiting for the bloc to emit.
    render(bloc_->state());
    // Captures the plain this pointer, which holds only because the destructor cancels the
    // subscription.
    states_ = bloc_->stream().listen([this](const TransferStockCreateState& state) { render(state); });
    initState();
}

// The subscription is cancelled first, so a state emitted while the blocs close can't reach
// render() on a half-destroyed page. The warehouse bloc is closed explicitly because it is shared,
// and releasing this reference need not end it.
TransferStockCreatePage::~TransferStockCreatePage() {
    states_.cancel();
    bloc_->close();
    warehouses_->close();
}

// Compares by value, and is false as long as nothing has been drawn.
bool TransferStockCreatePage::showsState(const TransferStockCreateState& state) const {
    return shownState_ && *shownState_ == state;
}

// Passes the whole state on each time and keeps no record of what changed; leaving out unneeded
// redraws is up to the sections.
void TransferStockCreatePage::render(const TransferStockCreateState& state) {
    QPointer<TransferStockCreatePage> self(this);
    form_->rebuild({.dateTime = state.dateTime,
                    .number = state.number,
                    .sourceWarehouse = state.sourceWarehouse,
                    .destinationWarehouse = state.destinationWarehouse,
                    .onDate =
                        [self] {
                            // The task is dropped on purpose of not waiting: a QCoro coroutine
                            // starts at once and runs on without its handle.
                            if (self) (void)self->pickDate();
                        },
                    .onNumberChanged =
                        [self](const QString& text) {
                            if (self)
                                self->bloc_->add(TransferStockCreateFieldChanged{
                                    &TransferStockCreateState::number, text.toStdString()});
                        },
                    .onSource =
                        [self] {
                            if (self) self->pickSourceWarehouse();
                        },
                    .onDestination =
                        [self] {
                            if (self) self->pickDestinationWarehouse();
                        },
                    .onSwap =
                        [self] {
                            if (self) self->bloc_->add(TransferStockCreateSwapWarehouse{});
                        }});
    // Read once per draw, so the price columns and the bar's buttons rest on the same rights.
    const auto permission = transferCreatePermission();
    renderItems(state, permission.has(QStringLiteral("transfer_price")));
    // Goods lines and notes are hidden while there is no line, yet they are still updated, so they
    // are current when the first line shows them.
    const bool hasLines = !state.items.empty();
    items_->setVisible(hasLines);
    notes_->setVisible(hasLines);
    notes_->setNote(state.note);
    bottomBar_->setActions(transferCreateBarActions(state.status, permission));
    // Kept as a copy, because showsState() must compare with what was drawn even after the bloc
    // has moved on.
    shownState_ = std::make_unique<TransferStockCreateState>(state);
}

void TransferStockCreatePage::renderItems(const TransferStockCreateState& state, bool showPrice) {
    // the section draws each card again only where what it shows of its line differs: typing the
    // number or the note leaves the cards as they are
    QPointer<TransferStockCreatePage> self(this);
    items_->rebuild({.items = state.items,
                     .sourceGoodsStock = state.sourceGoodsStock,
                     .destinationGoodsStock = state.destinationGoodsStock,
                     .showPrice = showPrice,
                     .currencySymbol = config_module::Config::symbol().currencySymbol,
                     .expenseTotal = state.costTotal(),
                     .onLineTap =
                         [self](int index) {
                             // The index is a position in the lines, not a key, so it is
                             // meaningful only for the list as it stands;
                             // transferCreateLineEditRequest() checks its range.
                             if (self) (void)self->editLine(index);
                         },
                     .onLineRemove =
                         [self](int index) {
                             if (self) self->bloc_->add(TransferStockCreateRemoveItemByIndex{index});
                         },
                     .onExpenses =
                         [self] {
                             if (self) (void)self->editExpenses();
                         },
                     .onAllocate =
                         [self] {
                             if (self) self->bloc_->add(TransferStockCreateModifyItemsForAverage{});
                         }});
}

// Before the wait the members are used directly; after it the page may be gone, so only self may
// be used, and only once it is tested. The other coroutines here follow the same rule.
QCoro::Task<> TransferStockCreatePage::pickDate() {
    QPointer<TransferStockCreatePage> self(this);
    const QDate day = bloc_->state().dateTime.date();
    core_module::ShowCalendarViewOptions options;
    options.lastDay = QDate(QDate::currentDate().year() + kTransferCreateCalendarYears, 1, 1);
    // The transfer has a single date, so the same day is passed twice, and below only the start of
    // the answered range is used.
    auto picking = core_module::showCalendarView(this, day, day, options);
    const auto pick = co_await std::move(picking);
    if (!self || !pick) co_return;
    self->bloc_->add(TransferStockCreateModifyDateTime{pick->rangeStartDay});
}

void TransferStockCreatePage::pickSourceWarehouse() {
    pickWarehouse(true);
}

void TransferStockCreatePage::pickDestinationWarehouse() {
    pickWarehouse(false);
}

// With warehouse 7 as destination, choosing the source leaves out 7, and the other way round, so
// the two sides can't be set to the same warehouse from this list.
void TransferStockCreatePage::pickWarehouse(bool source) {
    const auto& state = bloc_->state();
    // each side leaves out what the other side holds; -1 matches no warehouse
    const auto& other = source ? state.destinationWarehouse : state.sourceWarehouse;
    // The id is optional too, so a warehouse without one excludes nothing, just like a side not
    // yet chosen.
    const int64_t excluded = other && other->id ? *other->id : -1;
    QPointer<TransferStockCreatePage> self(this);
    GoodsWarehousePage::show({.bloc = warehouses_,
                              .selectedIds = {},
                              .excludedIds = {excluded},
                              .multiSelect = false,
                              .showStock = false,
                              .onSelected = [self, source](const WarehouseEntity& warehouse) {
                                  // The choice arrives by callback and not by co_await, but the
                                  // page can be gone by then all the same.
                                  if (!self) return;
                                  if (source)
                                      self->bloc_->add(TransferStockCreateModifySourceWarehouse{warehouse});
                                  else
                                      self->bloc_->add(
                                          TransferStockCreateModifyDestinationWarehouse{warehouse});
                              }});
}

// Checks the number, then the source, then the destination, so the user sees one toast at a time.
// After true both warehouses are set, though an id may still be missing and be passed on as 0.
bool TransferStockCreatePage::readyForGoods() const {
    const erp_module::ErpTexts s;
    const auto& state = bloc_->state();
    if (!state.number || state.number->empty()) {
        core_module::showToast(s.tip_input_transfer_stock());
        return false;
    }
    if (!state.sourceWarehouse) {
        core_module::showToast(s.tip_select_source_warehouse());
        return false;
    }
    if (!state.destinationWarehouse) {
        core_module::showToast(s.tip_select_destination_warehouse());
        return false;
    }
    return true;
}

QCoro::Task<> TransferStockCreatePage::selectProducts() {
    QPointer<TransferStockCreatePage> self(this);
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    // The checks run before the navigator is tested, so their toast appears even when there is no
    // navigator.
    if (!readyForGoods() || !navigator) co_return;
    // A reference into the bloc, read only before the wait. What the picker needs is copied into
    // param.
    const auto& state = bloc_->state();
    TransferStockGoodsPickerParameter param;
    param.sourceWarehouseId = transferCreateWarehouseId(state.sourceWarehouse);
    param.sourceWarehouseName = transferCreateWarehouseName(state.sourceWarehouse);
    param.destinationWarehouseId = transferCreateWarehouseId(state.destinationWarehouse);
    param.destinationWarehouseName = transferCreateWarehouseName(state.destinationWarehouse);
    param.initialItems = state.items;
    auto route = transferStockPickerRoute(std::move(param));
    auto picking = navigator->push(std::move(route));
    const auto result = co_await std::move(picking);
    const auto lines = transferCreateLinesOf(result);
    // Leaving the picker without an answer keeps the lines. An empty list is an answer and is sent
    // on as one.
    if (!self || !lines) co_return;
    self->bloc_->add(TransferStockCreateModifyItems{transferCreatePickedLines(*lines)});
}

// Runs like selectProducts(), but the route gets only the source warehouse, though readyForGoods()
// asks for the destination as well.
QCoro::Task<> TransferStockCreatePage::scanBarcodes() {
    QPointer<TransferStockCreatePage> self(this);
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!readyForGoods() || !navigator) co_return;
    const auto& state = bloc_->state();
    TransferStockScanRouteArgs args;
    args.skuItems = state.items;
    args.warehouseId = transferCreateWarehouseId(state.sourceWarehouse);
    args.warehouseName = QString::fromStdString(transferCreateWarehouseName(state.sourceWarehouse));
    auto route = transferStockScanRoute(std::move(args));
    auto scanning = navigator->push(std::move(route));
    const auto result = co_await std::move(scanning);
    const auto lines = transferCreateLinesOf(result);
    if (!self || !lines) co_return;
    // the scanning page's lines are taken as they come
    self->bloc_->add(TransferStockCreateModifyItems{*lines});
}

QCoro::Task<> TransferStockCreatePage::editLine(int index) {
    QPointer<TransferStockCreatePage> self(this);
    // The line is copied into the request before the sheet opens. An index outside the lines gives
    // no request, and nothing is opened.
    auto request = transferCreateLineEditRequest(bloc_->state(), index, transferCreateShowsPrice());
    if (!request) co_return;
    auto editing = options_.lineEditor(std::move(*request));
    const auto answer = co_await std::move(editing);
    // A dismissed sheet or an empty answer leaves the line alone; only an answer that has lines,
    // none of them fitting, removes it.
    if (!self || !answer || answer->empty()) co_return;
    // The lines are read again after the wait, so the edit is applied to the current list and not
    // to the one from before the sheet opened.
    self->bloc_->add(TransferStockCreateModifyItems{
        transferCreateLinesAfterEdit(self->bloc_->state().items, index, *answer)});
}

// The sheet starts from the state's costs, and its answer is sent as a whole list. The new total
// reaches the goods section through the next render().
QCoro::Task<> TransferStockCreatePage::editExpenses() {
    QPointer<TransferStockCreatePage> self(this);
    auto showing = TransferStockExpensesBottomSheet::show(bloc_->state().costs);
    const auto answer = co_await std::move(showing);
    if (!self || !answer) co_return;
    self->bloc_->add(TransferStockCreateModifyCost{answer->costs});
}

}  // namespace erp_module
