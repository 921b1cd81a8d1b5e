/*
 * Shows the editor for a delivery order and turns what the user does into events for its bloc. A
 * tap or typed text becomes an event, the bloc's new state reaches render, and render rebuilds the
 * sections from it. The form is built once, on the first successful load, while a stack switches
 * between loading, failure and form. Sheets and pages opened from here answer later, so their
 * handlers hold a QPointer to the page and check it before touching the bloc. A default warehouse
 * is chosen only after both the order and the warehouse list have loaded.
 */
#include "erp_module/src/delivery/screen/delivery_creation_page.h"

#include "config_module/src/config.h"
#include "core_base/src/di/di.h"
#include "core_module/src/design/page_bg_view.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/accessibility/keyboard_focus.h"
#include "core_module/src/ui/app_bar/app_bar_column.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/calendar/pavu_day_picker.h"
#include "core_module/src/ui/calendar/show_calendar_view.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/pavu_confirm_dialog.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/file_picker/image/abs_image_process.h"
#include "core_module/src/ui/file_picker/pavu_file_picker_controller.h"
#include "core_module/src/ui/file_picker/picker/file_pickers.h"
#include "core_module/src/ui/file_picker/upload/abs_upload_file.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/widget/state_views.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/carrier_batch/screen/carrier_information_panel.h"
#include "erp_module/src/carrier_batch/widget/batch_selector_bottom_sheet.h"
#include "erp_module/src/carrier_batch/widget/carrier_selector_bottom_sheet.h"
#include "erp_module/src/delivery/bloc/delivery_orders_creation_bloc.h"
#include "erp_module/src/delivery/screen/delivery_creation_route.h"
#include "erp_module/src/goods_picking/bloc/goods_warehouse_bloc.h"
#include "erp_module/src/goods_picking/screen/goods_orders_route.h"
#include "erp_module/src/goods_picking/screen/goods_specification_page.h"
#include "erp_module/src/goods_picking/screen/goods_warehouse_page.h"
#include "erp_module/src/goods_picking/screen/sales_orders_scan_item_route.h"
#include "erp_module/src/pricing/resolve_exchange_rate.h"
#include "erp_module/src/sales_document/sheet/change_rate_page.h"
#include "erp_module/src/sales_document/sheet/sale_line_sheet.h"
#include "erp_module/src/sales_document/sheet/sales_orders_adjustment_page.h"
#include "erp_module/src/sales_document/widget/delivery_goods_tax_mode_trigger.h"
#include "erp_module/src/sales_document/widget/sales_orders_creation_delivery_card.h"
#include "erp_module/src/sales_document/widget/sales_orders_creation_info_section.h"
#include "erp_module/src/sales_document/widget/sales_orders_creation_items_section.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_editor_routes.h"
#include "erp_module/src/stock_transfer/screen/transfer_stock_expenses_bottom_sheet.h"
#include "erp_module/src/ui/erp_attachment_picker.h"
#include "erp_module/src/ui/selector/erp_selector_sheets.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace erp_module {

namespace {

constexpr int kDeliveryPageSide = 16;
constexpr int kDeliveryPageTilesHeight = 100;
constexpr int kDeliveryPageSaveHeight = 46;

// The static keeps a share of the navigator, so the raw pointer handed out stays valid at least
// until the next call replaces it. The lookup is repeated on each call to follow a changed
// registration, and the result can be null, which callers check.
core_module::AppNavigator* deliveryPageNavigator() {
    static std::shared_ptr<core_module::AppNavigator> held;
    held = core_module::DI::tryGet<core_module::AppNavigator>();
    return held.get();
}

// A file picker over the uploader the application registered, else the default one.
std::shared_ptr<core_module::PavuFilePickerController> deliveryPageFiles() {
    return erpAttachmentPicker(9);
}

// The equal stretches above and below centre the child vertically; the alignment centres it across
// and keeps it from being widened to the full page.
QWidget* deliveryPageCentred(QWidget* child) {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->addStretch();
    layout->addWidget(child, 0, Qt::AlignHCenter);
    layout->addStretch();
    return box;
}

// A selector's pick is acted on after the sheet has closed.
void deliveryPageLater(QObject* context, std::function<void()> act) {
    // A zero timer runs the action on a later turn of the event loop, and Qt drops it if the
    // context object is destroyed first.
    QTimer::singleShot(0, context, std::move(act));
}

}  // namespace

// The order of the checks sets the precedence: an edit id wins over an association, and an
// association without a form is treated as a plain new order, as are missing arguments.
DeliveryOrderCreationPanel deliveryCreationPanelOf(const DeliveryCreationRouteArgs* args) {
    if (!args) return DeliveryOrderPanelCreation{};
    if (args->editId) return DeliveryOrderPanelEdit{*args->editId};
    if (args->association.form) return DeliveryOrderPanelAssociation{args->association};
    return DeliveryOrderPanelCreation{};
}

