/*
 * Screen that creates or edits one stock-in or stock-out. The bloc holds the document; render
 * turns its states into widgets, and user edits go back to it as events, after which the next
 * state redraws the page. Most pickers are coroutines: they open a sheet or route, await the
 * answer, check that the page still exists and then add one event. Attachments take another path:
 * they live in the file picker controller, which is filled once from the first loaded state and
 * read again on save.
 */
#include "erp_module/src/other_stock/screen/edit/other_stock_edit_page.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/app_bar/app_bar_column.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/calendar/show_calendar_view.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/common/transparent_scroll.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/file_picker/image/abs_image_process.h"
#include "core_module/src/ui/file_picker/pavu_file_picker_controller.h"
#include "core_module/src/ui/file_picker/picker/file_pickers.h"
#include "core_module/src/ui/file_picker/upload/abs_upload_file.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/widget/state_views.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/carrier_batch/widget/batch_selector_bottom_sheet.h"
#include "erp_module/src/goods_picking/bloc/goods_warehouse_bloc.h"
#include "erp_module/src/goods_picking/screen/goods_warehouse_page.h"
#include "erp_module/src/other_stock/bloc/other_stock_edit_bloc.h"
#include "erp_module/src/other_stock/model/other_stock_edit_mapper.h"
#include "erp_module/src/other_stock/screen/edit/other_stock_edit_form_section.h"
#include "erp_module/src/other_stock/screen/other_stock_edit_item_sheet.h"
#include "erp_module/src/other_stock/widget/other_stock_edit_items_section.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_create_quick_actions.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_editor_routes.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_expenses_bottom_sheet.h"
#include "erp_module/src/ui/erp_attachment_picker.h"
#include "erp_module/src/ui/erp_notes_files_section.h"
#include "erp_module/src/ui/selector/erp_selector_sheets.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QApplication>
#include <QDate>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <QVariant>

namespace erp_module {

namespace {

constexpr int kOtherStockCalendarYears = 100;
constexpr int kOtherStockSaveHeight = 48;

std::shared_ptr<core_module::PavuFilePickerController> otherStockFilePicker(
    std::shared_ptr<core_module::AbsUploadFile> uploader) {
    return erpAttachmentPicker(OtherStockEditPage::kMaxFiles, std::move(uploader));
}

QString otherStockEditTitle(const OtherStockDocumentType& type, const OtherStockEditPanel& panel) {
    const erp_module::ErpTexts s;
    const bool edit = std::holds_alternative<OtherStockPanelEdit>(panel);
    if (isOtherStockIn(type)) return edit ? s.edit_stock_in() : s.new_stock_in();
    return edit ? s.edit_stock_out() : s.new_stock_out();
}

// Empty when the route closed without a result or with one of another type. An empty vector is
// still an answer, so callers can tell "closed without choosing" from "no lines left".
std::optional<std::vector<SkuItem>> otherStockLinesOf(const std::optional<QVariant>& result) {
    if (!result || result->metaType() != QMetaType::fromType<std::vector<SkuItem>>()) return std::nullopt;
    return result->value<std::vector<SkuItem>>();
}

// Gives 0 both for no warehouse and for one without an id; selectWarehouse treats 0 as nothing to
// preselect.
int64_t otherStockWarehouseId(const std::optional<WarehouseEntity>& warehouse) {
    return warehouse ? warehouse->id.value_or(0) : 0;
}

std::string otherStockWarehouseName(const std::optional<WarehouseEntity>& warehouse) {
    return warehouse ? warehouse->name.value_or(std::string()) : std::string();
}

// The handlers that open a picker or save call this first, so no input keeps the focus underneath.
// focusWidget() is null when nothing in the application has it.
void otherStockClearFocus() {
    if (auto* focused = QApplication::focusWidget()) focused->clearFocus();
}

// The kind of document decides which party counts: a stock-in reads the supplier, a stock-out the
// customer, and the other one is ignored even if set.
std::optional<std::string> otherStockPartyName(const OtherStockDocumentType& type,
                                               const OtherStockEditState& state) {
    if (isOtherStockIn(type)) return state.supplier ? state.supplier->name : std::nullopt;
    return state.customer ? state.customer->name : std::nullopt;
}

// The business types of the kind as one sheet of tiles; closes with the chosen type's index.
class OtherStockTypeSheet : public QWidget {
public:
    explicit OtherStockTypeSheet(const OtherStockDocumentType& type) {
        setObjectName(QStringLiteral("OtherStockTypeSheet"));
        auto* content = new QWidget;
        auto* column = core_module::columnLayout(content, {}, 0);
        // The order of this list is part of the answer: the sheet closes with a position, and
        // selectType looks it up in a list it gets from the same function for the same type.
        const auto types = otherStockBusinessTypesOf(type);
        for (std::size_t i = 0; i < types.size(); ++i) {
            const QString label = otherStockBusinessTypeLabel(types[i]);
            auto* tile = new zu_devora_zar::SingleGestureDetector;
            tile->setObjectName(QStringLiteral("otherStockTypeTile"));
            auto* text = new core_module::TextView(label, core_module::R::style().bodyMedium);
            text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            tile->setChild(text);
            tile->layout()->setContentsMargins(16, 12, 16, 12);
            tile->setMinimumHeight(core_module::kMinTouchTarget);
            tile->setAccessibleName(label);
            // i is captured by value, so each tile keeps its own position; the third tile closes
            // the sheet with 2. It is sent as an int because selectType reads an int back.
            tile->setOnTap([this, i] { core_module::RouteHost::pop(this, QVariant::fromValue(int(i))); });
            column->addWidget(tile);
        }
        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        outer->addWidget(new core_module::PavuCard(content, {.padding = QMargins(0, 8, 0, 8)}));
    }
};

}  // namespace

// The title and the bloc are made from the members type_ and panel_, since the parameters of those
// names have already been moved from. These members therefore have to be initialised before title_
// and bloc_.
OtherStockEditPage::OtherStockEditPage(OtherStockDocumentType type, OtherStockEditPanel panel,
                                       Options options, QWidget* parent)
    : BasePageState(parent),
      type_(std::move(type)),
      panel_(std::move(panel)),
      title_(otherStockEditTitle(type_, panel_)),
      bloc_(std::make_unique<OtherStockEditBloc>(type_, panel_)),
      warehouseBloc_(std::make_shared<GoodsWarehouseBloc>()),
      filePickerController_(otherStockFilePicker(std::move(options.uploader))) {
    setObjectName(QStringLiteral("OtherStockEditPage"));
    // Asks for the warehouses as soon as the page is made. selectWarehouse hands this same bloc to
    // the selector each time, so the selector works on the list requested here.
    warehouseBloc_->add(GoodsWarehouseLoadData{});
    const erp_module::ErpTexts s;
    // The callbacks below hold this guarded pointer, which turns null once the page is destroyed,
    // and do nothing in that case.
    QPointer<OtherStockEditPage> self(this);
    auto* page = new QWidget;
    auto* pageColumn = core_module::appBarColumn(page, {.title = title_});

    auto* bodyBox = new QWidget;
    // The order in which views are added fixes their indexes: loading is 0, error 1 and the
    // scrolled content 2. render switches by these numbers, so a view put in between would shift
    // them.
    body_ = new QStackedLayout(bodyBox);
    loadingView_ = new core_module::LoadingIndicator;
    body_->addWidget(loadingView_);
    errorView_ = new core_module::ErrorRetryWidget([self] {
        if (self) self->bloc_->add(OtherStockEditRetry{});
    });
    body_->addWidget(errorView_);

    content_ = new QWidget;
    // taller than the window it scrolls; it never squeezes its sections
    content_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(16, 8, 16, 16);
    column->setSpacing(12);
    // Only the type is known here, which is enough for the labels; values and callbacks follow
    // with the first render of a loaded state.
    form_ = new OtherStockEditFormSection({.type = type_});
    column->addWidget(form_);
    quickActions_ = TransferStockCreateQuickActions::of(this, &OtherStockEditPage::selectProducts,
                                                        &OtherStockEditPage::scanBarcode);
    column->addWidget(quickActions_);
    // An empty layout that keeps the place of the item cards between the quick actions and the
    // notes. renderItems can then drop the section and add a new one without disturbing the order
    // of the column.
    itemsHolder_ = new QVBoxLayout;
    itemsHolder_->setContentsMargins(0, 0, 0, 0);
    column->addLayout(itemsHolder_);
    notes_ = new ErpNotesFilesSection({.note = bloc_->state().note,
                                       .files = filePickerController_,
                                       .onNoteChanged =
                                           [self](const QString& text) {
                                               if (self)
                                                   self->bloc_->add(OtherStockEditFieldChanged{
                                                       &OtherStockEditState::note, text.toStdString()});
                                           },
                                       .verticalPadding = 16});
    column->addWidget(notes_);
    column->addStretch(1);
    body_->addWidget(core_module::transparentScroll(QStringLiteral("otherStockEditScroll"), content_));
    pageColumn->addWidget(bodyBox, 1);

    auto* saveText =
        new core_module::TextView(s.save(), core_module::R::style().bodyLarge.bold().withColor(Qt::white));
    saveText->setAlignment(Qt::AlignCenter);
    save_ = new core_module::TWElevatedButton(saveText, {.onTap =
                                                             [self] {
                                                                 if (self) self->save();
                                                             },
                                                         .height = kOtherStockSaveHeight});
    save_->setAccessibleName(s.save());
    saveBar_ = new QWidget;
    auto* saveRow = new QVBoxLayout(saveBar_);
    saveRow->setContentsMargins(16, 16, 16, 16);
    saveRow->addWidget(save_);
    pageColumn->addWidget(saveBar_);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(core_module::BasePageState::pageBackground(page));
    // A child of the page but not of its layout, so that it can lie over everything else. Its size
    // has to be set by hand, which resizeEvent and render do.
    savingCover_ = new core_module::PageLoadingIndicator(this);
    savingCover_->hide();

    // Draws the state the bloc already has, so the page has a picture before any new state is
    // emitted.
    render(bloc_->state());
    // This listener holds a plain this, unlike the callbacks above; the destructor cancels the
    // subscription for that reason. syncState runs before render, so the files are in the
    // controller when the content is shown.
    states_ = bloc_->stream().listen([this](const OtherStockEditState& state) {
        syncState(state);
        render(state);
    });
    syncState(bloc_->state());
    initState();
}

OtherStockEditPage::~OtherStockEditPage() {
    // The subscription goes first: closing a bloc while it was still listening could bring a state
    // to a page that is being torn down. The isClosed checks avoid closing a bloc twice.
    states_.cancel();
    if (!warehouseBloc_->isClosed()) warehouseBloc_->close();
    if (!bloc_->isClosed()) bloc_->close();
}

QWidget* OtherStockEditPage::retryButton() const {
    // The cast relies on the constructor having stored an ErrorRetryWidget in errorView_; another
    // widget there would make it undefined behaviour.
    return static_cast<core_module::ErrorRetryWidget*>(errorView_)->retryButton();
}

void OtherStockEditPage::resizeEvent(QResizeEvent* event) {
    BasePageState::resizeEvent(event);
    savingCover_->setGeometry(rect());
}

// Hands the document's files to the picker controller once, at the first state that is neither
// loading nor failed. If loading fails and a retry succeeds, the hand-over happens after the
// retry.
void OtherStockEditPage::syncState(const OtherStockEditState& state) {
    if (filesHandedOver_ || state.isLoading || state.errorMessage) return;
    // Set even when the document has no files. Without the flag, a later state, such as one caused
    // by typing the note, would put the initial files back over what the user has added or removed
    // since.
    filesHandedOver_ = true;
    std::vector<core_module::PavuFile> files;
    for (const FileEntity& file : state.files)
        files.push_back({.id = filePickerController_->nextId(),
                         .path = QString::fromStdString(file.url),
                         .name = QString::fromStdString(file.name)});
    if (!files.empty()) filePickerController_->setInitialFiles(files);
}

// Applies one state to the whole page and can run any number of times. Loading wins over an error:
// a state with isLoading set and an old errorMessage still shows the loading view, and the error
// appears only once loading is over.
void OtherStockEditPage::render(const OtherStockEditState& state) {
    const bool failed = !state.isLoading && state.errorMessage.has_value();
    // For example, isLoading false with an error message gives 1, and false without one gives 2,
    // the content.
    body_->setCurrentIndex(state.isLoading ? 0 : failed ? 1 : 2);
    saveBar_->setVisible(!state.isLoading && !failed);
    savingCover_->setVisible(state.saving);
    if (state.saving) {
        // The size is set again on showing, and raise() lifts the cover above its siblings so that
        // it hides the form and the save bar while saving runs.
        savingCover_->setGeometry(rect());
        savingCover_->raise();
    }
    // A loading or failed state leaves the form, cards and notes untouched; they are refilled from
    // the next loaded state.
    if (state.isLoading || failed) return;
    QPointer<OtherStockEditPage> self(this);
    form_->rebuild({.type = type_,
                    .partyName = otherStockPartyName(type_, state),
                    .warehouseName = state.defaultWarehouse ? state.defaultWarehouse->name : std::nullopt,
                    .dateTime = state.dateTime,
                    .number = state.number,
                    .businessType = state.businessType,
                    .onNumberChanged =
                        [self](const QString& text) {
                            if (self)
                                self->bloc_->add(OtherStockEditFieldChanged{&OtherStockEditState::number,
                                                                            text.toStdString()});
                        },
                    .onSelectParty =
                        [self] {
                            if (self) self->selectParty();
                        },
                    .onSelectWarehouse =
                        [self] {
                            if (self) self->selectWarehouse();
                        },
                    .onSelectDate =
                        [self] {
                            // The task handle can be dropped: a QCoro task starts at once and runs
                            // on without it. The method checks for the page itself after its
                            // await.
                            if (self) (void)self->selectDate();
                        },
                    .onSelectType =
                        [self] {
                            if (self) (void)self->selectType();
                        }});
    renderItems(state);
    // Notes and files appear once the document has at least one line. The note is set even while
    // hidden, so it is right when the section shows up.
    notes_->setVisible(!state.items.empty());
    notes_->setNote(state.note);
}

void OtherStockEditPage::renderItems(const OtherStockEditState& state) {
    QPointer<OtherStockEditPage> self(this);
    // a card may be older than the state: its controls take their line from the state when they act
    auto current = [self](int index) -> std::optional<SkuItem> {
        if (!self) return std::nullopt;
        const auto& items = self->bloc_->state().items;
        if (index < 0 || index >= static_cast<int>(items.size())) return std::nullopt;
        return items[std::size_t(index)];
    };
    OtherStockEditItemsSection::Params params{
        .type = type_,
        .items = state.items,
        .expenseTotal = OtherStockEditMapper::costTotal(state.costs),
        .onEditExpenses =
            [self] {
                if (self) (void)self->editExpenses();
            },
        .onAllocateExpenses =
            [self] {
                if (self) self->bloc_->add(OtherStockEditAllocateExpenses{});
            },
        .onEditItem =
            [self](int index) {
                if (self) (void)self->editItem(index);
            },
        .onRemoveItem =
            [self](int index) {
                if (self) self->bloc_->add(OtherStockEditItemRemoved{index});
            },
        .onQuantityChanged =
            [self, current](int index, SkuItem edited) {
                auto line = current(index);
                if (!line) return;
                // Only the quantity is taken over from the card; batch, serials and the rest come
                // from the state. If the card still carries an older batch, changing the quantity
                // to 5 changes nothing but the quantity.
                line->quantity = edited.quantity;
                self->bloc_->add(OtherStockEditItemChanged{index, std::move(*line)});
            },
        .onEditBatch =
            [self, current](int index, SkuItem) {
                // The item the card passes is ignored in favour of the state's line, which also
                // gives the coroutine its own copy to work on.
                if (auto line = current(index)) (void)self->editItemBatch(index, std::move(*line));
            },
        .onEditSerial =
            [self, current](int index, SkuItem) {
                if (auto line = current(index)) (void)self->editItemSerial(index, std::move(*line));
            }};
    // the section is made again only where what it shows differs: typing the number or the note
    // leaves the cards as they are
    if (state.items.empty() ? !items_
                            : items_ && items_->shown() == OtherStockEditItemsSection::shownOf(params))
        return;
    if (items_) {
        // Deletion waits for the event loop, so the old section is hidden at once; otherwise it
        // would stand next to its replacement until then.
        items_->hide();
        items_->deleteLater();  // one of its cards may be running the tap that led here
        items_ = nullptr;
    }
    if (state.items.empty()) return;
    // params is moved from here, so the comparison with shownOf(params) has to come earlier.
    items_ = new OtherStockEditItemsSection(std::move(params));
    itemsHolder_->addWidget(items_);
}

// Opens the supplier or the customer selector, depending on the kind of document. The answer comes
// through a callback instead of an await, and an empty selection is ignored, so the party already
// chosen stays.
void OtherStockEditPage::selectParty() {
    otherStockClearFocus();
    QPointer<OtherStockEditPage> self(this);
    const auto& state = bloc_->state();
    if (isOtherStockIn(type_)) {
        auto sheet = std::make_shared<SupplierSelectorBottomSheet>(SupplierSelectorBottomSheet::Params{
            .initialValue = state.supplier,
            .onSelected = [self](std::optional<SupplierRecordEntity> supplier) {
                if (self && supplier) self->bloc_->add(OtherStockEditSupplierChanged{std::move(supplier)});
            }});
        sheet->show();
        return;
    }
    constexpr int64_t kIgnoreCustomerScope = 1;
    auto sheet = std::make_shared<CustomerSelectorBottomSheet>(
        CustomerSelectorBottomSheet::Params{
            .initialValue = state.customer,
            .onSelected =
                [self](std::optional<CustomerEntity> customer) {
                    if (self && customer)
                        self->bloc_->add(OtherStockEditCustomerChanged{std::move(customer)});
                }},
        kIgnoreCustomerScope);
    sheet->show();
}

void OtherStockEditPage::selectWarehouse() {
    otherStockClearFocus();
    QPointer<OtherStockEditPage> self(this);
    const int64_t current = otherStockWarehouseId(bloc_->state().defaultWarehouse);
    GoodsWarehousePage::Params params;
    params.bloc = warehouseBloc_;
    // Preselects the current warehouse only if it has a real id; with 0 the selector opens with
    // nothing marked.
    if (current > 0) params.selectedIds = {current};
    params.multiSelect = false;
    params.showStock = false;
    params.onSelected = [self](const WarehouseEntity& warehouse) {
        if (self) self->bloc_->add(OtherStockEditDefaultWarehouseChanged{warehouse});
    };
    GoodsWarehousePage::show(std::move(params));
}

// Lets the user pick one day through a calendar that works with ranges: the same day is given as
// start and end, and only the start of the answer is used. A document without a date opens on
// today.
QCoro::Task<> OtherStockEditPage::selectDate() {
    otherStockClearFocus();
    QPointer<OtherStockEditPage> self(this);
    const QDate day = bloc_->state().dateTime.value_or(QDateTime::currentDateTime()).date();
    core_module::ShowCalendarViewOptions options;
    // The last day is 1 January, a hundred years on: with today in 2030 it is 1 January 2130.
    options.lastDay = QDate(QDate::currentDate().year() + kOtherStockCalendarYears, 1, 1);
    auto picking = core_module::showCalendarView(this, day, day, options);
    const auto pick = co_await std::move(picking);
    // The page may have been destroyed while the calendar was open. The locals live in the
    // coroutine's frame, but members may be touched only after this check; the other coroutines
    // here follow the same rule.
    if (!self || !pick) co_return;
    self->bloc_->add(OtherStockEditDateChanged{pick->rangeStartDay});
}

QCoro::Task<> OtherStockEditPage::selectType() {
    otherStockClearFocus();
    QPointer<OtherStockEditPage> self(this);
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) co_return;
    const auto types = otherStockBusinessTypesOf(type_);
    // The builder carries its own copy of the type and does not reach back into the page.
    auto showing = navigator->showModalBottomSheet(
        [type = type_]() -> QWidget* { return new OtherStockTypeSheet(type); });
    const auto result = co_await std::move(showing);
    // A sheet dismissed without a choice leaves the type as it is. The index is then checked
    // against the list before it is used, as indexing a vector past its end is undefined.
    if (!self || !result || !result->canConvert<int>()) co_return;
    const int chosen = result->toInt();
    if (chosen < 0 || chosen >= static_cast<int>(types.size())) co_return;
    self->bloc_->add(OtherStockEditBusinessTypeChanged{types[chosen]});
}