// Gives the expenses sheet a rate record for the document currency. A latest rate is passed on as
// it is, and may be absent; a custom rate has no record of its own, so one is put together from
// the company currency as local and the document currency as foreign. Without a document currency
// there is nothing to describe and the result is empty.
std::optional<ExchangeRateEntity> deliveryExpensesDefaultRate(const DeliveryOrderCreationState& state) {
    if (!state.currency) return std::nullopt;
    if (const auto* latest = std::get_if<ExChangeRateLatestOperation>(&state.rateOperation))
        return latest->rate;
    // std::get throws for any other alternative, so a further kind of rate operation would need
    // its own branch before this line.
    const auto& custom = std::get<ExChangeRateCustomOperation>(state.rateOperation);
    const auto& symbol = config_module::Config::symbol();
    ExchangeRateEntity record;
    record.localCurrencyId = symbol.currencyId;
    record.localCurrency = symbol.currencyCode.toStdString();
    record.foreignCurrencyId = state.currency->id;
    record.foreignCurrency = state.currency->currencyCode;
    // the typed rate is per one unit, a record's per magnifyNum units
    record.magnifyNum = custom.magnification != 0 ? custom.magnification : 1;
    // With a typed rate of 0.05 and a magnification of 100, the record holds 5 per 100 units. A
    // magnification of 0 has already been replaced by 1, which leaves the rate per single unit.
    record.rate = magnifiedRateText(QString::fromStdString(custom.rate), record.magnifyNum);
    record.effectiveDate = custom.date;
    return record;
}

// The frame must exist before anything is rendered, because render switches the stack that
// buildFrame makes. The two loads, of the order and of the warehouses, may finish in either order,
// so both streams lead to chooseDefaultWarehouse and the later one makes the choice.
DeliveryCreationPage::DeliveryCreationPage(DeliveryOrderCreationPanel panel, QWidget* parent)
    : QWidget(parent),
      bloc_(std::make_unique<DeliveryOrderCreationBloc>(std::move(panel))),
      warehouseBloc_(std::make_shared<GoodsWarehouseBloc>()),
      files_(deliveryPageFiles()) {
    setObjectName(QStringLiteral("DeliveryCreationPage"));
    buildFrame();
    warehouseBloc_->add(GoodsWarehouseLoadData{});
    // the automatic warehouse waits for the opening load: a saved or converted order keeps its own
    warehouses_ =
        warehouseBloc_->stream().listen([this](const GoodsWarehouseState&) { chooseDefaultWarehouse(); });
    // Serves only the opening load: fillFirstLoaded cancels this subscription once the order has
    // loaded. The warehouse choice is tried in the same call, which covers the case where the
    // warehouse list was there first.
    firstLoaded_ = bloc_->stream().listen([this](const DeliveryOrderCreationState& state) {
        fillFirstLoaded(state);
        chooseDefaultWarehouse();
    });
    states_ = bloc_->stream().listen([this](const DeliveryOrderCreationState& state) { render(state); });
    // Draws the state the bloc holds now, so the page does not depend on a further event to show
    // its first view.
    render(bloc_->state());
}

DeliveryCreationPage::~DeliveryCreationPage() {
    // the lines' cards go while the bloc is open: a quantity field losing its focus as its card
    // goes calls back
    delete items_;
    items_ = nullptr;
    // The listeners capture a bare this, so they are cancelled before the blocs close and before
    // the members they use are destroyed.
    states_.cancel();
    firstLoaded_.cancel();
    warehouses_.cancel();
    bloc_->close();
    warehouseBloc_->close();
}

QWidget* DeliveryCreationPage::saveButton() const {
    return save_;
}

QWidget* DeliveryCreationPage::currentView() const {
    return stack_->currentWidget();
}

// Null until the form has been built. The panel is looked up afresh because renderCarrier replaces
// it when the carrier changes, so a caller should not keep the pointer across state changes.
CarrierInformationPanel* DeliveryCreationPage::carrierPanel() const {
    return carrier_ ? carrier_->findChild<CarrierInformationPanel*>() : nullptr;
}

// isHidden() reports whether the section itself was hidden, not whether it is on screen, so the
// answer also holds while the page or its window is not shown.
bool DeliveryCreationPage::showsLineParts() const {
    return items_ && !items_->isHidden();
}

void DeliveryCreationPage::buildFrame() {
    const auto s = erp_module::ErpTexts::current();
    // The title depends on the panel the bloc was opened with, not on the loaded state, so it can
    // be set before the order arrives.
    const bool edit = std::holds_alternative<DeliveryOrderPanelEdit>(bloc_->panel());
    // every container joins the page before it is filled: under the theme's style sheet a widget
    // joining a parent restyles all it holds, so a page built from the bottom up restyles its
    // form once a level
    auto* content = new QWidget;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new core_module::PageBgView(content));
    auto* column = core_module::appBarColumn(
        content, {.title = edit ? s.delivery_order_title_edit() : s.delivery_order_title_create()});
    stack_ = new QStackedWidget;
    column->addWidget(stack_, 1);
    // The first widget added to a QStackedWidget becomes its current one, so the page opens on the
    // loading view.
    loading_ = deliveryPageCentred(new core_module::LoadingIndicator);
    stack_->addWidget(loading_);
    QPointer<DeliveryCreationPage> self(this);
    // Retry only sends an event; the view changes when the bloc answers with a new page status.
    failed_ = deliveryPageCentred(new core_module::ErrorRetryWidget([self] {
        if (self) self->bloc_->add(DeliveryOrderRetry{});
    }));
    stack_->addWidget(failed_);
    // the form is made once the order has loaded, under the page already in its window: a form
    // made here would be restyled whole as the page joins the window
    form_ = new QWidget;
    stack_->addWidget(form_);
}