// Not a plain query: when the warehouse or its id is missing it also shows the toast asking for
// one. The callers can simply stop on false.
bool OtherStockEditPage::hasDefaultWarehouse() const {
    const auto& warehouse = bloc_->state().defaultWarehouse;
    if (warehouse && warehouse->id) return true;
    core_module::showToast(erp_module::ErpTexts().select_warehouse());
    return false;
}

// Opens the goods picker with the present lines and replaces the whole list with what comes back.
// A default warehouse has to be chosen first; leaving the picker without a result changes nothing.
QCoro::Task<> OtherStockEditPage::selectProducts() {
    otherStockClearFocus();
    QPointer<OtherStockEditPage> self(this);
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    // The warehouse is checked first, so its toast appears whether or not a navigator is
    // registered.
    if (!hasDefaultWarehouse() || !navigator) co_return;
    const auto& state = bloc_->state();
    TransferStockGoodsPickerParameter param;
    param.sourceWarehouseId = otherStockWarehouseId(state.defaultWarehouse);
    param.sourceWarehouseName = otherStockWarehouseName(state.defaultWarehouse);
    // The picker's parameter takes a source and a destination; this document has one warehouse, so
    // both name it.
    param.destinationWarehouseId = param.sourceWarehouseId;
    param.destinationWarehouseName = param.sourceWarehouseName;
    param.initialItems = state.items;
    param.otherStockDocumentType = type_;
    auto picking = navigator->push(transferStockPickerRoute(std::move(param)));
    const auto result = co_await std::move(picking);
    const auto lines = otherStockLinesOf(result);
    if (!self || !lines) co_return;
    std::vector<SkuItem> picked;
    for (const SkuItem& line : *lines)
        if (line.quantity > 0) picked.push_back(line);
    self->bloc_->add(OtherStockEditItemsChanged{std::move(picked)});
}