// Called once, by render, on the first successful state; a set info_ marks the form as built. The
// items, delivery and carrier parts are made empty here and get their content from render, while
// the information section gets its values at once. The scroll area takes the spare height and the
// save bar sits below it, so the button stays in view while the form scrolls.
void DeliveryCreationPage::buildForm(QWidget* form, const DeliveryOrderCreationState& state) {
    const auto s = erp_module::ErpTexts::current();
    QPointer<DeliveryCreationPage> self(this);
    auto* formColumn = core_module::columnLayout(form, {}, 0);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    formColumn->addWidget(scroll, 1);
    auto* body = new QWidget;
    scroll->setWidget(body);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(kDeliveryPageSide, 8, kDeliveryPageSide, 0);
    column->setSpacing(12);

    // made with what it shows first: its cells are made once
    info_ = new SalesOrdersCreationInfoSection(infoParams(state), body);
    info_->setProperty(core_module::kKeyboardStartProperty, true);  // the editor's first field, Customer
    column->addWidget(info_);
    auto* tiles = new SalesOrdersCreationPanelSection({.onSelectGoods =
                                                           [self] {
                                                               if (self) self->selectGoods();
                                                           },
                                                       .onScanBarcode =
                                                           [self] {
                                                               // A QCoro task starts at once and runs on after the
                                                               // task object is dropped, so the local variable does
                                                               // not have to outlive the tap.
                                                               if (self) auto scanning = self->scanBarcode();
                                                           },
                                                       .showSmartOrdering = false},
                                                      body);
    tiles->setFixedHeight(kDeliveryPageTilesHeight);
    column->addWidget(tiles);
    items_ = new SalesOrdersCreationItemsSection({}, body);
    column->addWidget(items_);
    delivery_ = new SalesOrdersCreationDeliveryCard(
        [self](int64_t method) {
            if (self) self->bloc_->add(DeliveryOrderDeliveryMethodChanged{method});
        },
        [self] {
            if (self) self->showShippingAddress();
        },
        body);
    column->addWidget(delivery_);
    // Only a holder for the carrier panel: renderCarrier can replace the panel inside it without
    // disturbing the order of the sections in the column.
    carrier_ = new QWidget(body);
    carrierRow_ = new QVBoxLayout(carrier_);
    carrierRow_->setContentsMargins(0, 0, 0, 0);
    column->addWidget(carrier_);
    attach_ = new SalesOrdersCreationAttachSection({.files = files_}, body);
    column->addWidget(attach_);
    // Leaves room after the last section; the stretch that follows takes any spare height, so a
    // short form stays at the top instead of spreading out.
    column->addSpacing(100);
    column->addStretch();

    auto* bar = new QWidget;
    formColumn->addWidget(bar);
    // A child widget lets its parent's background show through unless auto-fill is on, so the
    // white set in the palette below would not be painted without this.
    bar->setAutoFillBackground(true);
    QPalette palette = bar->palette();
    palette.setColor(QPalette::Window, Qt::white);
    bar->setPalette(palette);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(kDeliveryPageSide, 8, kDeliveryPageSide, 8);
    auto* saveText =
        new core_module::TextView(s.save(), core_module::R::style().bodyMedium.withColor(Qt::white));
    save_ = new core_module::TWElevatedButton(saveText, {.onTap =
                                                             [self] {
                                                                 if (self) self->save();
                                                             },
                                                         .height = kDeliveryPageSaveHeight});
    // The label is a separate text widget inside the button, so the button is given its accessible
    // name explicitly.
    save_->setAccessibleName(s.save());
    barRow->addWidget(save_, 1);
}

// Used both to make the section and to rebuild it on each loaded state, so the first view and
// later ones cannot drift apart. The handlers are bound to the page through a QPointer and do
// nothing once it is gone.
SalesOrdersCreationInfoSection::Params DeliveryCreationPage::infoParams(
    const DeliveryOrderCreationState& state) {
    QPointer<DeliveryCreationPage> self(this);
    return {.onCustomer =
                [self] {
                    if (self) self->selectCustomer();
                },
            .onCurrency =
                [self] {
                    if (self) self->selectCurrency();
                },
            .onDate =
                [self] {
                    // The task is dropped as soon as the tap handler returns; the calendar
                    // coroutine carries on by itself.
                    if (self) auto picking = self->selectDate();
                },
            .onSalesperson =
                [self] {
                    if (self) self->selectSalesperson();
                },
            .onWarehouse =
                [self] {
                    if (self) self->selectWarehouse();
                },
            .orderNumber = typedText(&DeliveryOrderCreationState::orderNumber),
            .onOrderNumberChanged = textSender(&DeliveryOrderCreationState::orderNumber),
            .customer = state.customer,
            .currency = state.currency,
            .warehouse = state.warehouse,
            .salesperson = state.employee,
            .date = state.dateTime,
            .showExpectedDate = false,
            .showPriceLevel = false,
            .dateShowsTimeOfDay = false,
            .orderNumberTitle = erp_module::ErpTexts::current().delivery_order_document_no()};
}

// Brings the whole page in line with one state. The form is built before the stack switches to it,
// so the information section is filled when it first appears. Until the order has loaded only the
// frame is updated, and whatever the form held before stays as it was.
void DeliveryCreationPage::render(const DeliveryOrderCreationState& state) {
    const bool loaded = state.pageStatus == core_module::DataLoadingStatus::success;
    if (loaded && !info_) buildForm(form_, state);
    renderFrame(state);
    if (!loaded) return;
    QPointer<DeliveryCreationPage> self(this);
    const auto& bloc = bloc_;
    info_->rebuild(infoParams(state));
    // An order without lines shows just the information section and the two tiles. The other
    // sections are hidden and not rebuilt, so they keep their former content until a line exists
    // again.
    const bool hasLines = !state.skuList.empty();
    items_->setVisible(hasLines);
    delivery_->setVisible(hasLines);
    carrier_->setVisible(hasLines);
    attach_->setVisible(hasLines);
    if (!hasLines) return;
    const bool inTax = state.goodPriceInTax;
    // The handlers pass the line's position back to the bloc, so an index is meaningful only for
    // the list given here. Each rebuild hands over the lines and the totals rows from the same
    // state, which keeps them in step.
    items_->rebuild({
        .lines = state.skuList,
        .totals = state.staticList,
        .showBatchAndSerial = true,
        .showQuantityStepper = true,
        .onBatch =
            [self](int index, const SkuItem& line) {
                // The sheet is awaited inside the coroutine, so the handler returns at once and
                // the page stays responsive.
                if (self) auto choosing = self->chooseBatch(index, line);
            },
        .onSerial =
            [self](int index, const SkuItem& line) {
                if (self) auto editing = self->editSerials(index, line);
            },
        .onLineChanged =
            [self](int index, const SkuItem& line) {
                if (self) self->bloc_->add(DeliveryOrderUpdateIndexSkuItem{index, line});
            },
        .onRemove =
            [self](int index) {
                if (self) self->bloc_->add(DeliveryOrderRemoveIndexItem{index});
            },
        .onLineTap =
            [self](int index, const SkuItem& line) {
                if (self) self->openLine(index, line);
            },
        .taxInclusive = inTax,
        .onTaxInclusive =
            [self](bool inclusive) {
                if (self) self->bloc_->add(DeliveryOrderGoodPriceInTaxChanged{inclusive});
            },
        .onAdjustment =
            [self] {
                if (self) self->editAdjustment();
            },
        .onExpenses =
            [self] {
                if (self) auto editing = self->editExpenses();
            },
        .onExchangeRate =
            [self] {
                if (self) auto editing = self->editExchangeRate();
            },
        .currencySymbol = state.currency ? state.currency->currencySymbol : std::string(),
    });
    (void)bloc;
    delivery_->render(state.deliveryMethod, state.shippingAddress);
    renderCarrier(state);
    // The note comes from the bloc and the files from the shared picker controller, so a rebuild
    // hands over the same files_ object and does not reset what the user has picked.
    attach_->rebuild(
        {.note = typedText(&DeliveryOrderCreationState::remark),
         .onNoteChanged = textSender(&DeliveryOrderCreationState::remark),
         .files = files_,
         .customFields = state.customerCustomFields,
         .customFieldValues = state.customerCustomFieldsValueMap,
         .onCustomFieldChanged = [self](const CustomFieldEntity& field, const QString& value) {
             if (self) self->bloc_->add(DeliveryOrderCustomerCustomFieldChanged{field, value.toStdString()});
         }});
}

// Reads the bloc's current state and not the one being rendered. If render is given an older
// state, text the bloc has taken in since then is still the text shown.
QString DeliveryCreationPage::typedText(std::string DeliveryOrderCreationState::*field) const {
    return QString::fromStdString(bloc_->state().*field);
}

// The event carries the same member pointer that typedText reads, so one event type serves both
// the order number and the note, and another string field needs no new handler.
std::function<void(const QString&)> DeliveryCreationPage::textSender(
    std::string DeliveryOrderCreationState::*field) {
    return [self = QPointer(this), field](const QString& text) {
        if (self) self->bloc_->add(DeliveryOrderFieldChanged{field, text.toStdString()});
    };
}