// Works like selectProducts but through the scanning page, and without filtering: a line with
// quantity 0 is kept. The result replaces the list, so an empty one clears it.
QCoro::Task<> OtherStockEditPage::scanBarcode() {
    otherStockClearFocus();
    QPointer<OtherStockEditPage> self(this);
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!hasDefaultWarehouse() || !navigator) co_return;
    const auto& state = bloc_->state();
    TransferStockScanRouteArgs args;
    args.skuItems = state.items;
    args.warehouseId = otherStockWarehouseId(state.defaultWarehouse);
    args.warehouseName = QString::fromStdString(otherStockWarehouseName(state.defaultWarehouse));
    auto scanning = navigator->push(transferStockScanRoute(std::move(args)));
    const auto result = co_await std::move(scanning);
    const auto lines = otherStockLinesOf(result);
    if (!self || !lines) co_return;
    self->bloc_->add(OtherStockEditItemsChanged{*lines});  // as the scanning page left them
}

// Edits the costs as a whole: the sheet starts from the present list and its answer replaces it.
// Closing without an answer keeps the old costs.
QCoro::Task<> OtherStockEditPage::editExpenses() {
    otherStockClearFocus();
    QPointer<OtherStockEditPage> self(this);
    auto showing = TransferStockExpensesBottomSheet::show(bloc_->state().costs);
    const auto answer = co_await std::move(showing);
    if (!self || !answer) co_return;
    self->bloc_->add(OtherStockEditCostsChanged{answer->costs});
}