// Does nothing while the status stays the same, so ordinary edits do not touch the stack. Any
// status other than success or failure shows the loading view, including a reload after a retry.
void DeliveryCreationPage::renderFrame(const DeliveryOrderCreationState& state) {
    const int status = static_cast<int>(state.pageStatus);
    if (status == shownStatus_) return;
    shownStatus_ = status;
    if (state.pageStatus == core_module::DataLoadingStatus::failure)
        stack_->setCurrentWidget(failed_);
    else if (state.pageStatus == core_module::DataLoadingStatus::success)
        stack_->setCurrentWidget(form_);
    else
        stack_->setCurrentWidget(loading_);
}

// Hands the files saved with the order to the picker once. Each gets a fresh id from the picker,
// so it cannot clash with a file added later. After that the picker holds the list, and later
// states do not overwrite the user's changes.
void DeliveryCreationPage::fillFirstLoaded(const DeliveryOrderCreationState& state) {
    if (state.pageStatus != core_module::DataLoadingStatus::success || !firstLoaded_.isActive()) return;
    std::vector<core_module::PavuFile> uploaded;
    for (const auto& file : state.files)
        uploaded.push_back(core_module::PavuFile{files_->nextId(), QString::fromStdString(file.url),
                                                 QString::fromStdString(file.name)});
    if (!uploaded.empty()) files_->setInitialFiles(uploaded);
    // Cancelled even when the order has no files, since the first successful load is the only one
    // that may fill the picker.
    firstLoaded_.cancel();
}

// Waits until the order and the warehouse list are both loaded, then acts once. The declared
// default comes first, otherwise the first in the list: with no default and the list A, B it picks
// A. An empty list leaves the choice open, so a later warehouse state can still make it.
void DeliveryCreationPage::chooseDefaultWarehouse() {
    if (warehouseChosen_ || bloc_->state().pageStatus != core_module::DataLoadingStatus::success) return;
    const auto* source = std::get_if<GoodsWarehouseDataSource>(&warehouseBloc_->state());
    if (!source) return;
    std::optional<WarehouseEntity> chosen = source->defaultWarehouse;
    if (!chosen && !source->warehouses.empty()) chosen = source->warehouses.front();
    if (!chosen) return;
    // Marked before the event is sent, so a state raised by that event finds the choice already
    // made.
    warehouseChosen_ = true;
    warehouses_.cancel();
    // An order that already has a warehouse keeps it; the choice still counts as made, so clearing
    // the warehouse later does not bring the default back.
    if (!bloc_->state().warehouse) bloc_->add(DeliveryOrderDidSelectWarehouse{*chosen});
}