QCoro::Task<> OtherStockEditPage::editItem(int index) {
    otherStockClearFocus();
    QPointer<OtherStockEditPage> self(this);
    const auto& state = bloc_->state();
    if (index < 0 || index >= static_cast<int>(state.items.size())) co_return;
    // A copy, since the bloc's list may be replaced while the sheet is open.
    const SkuItem line = state.items[index];
    const int64_t warehouseId =
        line.warehouseId >= 1 ? line.warehouseId : otherStockWarehouseId(state.defaultWarehouse);
    const std::string warehouseName =
        !line.warehouse.empty() ? line.warehouse : otherStockWarehouseName(state.defaultWarehouse);
    auto editing =
        OtherStockEditItemSheet::show(OtherStockEditSkuSource{line}, type_, warehouseId, warehouseName);
    const auto lines = co_await std::move(editing);
    // An empty answer is treated like a dismissed sheet, which also makes front() valid below.
    if (!self || !lines || lines->empty()) co_return;
    self->bloc_->add(OtherStockEditItemChanged{index, lines->front()});
}

// The line comes by value, so it stays in the coroutine's frame while the selector is open. An
// answer replaces its batch alone, and the other fields go back as they were when the selector
// opened.
QCoro::Task<> OtherStockEditPage::editItemBatch(int index, SkuItem line) {
    otherStockClearFocus();
    QPointer<OtherStockEditPage> self(this);
    auto choosing = BatchSelectorBottomSheet::show({.goodSpecificsInfoId = line.skuId,
                                                    .goodsId = line.goodsId,
                                                    .warehouseId = line.warehouseId,
                                                    .selectedBatch = line.batch,
                                                    .showAdd = true,
                                                    .validityStatus = line.validityStatus,
                                                    .expirationDate = line.expirationDate});
    const auto batch = co_await std::move(choosing);
    if (!self || !batch) co_return;
    line.batch = *batch;
    self->bloc_->add(OtherStockEditItemChanged{index, std::move(line)});
}

// Lets the user edit the serials of one line on a page of its own and takes the line's quantity
// from the result. Without a navigator or a result the line is left alone.
QCoro::Task<> OtherStockEditPage::editItemSerial(int index, SkuItem line) {
    otherStockClearFocus();
    QPointer<OtherStockEditPage> self(this);
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) co_return;
    TransferStockSerialEditRouteArgs args;
    args.item = line;
    args.warehouseName = QString::fromStdString(line.warehouse);
    for (const std::string& serial : line.serials) args.serials.push_back(QString::fromStdString(serial));
    auto editing = navigator->push(transferStockSerialEditRoute(std::move(args)));
    const auto result = co_await std::move(editing);
    // The type has to be exactly QStringList; toStringList() would give an empty list for a value
    // it cannot convert, and that would wipe the serials.
    if (!self || !result || result->metaType() != QMetaType::fromType<QStringList>()) co_return;
    const QStringList serials = result->toStringList();
    line.serials.clear();
    for (const QString& serial : serials) line.serials.push_back(serial.toStdString());
    // A line with serials counts one piece for each: three serials give quantity 3, and an empty
    // list gives 0.
    line.quantity = core_module::QuantityElement::from(static_cast<int64_t>(serials.size()));
    self->bloc_->add(OtherStockEditItemChanged{index, std::move(line)});
}

// Collects the uploaded files before anything is sent, then leaves the saving to the bloc.
// Progress returns through the state: while saving is set, render keeps the cover over the page.
void OtherStockEditPage::save() {
    otherStockClearFocus();
    std::vector<core_module::PavuImageEntity> files;
    try {
        files = filePickerController_->uploadedImages();
    } catch (...) {
        // a file still uploading, or any other failure to collect them: nothing is sent
        core_module::showToast(erp_module::ErpTexts().tip_file_uploading());
        return;
    }
    bloc_->add(OtherStockEditSave{std::move(files)});
}

}  // namespace erp_module