// The panel is made again only for another carrier: each panel made lays the page out again.
void DeliveryCreationPage::renderCarrier(const DeliveryOrderCreationState& state) {
    // carrierShown_ tells "nothing drawn yet" from "drawn without a carrier". By the carrier
    // alone, a first state without one could look already shown, and the row would stay without
    // its panel.
    if (carrierShown_ && shownCarrier_ == state.carrier) return;
    carrierShown_ = true;
    shownCarrier_ = state.carrier;
    // Taking an item out of a layout does not delete its widget, so the widget and the item are
    // deleted separately. Otherwise the old panel would stay visible under the new one.
    while (auto* item = carrierRow_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QPointer<DeliveryCreationPage> self(this);
    carrierRow_->addWidget(new CarrierInformationPanel({.carrier = state.carrier,
                                                        .onTap =
                                                            [self] {
                                                                if (self)
                                                                    auto choosing = self->chooseCarrier();
                                                            },
                                                        .onDelete =
                                                            [self] {
                                                                // An event with no carrier in it removes the current
                                                                // one; chooseCarrier, by contrast, never sends an
                                                                // empty choice.
                                                                if (self)
                                                                    self->bloc_->add(
                                                                        DeliveryOrderCarrierChanged{});
                                                            }}));
}

// Guards the ways of adding goods. The customer is checked first, so with both missing only the
// customer message appears. selectGoods and scanBarcode read both optionals without checking again
// and rely on a true result.
bool DeliveryCreationPage::hasCustomerAndWarehouse() const {
    const auto s = erp_module::ErpTexts::current();
    if (!bloc_->state().customer) {
        core_module::showToast(s.please_select_customer());
        return false;
    }
    if (!bloc_->state().warehouse) {
        core_module::showToast(s.please_select_warehouse());
        return false;
    }
    return true;
}

// The rate handed to the goods pages and the line sheet. A custom rate is returned as typed; a
// latest rate that is absent or resolves to an empty text becomes "1", which leaves prices
// unconverted.
std::string DeliveryCreationPage::documentRate() const {
    if (const auto* custom = std::get_if<ExChangeRateCustomOperation>(&bloc_->state().rateOperation))
        return custom->rate;
    const auto& latest = std::get<ExChangeRateLatestOperation>(bloc_->state().rateOperation);
    if (!latest.rate) return "1";
    const std::string rate = resolveExchangeRate(bloc_->state().rateOperation);
    return rate.empty() ? std::string("1") : rate;
}

// Opens the goods page with a copy of the current lines. Unlike scanBarcode it does not wait for a
// result from the navigator; the bloc's owner token goes along with the arguments.
void DeliveryCreationPage::selectGoods() {
    if (!hasCustomerAndWarehouse()) return;
    const auto& state = bloc_->state();
    GoodsOrdersRouteArgs args;
    // Two optionals are folded into one here: no price grade and a grade without an id both arrive
    // as no grade id.
    args.param.priceGradeId = state.priceGrade ? state.priceGrade->id : std::nullopt;
    args.param.customerId = state.customer->id.value_or(0);
    args.param.warehouseId = state.warehouse->id.value_or(0);
    args.param.warehouseName = state.warehouse->name.value_or("");
    args.param.currencySymbol =
        state.currency ? std::optional<std::string>(state.currency->currencySymbol) : std::nullopt;
    args.param.rate = documentRate();
    args.param.skuList = state.skuList;
    args.param.ownerToken = bloc_->ownerToken();
    if (auto* navigator = deliveryPageNavigator())
        auto pushed = navigator->push(goodsOrdersRoute(std::move(args)));
}

// Sends the scanned lines to the bloc after the scan page closes. The state reference is used only
// before the wait, since the page and its bloc may be gone when the coroutine resumes.
QCoro::Task<> DeliveryCreationPage::scanBarcode() {
    if (!hasCustomerAndWarehouse()) co_return;
    QPointer<DeliveryCreationPage> self(this);
    const auto& state = bloc_->state();
    SalesOrdersScanItemRouteArgs args;
    args.customerID = state.customer->id.value_or(0);
    args.priceGradeId = state.priceGrade ? state.priceGrade->id : std::nullopt;
    args.rate = QString::fromStdString(documentRate());
    args.skuItems = state.skuList;
    args.warehouse = QString::fromStdString(state.warehouse->name.value_or(""));
    args.warehouseId = state.warehouse->id.value_or(0);
    auto* navigator = deliveryPageNavigator();
    if (!navigator) co_return;
    auto pushing = navigator->push(salesOrdersScanItemRoute(std::move(args)));
    const auto result = co_await std::move(pushing);
    // The page is checked first, because everything after it needs the bloc. The exact type is
    // required as well: leaving the scan page without a result, or with a value of another type,
    // changes nothing.
    if (!self || !result || result->metaType() != QMetaType::fromType<std::vector<SkuItem>>()) co_return;
    auto lines = result->value<std::vector<SkuItem>>();
    if (!lines.empty()) self->bloc_->add(DeliveryOrderScanGoodsList{std::move(lines)});
}

// The line is taken by value because the coroutine outlives the call, and the items section may
// have replaced its lines by the time the editor closes.
QCoro::Task<> DeliveryCreationPage::editSerials(int index, SkuItem line) {
    QPointer<DeliveryCreationPage> self(this);
    TransferStockSerialEditRouteArgs args;
    args.warehouseName = QString::fromStdString(line.warehouse);
    for (const auto& serial : line.serials) args.serials << QString::fromStdString(serial);
    // Moved last: the warehouse name and the serials are read from the line above, and a
    // moved-from line could no longer supply them.
    args.item = std::move(line);
    auto* navigator = deliveryPageNavigator();
    if (!navigator) co_return;
    auto pushing = navigator->push(transferStockSerialEditRoute(std::move(args)));
    const auto result = co_await std::move(pushing);
    if (!self || !result || !result->canConvert<QStringList>()) co_return;
    std::vector<std::string> serials;
    for (const auto& serial : result->toStringList()) serials.push_back(serial.toStdString());
    // An empty list is sent as well, so removing all serials in the editor reaches the bloc,
    // whereas an empty scan result is dropped.
    self->bloc_->add(DeliveryOrderModifySkuSerials{index, std::move(serials)});
}

// A closed sheet without a choice keeps the present customer. A choice is handled on a later turn
// of the event loop, because customerChosen may open a dialog of its own.
void DeliveryCreationPage::selectCustomer() {
    QPointer<DeliveryCreationPage> self(this);
    auto sheet = std::make_shared<CustomerSelectorBottomSheet>(CustomerSelectorBottomSheet::Params{
        .initialValue = bloc_->state().customer, .onSelected = [self](std::optional<CustomerEntity> chosen) {
            if (!self || !chosen) return;
            deliveryPageLater(self, [self, customer = *chosen] {
                if (self) self->customerChosen(customer);
            });
        }});
    sheet->show();
}

// Passes on the customer, then the price grade, then the currency. A customer without an active
// grade sends an empty one, so the previous customer's grade does not linger. A customer without a
// currency leaves the document's currency alone.
void DeliveryCreationPage::customerChosen(const CustomerEntity& customer) {
    bloc_->add(DeliveryOrderDidSelectCustomer{customer});
    const bool gradeOn = customer.gradeData && customer.gradeData->state.value_or(false);
    bloc_->add(DeliveryOrderSelectPriceGrade{gradeOn ? customer.gradeData : std::nullopt});
    if (!customer.currencyDTO) return;
    // With no lines there are no prices to keep, so the currency is set at once. With lines the
    // user is asked, even if the new customer has the same currency as the old one.
    if (bloc_->state().skuList.empty())
        bloc_->add(DeliveryOrderDidSelectCurrency{*customer.currencyDTO, false});
    else
        askPriceRefresh(*customer.currencyDTO, erp_module::ErpTexts::current().tip_change_customer());
}

// The customer's own currency, if there is one, is handed to the selector; the choice then goes
// through currencyChosen, which decides whether to ask about prices.
void DeliveryCreationPage::selectCurrency() {
    const auto& customer = bloc_->state().customer;
    QPointer<DeliveryCreationPage> self(this);
    chooseCustomerCurrency(this, customer, customer ? customer->currencyDTO : std::nullopt,
                           [self](CurrencyEntity chosen) {
                               if (self) self->currencyChosen(chosen);
                           });
}

// Choosing the currency already in use is ignored, so it neither raises an event nor asks about
// prices. Otherwise an empty order changes at once and one with lines asks first.
void DeliveryCreationPage::currencyChosen(const CurrencyEntity& currency) {
    const auto& state = bloc_->state();
    if (state.currency && state.currency->id == currency.id) return;
    if (state.skuList.empty())
        bloc_->add(DeliveryOrderDidSelectCurrency{currency, false});
    else
        askPriceRefresh(currency, erp_module::ErpTexts::current().tip_change_currency());
}

// Either answer changes the currency; the buttons decide only what happens to the prices. The
// confirm button keeps the existing prices and sends true, the cancel button refreshes them and
// sends false. Swapping the texts without swapping the handlers would reverse the meaning. The
// currency is captured by value because the dialog is answered after this call has returned.
void DeliveryCreationPage::askPriceRefresh(const CurrencyEntity& currency, const QString& text) {
    const auto s = erp_module::ErpTexts::current();
    QPointer<DeliveryCreationPage> self(this);
    const core_module::PavuConfirmDialog dialog{
        .title = s.tip(),
        .content = text,
        .cancelText = s.refresh_prices(),
        .confirmText = s.keep_existing_prices(),
        .onConfirm =
            [self, currency] {
                if (self) self->bloc_->add(DeliveryOrderDidSelectCurrency{currency, true});
            },
        .onCancel =
            [self, currency] {
                if (self) self->bloc_->add(DeliveryOrderDidSelectCurrency{currency, false});
            },
    };
    auto shown = dialog.show();
}

// Shares the page's warehouse bloc with the selector, so both work from the same loaded list. The
// current warehouse is marked only if it has an id.
void DeliveryCreationPage::selectWarehouse() {
    QPointer<DeliveryCreationPage> self(this);
    GoodsWarehousePage::Params params;
    params.bloc = warehouseBloc_;
    if (const auto& current = bloc_->state().warehouse; current && current->id)
        params.selectedIds = {*current->id};
    params.onSelected = [self](const WarehouseEntity& warehouse) {
        if (self) self->bloc_->add(DeliveryOrderDidSelectWarehouse{warehouse});
    };
    GoodsWarehousePage::show(std::move(params));
}

void DeliveryCreationPage::selectSalesperson() {
    QPointer<DeliveryCreationPage> self(this);
    auto sheet = std::make_shared<EmployeeSelectorBottomSheet>(EmployeeSelectorBottomSheet::Params{
        .initialValue = bloc_->state().employee, .onSelected = [self](std::optional<EmployeeEntity> chosen) {
            if (self && chosen) self->bloc_->add(DeliveryOrderDidSelectEmployee{*chosen});
        }});
    sheet->show();
}

// Uses a range calendar for a single day: the current day is given as both start and end, and only
// the start of the picked range is read. Without a date nothing is preselected.
QCoro::Task<> DeliveryCreationPage::selectDate() {
    QPointer<DeliveryCreationPage> self(this);
    const auto current = bloc_->state().dateTime;
    const std::optional<QDate> day = current ? std::optional<QDate>(current->date()) : std::nullopt;
    core_module::ShowCalendarViewOptions options;
    // The limit is 1 January of next year, so on any day of 2030 it is 1 January 2031.
    options.lastDay = QDate(QDate::currentDate().year() + 1, 1, 1);
    auto picking = core_module::showCalendarView(this, day, day, options);
    const auto picked = co_await std::move(picking);
    if (!self || !picked) co_return;
    self->bloc_->add(DeliveryOrderSelectedDate{picked->rangeStartDay, true});
}

// Collects the uploaded files and asks the bloc to confirm the order. If a file is still
// uploading, the picker throws; the user then sees a message and nothing is sent.
void DeliveryCreationPage::save() {
    // Taking the focus away makes a field that reports its value on losing focus do so now, ahead
    // of the confirm event. Without this, a quantity just typed could miss the save.
    if (auto* focused = QApplication::focusWidget()) focused->clearFocus();
    std::vector<core_module::PavuImageEntity> uploaded;
    try {
        uploaded = files_->uploadedImages();
    } catch (const std::exception&) {
        core_module::showToast(erp_module::ErpTexts::current().tip_file_uploading());
        return;
    }
    bloc_->add(DeliveryOrderConfirm{std::move(uploaded)});
}

void DeliveryCreationPage::showShippingAddress() {
    const auto& state = bloc_->state();
    // A missing customer and a customer without an id both become 0, so one check covers both
    // before the address list is asked for.
    const int64_t customerId = state.customer ? state.customer->id.value_or(0) : 0;
    if (customerId == 0) {
        core_module::showToast(erp_module::ErpTexts::current().please_select_customer());
        return;
    }
    auto choosing = chooseAddress(customerId, state.shippingAddress.has_value());
}

// Takes plain values instead of the state, because the state may change while the sheet is open.
// Closing the sheet without a choice leaves the present address in place.
QCoro::Task<> DeliveryCreationPage::chooseAddress(int64_t customerId, bool hasAddress) {
    QPointer<DeliveryCreationPage> self(this);
    auto choosing = chooseShippingAddress(customerId, hasAddress);
    auto address = co_await std::move(choosing);
    if (!self || !address) co_return;
    self->bloc_->add(DeliveryOrderShippingAddressChanged{std::move(address)});
}

// Opens one line for editing, with the document rate, currency and price grade as they are at the
// tap. The edit returns as the same event the items section sends for a changed line, at the index
// captured here.
void DeliveryCreationPage::openLine(int index, const SkuItem& line) {
    const auto& state = bloc_->state();
    auto parameter = saleLineSheetParameter(
        line, documentRate(), state.currency, state.priceGrade ? state.priceGrade->id : std::nullopt,
        [self = QPointer(this), index](const SkuItem& edited) {
            if (self) self->bloc_->add(DeliveryOrderUpdateIndexSkuItem{index, edited});
        });
    // the serials of a serial line are its quantity
    GoodsSpecificationPage::show(std::move(parameter), !line.serialManaged);
}

// Starts from the figures kept beside the state, which hold the adjustment as last accepted. The
// text is passed on as typed, and judging it is left to the bloc.
void DeliveryCreationPage::editAdjustment() {
    showAdjustmentPage(QString::fromStdString(bloc_->figures().adjustment),
                       [self = QPointer(this)](const QString& text) {
                           if (self) self->bloc_->add(DeliveryOrderUpdateAdjustment{text.toStdString()});
                       });
}

// The sheet gets the present costs together with a default rate in the form of a record. Only the
// costs are read from its result; the document rate is not changed from here.
QCoro::Task<> DeliveryCreationPage::editExpenses() {
    QPointer<DeliveryCreationPage> self(this);
    const auto& state = bloc_->state();
    auto showing = TransferStockExpensesBottomSheet::show(state.costs, state.currency,
                                                          deliveryExpensesDefaultRate(state));
    const auto result = co_await std::move(showing);
    if (!self || !result) co_return;
    self->bloc_->add(DeliveryOrderUpdateCosts{result->costs});
}

// Without a document currency there is no rate to edit, so the page does not open. The currency
// reference is used only before the wait, as the bloc may have changed or gone by the time the
// user answers.
QCoro::Task<> DeliveryCreationPage::editExchangeRate() {
    QPointer<DeliveryCreationPage> self(this);
    const auto& currency = bloc_->state().currency;
    if (!currency) co_return;
    auto opening = showChangeRatePage(ChangeRatePage::paramsFor(*currency, bloc_->state().rateOperation));
    const auto operation = co_await std::move(opening);
    if (!self || !operation) co_return;
    self->bloc_->add(DeliveryOrderUpdateRate{*operation, true});
}

// The line is a copy for the same reason as in editSerials. The selector is told the goods, the
// specification, the warehouse and the batch already chosen, and the pick goes back by line index.
// Closing the sheet keeps the old batch.
QCoro::Task<> DeliveryCreationPage::chooseBatch(int index, SkuItem line) {
    QPointer<DeliveryCreationPage> self(this);
    BatchSelectorBottomSheet::Params params;
    params.goodSpecificsInfoId = line.skuId;
    params.goodsId = line.goodsId;
    params.warehouseId = line.warehouseId;
    params.selectedBatch = line.batch;
    params.validityStatus = line.validityStatus;
    params.expirationDate = line.expirationDate;
    auto choosing = BatchSelectorBottomSheet::show(std::move(params));
    const auto batch = co_await std::move(choosing);
    if (!self || !batch) co_return;
    self->bloc_->add(DeliveryOrderModifySkuBatch{index, batch});
}

// Closing the selector keeps the current carrier; removing it goes through the panel's own delete
// handler.
QCoro::Task<> DeliveryCreationPage::chooseCarrier() {
    QPointer<DeliveryCreationPage> self(this);
    auto choosing = CarrierSelectorBottomSheet::show();
    const auto carrier = co_await std::move(choosing);
    if (!self || !carrier) co_return;
    self->bloc_->add(DeliveryOrderCarrierChanged{carrier});
}

}  // namespace erp_module
