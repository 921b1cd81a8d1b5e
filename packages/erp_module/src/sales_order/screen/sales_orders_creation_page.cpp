/*
 * Shows the form for a sales order, turning what the user does into events for the creation bloc
 * and redrawing from the states that come back. Selector sheets and the question dialog are
 * replaceable functions in the options, with defaults filled in before use. A customer, currency
 * or price grade choice may first ask what should happen to existing prices, so those paths are
 * coroutines that check after each wait that the page and its bloc are still there. Goods come in
 * by three routes: a picker that answers through the event bus, a scan page that returns its
 * lines, and an assistant that calls back. Attachments stay in the file controller until saving,
 * when the uploaded ones go along with the confirm event.
 */
#include "erp_module/src/sales_order/screen/sales_orders_creation_page.h"

#include "config_module/src/config.h"
#include "core_base/src/di/di.h"
#include "core_module/src/design/page_bg_view.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/calendar/show_calendar_view.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/pavu_confirm_dialog.h"
#include "core_module/src/ui/file_picker/entity/pavu_file.h"
#include "core_module/src/ui/file_picker/image/abs_image_process.h"
#include "core_module/src/ui/file_picker/pavu_file_picker_controller.h"
#include "core_module/src/ui/file_picker/picker/file_pickers.h"
#include "core_module/src/ui/file_picker/upload/abs_upload_file.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/goods_picking/bloc/goods_warehouse_bloc.h"
#include "erp_module/src/goods_picking/screen/goods_orders_route.h"
#include "erp_module/src/goods_picking/screen/goods_specification_page.h"
#include "erp_module/src/goods_picking/screen/goods_warehouse_page.h"
#include "erp_module/src/goods_picking/screen/sales_orders_scan_item_route.h"
#include "erp_module/src/order_assistant/screen/rariz_uzive_route.h"
#include "erp_module/src/pricing/resolve_exchange_rate.h"
#include "erp_module/src/sales_document/sheet/change_rate_page.h"
#include "erp_module/src/sales_document/sheet/sale_line_sheet.h"
#include "erp_module/src/sales_document/sheet/sales_orders_adjustment_page.h"
#include "erp_module/src/sales_document/widget/sales_orders_creation_delivery_card.h"
#include "erp_module/src/sales_document/widget/sales_orders_creation_info_section.h"
#include "erp_module/src/sales_document/widget/sales_orders_creation_items_section.h"
#include "erp_module/src/sales_order/bloc/sales_orders_creation_bloc.h"
#include "erp_module/src/ui/erp_attachment_picker.h"
#include "erp_module/src/ui/selector/erp_selector_sheets.h"

#include <QApplication>
#include <QEasingCurve>
#include <QHBoxLayout>
#include <QMetaType>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariant>

#include <utility>

namespace erp_module {

namespace {

constexpr int64_t kSalesCreationDelivery = 1;
constexpr int64_t kSalesCreationPickup = 2;
constexpr int kSalesCreationScrollMs = 800;

std::shared_ptr<core_module::PavuFilePickerController> salesCreationPicker() {
    return erpAttachmentPicker(9);
}

// A selector sheet whose single choice reaches `chosen`.
template <class Sheet, class T>
void salesCreationOpenSheet(std::optional<T> current, std::function<void(T)> chosen) {
    auto sheet = std::make_shared<Sheet>(
        typename Sheet::Params{.initialValue = std::move(current),
                               .onSelected = [chosen = std::move(chosen)](std::optional<T> value) {
                                   // A sheet that reports no value is ignored here, so `chosen`
                                   // runs for real choices alone.
                                   if (value && chosen) chosen(std::move(*value));
                               }});
    sheet->show();
}

// Two missing grades are the same and a missing one differs from a present one. Two present grades
// are compared by id alone: id 5 equals id 5 even if their other data differ.
bool salesCreationSameGrade(const std::optional<PriceGradeEntity>& a,
                            const std::optional<PriceGradeEntity>& b) {
    if (!a || !b) return !a && !b;
    return a->id == b->id;
}

core_module::PavuConfirmDialog salesCreationTip(QString content, QString confirm, QString cancel) {
    core_module::PavuConfirmDialog dialog;
    dialog.title = erp_module::ErpTexts::current().tip();
    dialog.content = std::move(content);
    dialog.confirmText = std::move(confirm);
    dialog.cancelText = std::move(cancel);
    return dialog;
}

}  // namespace

// The order of steps matters. The file controller must exist before fillFrom() puts files into it,
// and the bloc before buildBody(), which reads the remark from its state. Both subscriptions are
// in place before the first events go out, so the states those cause are not missed.
SalesOrdersCreationPage::SalesOrdersCreationPage(SalesOrdersParameter param, Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    setObjectName(QStringLiteral("SalesOrdersCreationPage"));
    installDefaultPickers();
    files_ = options_.files ? options_.files : salesCreationPicker();
    warehouseBloc_ = options_.warehouses ? options_.warehouses : std::make_shared<GoodsWarehouseBloc>();
    const auto* editing = std::get_if<SalesOrdersEditing>(&param.panel);
    const bool isEditing = editing != nullptr;
    const bool hasWarehouse = editing && editing->warehouseId.has_value();
    if (editing) fillFrom(*editing);
    bloc_ = std::make_unique<SalesOrdersCreationBloc>(param.panel);

    auto* content = new QWidget;
    auto* column = core_module::columnLayout(content, {}, 0);
    column->addWidget(
        new core_module::PavuAppBar({.title = erp_module::ErpTexts::current().new_sales_order()}));
    buildBody(column);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new core_module::PageBgView(content));

    // The overlay is a direct child of the page and in no layout, so it can lie over the form. Its
    // size is therefore set by hand, in render() and resizeEvent().
    overlay_ = new QWidget(this);
    overlay_->setObjectName(QStringLiteral("SalesOrdersCreationSaveOverlay"));
    overlay_->setStyleSheet(QStringLiteral("background: rgba(0, 0, 0, 60);"));
    auto* overlayColumn = new QVBoxLayout(overlay_);
    overlayColumn->addWidget(new core_module::LoadingIndicator, 0, Qt::AlignCenter);
    overlay_->hide();

    states_ = bloc_->stream().listen([this](const SalesOrdersCreationState& state) { render(state); });
    subscribeFirstWarehouse(isEditing, hasWarehouse);
    send(SalesOrdersCreationInitial{});
    send(SalesOrdersLoadCustomerCustomFieldEvent{});
    warehouseBloc_->add(GoodsWarehouseLoadData{});
    // Draws the state the bloc has now, which also gives the info section its callbacks;
    // buildBody() left them empty.
    render(bloc_->state());
}

SalesOrdersCreationPage::~SalesOrdersCreationPage() {
    // the lines' cards go while the bloc is open: a quantity field losing its focus as its card
    // goes calls back
    delete items_.data();
    // Listening stops before the blocs close, so closing cannot trigger a render of a page that is
    // half gone.
    states_.cancel();
    warehouseSubscription_.cancel();
    bloc_->close();
    // The warehouse bloc is closed even if it was handed in through the options, so whoever passes
    // one gives it up to this page.
    warehouseBloc_->close();
}

// The single way for the page to reach the creation bloc. Events arriving after the bloc has
// closed are dropped, and the `sent` hook sees an event before the bloc does.
void SalesOrdersCreationPage::send(SalesOrdersCreationEvent event) {
    if (bloc_->isClosed()) return;
    if (options_.sent) options_.sent(event);
    bloc_->add(std::move(event));
}

// Fills the gaps and leaves any function the caller supplied as it is. It must run before the
// first selection, because the handlers call these functions without checking that they are set.
void SalesOrdersCreationPage::installDefaultPickers() {
    if (!options_.customer)
        options_.customer = &salesCreationOpenSheet<CustomerSelectorBottomSheet, CustomerEntity>;
    if (!options_.priceGrade)
        options_.priceGrade = &salesCreationOpenSheet<PriceGradeSelectorBottomSheet, PriceGradeEntity>;
    if (!options_.employee)
        options_.employee = &salesCreationOpenSheet<EmployeeSelectorBottomSheet, EmployeeEntity>;
    // Currency does not go through the shared sheet template, since its sheet takes the local and
    // foreign currency ids as two further arguments.
    if (!options_.currency) {
        options_.currency = [](std::optional<CurrencyEntity> current, std::optional<int64_t> local,
                               std::optional<int64_t> foreign, std::function<void(CurrencyEntity)> chosen) {
            auto sheet = std::make_shared<CurrencySelectorBottomSheet>(
                CurrencySelectorBottomSheet::Params{
                    .initialValue = std::move(current),
                    .onSelected =
                        [chosen = std::move(chosen)](std::optional<CurrencyEntity> value) {
                            if (value && chosen) chosen(std::move(*value));
                        }},
                local, foreign);
            sheet->show();
        };
    }
    if (!options_.ask) {
        // The answer has three values: confirmed, cancelled, or none. Callers read none as no
        // decision and change nothing.
        options_.ask = [](core_module::PavuConfirmDialog dialog) -> QCoro::Task<std::optional<bool>> {
            auto shown = dialog.show();
            const auto answer = co_await std::move(shown);
            co_return answer;
        };
    }
}

// Loads the attachments of an order being edited. Each file gets its id from the controller
// itself, and its stored url takes the place of a local path.
void SalesOrdersCreationPage::fillFrom(const SalesOrdersEditing& editing) {
    std::vector<core_module::PavuFile> initial;
    for (const auto& file : editing.files) {
        initial.push_back({.id = files_->nextId(),
                           .path = QString::fromStdString(file.url),
                           .name = QString::fromStdString(file.name)});
    }
    if (!initial.empty()) files_->setInitialFiles(initial);
}

void SalesOrdersCreationPage::buildBody(QVBoxLayout* column) {
    // The loading indicator and the scroll area share the same place in the column; render() shows
    // one and hides the other.
    loading_ = new core_module::LoadingIndicator;
    column->addWidget(loading_, 1, Qt::AlignCenter);

    scroll_ = new QScrollArea;
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* inner = new QWidget;
    auto* body = new QVBoxLayout(inner);
    body->setContentsMargins(12, 12, 12, 12);
    body->setSpacing(12);

    // Empty on purpose at this point: render() rebuilds the section with its values and callbacks
    // at the end of the constructor.
    SalesOrdersCreationInfoSection::Params header;
    info_ = new SalesOrdersCreationInfoSection(header);
    body->addWidget(info_);
    body->addWidget(new SalesOrdersCreationPanelSection({.onSelectGoods = [this] { onSelectItem(); },
                                                         .onScanBarcode = [this] { onScanBarcode(); },
                                                         .onSmartOrdering = [this] { onSmartOrdering(); },
                                                         .showSmartOrdering = true}));
    // An empty holder that keeps the place between the panel and the delivery card. The items
    // section is put into it once the order has its first line.
    lines_ = new QWidget;
    lines_->setObjectName(QStringLiteral("SalesOrdersCreationLines"));
    linesColumn_ = new QVBoxLayout(lines_);
    linesColumn_->setContentsMargins(0, 0, 0, 0);
    body->addWidget(lines_);
    delivery_ = new SalesOrdersCreationDeliveryCard(
        [this](int64_t method) { send(SalesOrdersDeliveryMethodChangedEvent{method}); },
        [this] { showShippingAddress(); });
    body->addWidget(delivery_);
    SalesOrdersCreationAttachSection::Params attach;
    attach.note = typedText(&SalesOrdersCreationState::remark);
    attach.onNoteChanged = textSender(&SalesOrdersCreationState::remark);
    attach.files = files_;
    attach.onCustomFieldChanged = [this](const CustomFieldEntity& field, const QString& value) {
        send(SalesOrdersCustomerCustomFieldChangedEvent{field, value.toStdString()});
    };
    attach_ = new SalesOrdersCreationAttachSection(std::move(attach));
    body->addWidget(attach_);
    tail_ = new QWidget;
    tail_->setFixedHeight(80);  // the last section scrolls above the bottom bar
    body->addWidget(tail_);
    // Takes up leftover height, so the sections stay together at the top when the form is shorter
    // than the view.
    body->addStretch(1);
    scroll_->setWidget(inner);
    column->addWidget(scroll_, 1);

    // The bar is added to the outer column and not to the scrolled content, so Save stays in view
    // while the form scrolls.
    auto* bar = new QWidget;
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(16, 8, 16, 8);
    auto* saveText = new core_module::TextView(erp_module::ErpTexts::current().save(),
                                               core_module::R::style().titleSmall.bold());
    saveText->setAlignment(Qt::AlignCenter);
    auto* save = new core_module::TWElevatedButton(saveText, {.onTap = [this] { onSave(); }, .height = 44});
    save->setAccessibleName(erp_module::ErpTexts::current().save());
    save_ = save;
    barRow->addWidget(save_);
    column->addWidget(bar);
}

// The field is chosen by a member pointer, so one method serves all text fields: given
// &SalesOrdersCreationState::remark it returns the remark held in the bloc's current state.
QString SalesOrdersCreationPage::typedText(std::string SalesOrdersCreationState::*field) const {
    return QString::fromStdString(bloc_->state().*field);
}

// The counterpart of typedText(): the returned callback sends the new text together with the
// member pointer, so one event type covers each such field. Typing "A1" as the order number sends
// the pair of orderNumber and "A1".
std::function<void(const QString&)> SalesOrdersCreationPage::textSender(
    std::string SalesOrdersCreationState::*field) {
    return [this, field](const QString& text) { send(SalesOrdersFieldChanged{field, text.toStdString()}); };
}

// Picks a starting warehouse once, from the first usable list. A new order takes the default
// warehouse, or else the first in the list. An edited order that already has a warehouse keeps it:
// nothing is sent and listening just ends. An edited order without one takes the first. While
// there is nothing to choose from, the subscription stays open for a later list.
void SalesOrdersCreationPage::subscribeFirstWarehouse(bool editing, bool hasWarehouse) {
    warehouseSubscription_ =
        warehouseBloc_->stream().listen([this, editing, hasWarehouse](const GoodsWarehouseState& state) {
            const auto* list = std::get_if<GoodsWarehouseDataSource>(&state);
            if (!list) return;
            std::optional<WarehouseEntity> chosen;
            if (editing) {
                if (list->warehouses.empty()) return;
                if (!hasWarehouse) chosen = list->warehouses.front();
            } else if (list->defaultWarehouse) {
                chosen = list->defaultWarehouse;
            } else if (!list->warehouses.empty()) {
                chosen = list->warehouses.front();
            } else {
                return;
            }
            if (chosen) send(SalesOrdersDidSelectedWarehouse{*chosen});
            // Ends after the first usable list. The warehouse page works on the same bloc, so a
            // reload there would otherwise overwrite what the user has picked meanwhile.
            warehouseSubscription_.cancel();
        });
}

SalesOrdersCreationItemsSection* SalesOrdersCreationPage::itemsSection() const {
    return items_.data();
}

QString SalesOrdersCreationPage::noteText() const {
    return typedText(&SalesOrdersCreationState::remark);
}

// Redraws the whole form from one state. The sections take complete parameter sets, so the
// callbacks have to be passed again each time along with the values.
void SalesOrdersCreationPage::render(const SalesOrdersCreationState& state) {
    loading_->setVisible(state.loading);
    scroll_->setVisible(!state.loading);
    SalesOrdersCreationInfoSection::Params header;
    header.onCustomer = [this] { onSelectCustomer(); };
    header.onCurrency = [this] { onSelectCurrency(); };
    header.onPriceLevel = [this] { onSelectPriceGrade(); };
    header.onSalesperson = [this] { onSelectSalesperson(); };
    header.onWarehouse = [this] { onSelectWarehouse(); };
    header.onDate = [this] {
        // The coroutine runs on by itself and the task object is dropped; pickDate() does its own
        // checks when the calendar closes.
        auto picking = pickDate(true);
        (void)picking;
    };
    header.onExpectedDate = [this] {
        auto picking = pickDate(false);
        (void)picking;
    };
    header.orderNumber = typedText(&SalesOrdersCreationState::orderNumber);
    header.onOrderNumberChanged = textSender(&SalesOrdersCreationState::orderNumber);
    header.customer = state.customer;
    header.currency = state.currency;
    header.priceGrade = state.priceGrade;
    header.warehouse = state.warehouse;
    header.salesperson = state.employee;
    header.date = state.startDate;
    header.expectedDate = state.endDate;
    info_->rebuild(std::move(header));
    renderLines(state);
    delivery_->render(state.deliveryMethod, state.shippingAddress);
    overlay_->setVisible(state.saveLoading);
    // While saving, the overlay is fitted to the page and raised above its siblings, so clicks
    // land on it and not on the form below.
    if (state.saveLoading) {
        overlay_->setGeometry(rect());
        overlay_->raise();
    }
}

// Lines, delivery, attachments and the spacer appear together, and just when the order has at
// least one line. When the last line is removed the method stops after hiding them; the items
// section stays in memory and is rebuilt when a line comes back.
void SalesOrdersCreationPage::renderLines(const SalesOrdersCreationState& state) {
    const bool hasLines = !state.skuList.empty();
    lines_->setVisible(hasLines);
    delivery_->setVisible(hasLines);
    attach_->setVisible(hasLines);
    tail_->setVisible(hasLines);
    if (!hasLines) return;
    SalesOrdersCreationItemsSection::Params params;
    params.lines = state.skuList;
    params.totals = state.staticList;
    params.currencySymbol = state.currency ? state.currency->currencySymbol : std::string();
    params.onRemove = [this](int index) { send(SalesOrdersRemoveIndexItem{std::size_t(index)}); };
    // The adjustment page can outlast this one, so both the opening and the answer go through a
    // guarded pointer. The starting text is read from the aggregate on tapping, not when the
    // section was drawn.
    params.onAdjustment = [self = QPointer(this)] {
        if (!self) return;
        showAdjustmentPage(QString::fromStdString(self->bloc_->aggregate().adjustment()),
                           [self](const QString& text) {
                               if (self) self->send(SalesOrdersUpdateAdjustment{text.toStdString()});
                           });
    };
    params.onLineTap = [this](int index, const SkuItem& line) { onClickSkuItem(index, line); };
    params.onExchangeRate = [this] {
        auto opening = onClickExchangeRate();
        (void)opening;
    };
    // Made with the first line and from then on updated in place, so the layout holds a single
    // items section.
    if (items_) {
        items_->rebuild(std::move(params));
    } else {
        items_ = new SalesOrdersCreationItemsSection(std::move(params));
        linesColumn_->addWidget(items_);
    }
    // A rebuild replaces the full parameter set, so the note, files and callbacks given in
    // buildBody() are repeated here, now with the custom fields and their values.
    SalesOrdersCreationAttachSection::Params attach;
    attach.note = typedText(&SalesOrdersCreationState::remark);
    attach.onNoteChanged = textSender(&SalesOrdersCreationState::remark);
    attach.files = files_;
    attach.customFields = state.customerCustomFields;
    attach.customFieldValues = state.customerCustomFieldsValueMap;
    attach.onCustomFieldChanged = [this](const CustomFieldEntity& field, const QString& value) {
        send(SalesOrdersCustomerCustomFieldChangedEvent{field, value.toStdString()});
    };
    attach_->rebuild(std::move(attach));
}

void SalesOrdersCreationPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // No layout manages the overlay, so without this it would keep its old size when the page is
    // resized during a save.
    overlay_->setGeometry(rect());
}

void SalesOrdersCreationPage::onSelectCustomer() {
    options_.customer(bloc_->aggregate().customer(), [self = QPointer(this)](CustomerEntity customer) {
        // The choice is applied from the event loop, after the sheet's callback has returned,
        // because applyPriceGrade() may open a question dialog of its own.
        QTimer::singleShot(0, self, [self, customer = std::move(customer)] {
            if (!self) return;
            std::optional<PriceGradeEntity> grade = customer.gradeData;
            // A grade explicitly switched off is treated as no grade. One whose state is unset is
            // kept, since the comparison matches false alone.
            if (grade && grade->state == std::optional<bool>(false)) grade.reset();
            auto applying = self->applyPriceGrade(GradeSource::customerPicker, grade, customer);
            (void)applying;
        });
    });
}

void SalesOrdersCreationPage::onSelectCurrency() {
    const auto& state = bloc_->state();
    if (!state.customer) {
        core_module::ToastUtils::showMsg(erp_module::ErpTexts::current().please_select_a_customer());
        return;
    }
    // A field still being edited loses its focus before the sheet opens.
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
    const auto customerCurrency = state.customer->currencyDTO;
    std::optional<int64_t> local;
    std::optional<int64_t> foreign;
    const int64_t company = config_module::Config::symbol().currencyId;
    // The two ids are passed on when the customer's currency differs from the company's. With
    // company currency 1 and customer currency 3, local is 1 and foreign is 3; if both are 1, or
    // the customer has no currency, both stay empty.
    if (customerCurrency && customerCurrency->id != company) {
        foreign = customerCurrency->id;
        local = company;
    }
    // The sheet starts from the customer's own currency, not from the one now set on the order.
    options_.currency(customerCurrency, local, foreign, [self = QPointer(this)](CurrencyEntity currency) {
        QTimer::singleShot(0, self, [self, currency = std::move(currency)] {
            if (!self) return;
            auto applying = self->applyCurrency(currency);
            (void)applying;
        });
    });
}

// The present grade is preselected. Choosing it again is meaningful: applyPriceGrade() takes that
// as a wish to remove it.
void SalesOrdersCreationPage::onSelectPriceGrade() {
    options_.priceGrade(bloc_->aggregate().priceGrade, [self = QPointer(this)](PriceGradeEntity grade) {
        QTimer::singleShot(0, self, [self, grade = std::move(grade)] {
            if (!self) return;
            auto applying = self->applyPriceGrade(GradeSource::gradePicker, grade, std::nullopt);
            (void)applying;
        });
    });
}

void SalesOrdersCreationPage::onSelectSalesperson() {
    options_.employee(bloc_->aggregate().employee(), [self = QPointer(this)](EmployeeEntity employee) {
        // Sent directly, without the zero timer used by the other pickers, as no dialog can follow
        // from this choice.
        if (self) self->send(SalesOrdersDidSelectedEmployee{std::move(employee)});
    });
}

// The warehouse page gets this page's own bloc and so shares its loaded list. A warehouse without
// an id cannot be preselected, and the page then opens with no selection.
void SalesOrdersCreationPage::onSelectWarehouse() {
    const auto& warehouse = bloc_->state().warehouse;
    std::vector<int64_t> selected;
    if (warehouse && warehouse->id) selected.push_back(*warehouse->id);
    GoodsWarehousePage::show({.bloc = warehouseBloc_,
                              .selectedIds = selected,
                              .onSelected = [self = QPointer(this)](const WarehouseEntity& picked) {
                                  if (self) self->send(SalesOrdersDidSelectedWarehouse{picked});
                              }});
}

// Serves both dates: true changes the start date, false the end date. The page can be closed while
// the calendar is open, hence the guarded pointer made before waiting; the state reference is not
// used after it.
QCoro::Task<> SalesOrdersCreationPage::pickDate(bool isStartDate) {
    const QPointer<SalesOrdersCreationPage> self(this);
    const auto& state = bloc_->state();
    const std::optional<QDateTime> changed = isStartDate ? state.startDate : state.endDate;
    const std::optional<QDate> startDay =
        state.startDate ? std::optional<QDate>(state.startDate->date()) : std::nullopt;
    const std::optional<QDate> changedDay = changed ? std::optional<QDate>(changed->date()) : std::nullopt;
    core_module::ShowCalendarViewOptions options;
    // The last day offered is 1 January of the next year: on any day in 2030 that is 1 January
    // 2031.
    options.lastDay = QDate(QDate::currentDate().year() + 1, 1, 1);
    options.mode = core_module::PavuCalendarMode::single;
    options.rangeEndDay = changedDay;
    auto picking = core_module::showCalendarView(this, changedDay, startDay, options);
    const auto picked = co_await std::move(picking);
    // Closing the calendar without a valid day leaves the date as it was. In single mode the
    // chosen day is read from rangeStartDay.
    if (!self || !picked || !picked->rangeStartDay.isValid() || bloc_->isClosed()) co_return;
    send(SalesOrdersSelectedDate{picked->rangeStartDay, isStartDate});
}

// Rate, currency and price grade are read at the time of the tap. The edited line goes back under
// the index captured here, so it replaces the line at that position.
void SalesOrdersCreationPage::onClickSkuItem(int index, const SkuItem& line) {
    const auto& aggregate = bloc_->aggregate();
    GoodsSpecificationPage::show(
        saleLineSheetParameter(line, resolveExchangeRate(aggregate.rateOperation()), bloc_->state().currency,
                               aggregate.priceGrade ? aggregate.priceGrade->id : std::nullopt,
                               [self = QPointer(this), index](const SkuItem& edited) {
                                   if (self)
                                       self->send(SalesOrdersUpdateIndexSkuItem{std::size_t(index), edited});
                               }));
}

// Without a currency there is no rate to edit and the tap does nothing. The reference into the
// state is used just before the wait, since the state may be a different one afterwards.
QCoro::Task<> SalesOrdersCreationPage::onClickExchangeRate() {
    const QPointer<SalesOrdersCreationPage> self(this);
    const auto& currency = bloc_->state().currency;
    if (!currency) co_return;
    auto opening =
        showChangeRatePage(ChangeRatePage::paramsFor(*currency, bloc_->aggregate().rateOperation()));
    const auto operation = co_await std::move(opening);
    if (!self || !operation || bloc_->isClosed()) co_return;
    send(SalesOrdersUpdateRateEvent{*operation, true});
}

// Changes the order's currency, asking about prices if there are lines. Picking the currency
// already set ends at once, without an event or a question.
QCoro::Task<> SalesOrdersCreationPage::applyCurrency(CurrencyEntity currency) {
    const QPointer<SalesOrdersCreationPage> self(this);
    const auto& state = bloc_->state();
    if (state.currency && state.currency->id == currency.id) co_return;
    // With no lines there are no prices to keep, so the question is skipped and the keep flag is
    // false.
    if (state.skuList.empty()) {
        send(SalesOrdersDidSelectedCurrency{currency, false});
        co_return;
    }
    const auto& s = erp_module::ErpTexts::current();
    // Here the confirm button means keeping prices and cancel means refreshing them. Confirm sends
    // the currency with true, cancel sends it with false, and closing the dialog without an answer
    // leaves the currency alone.
    auto dialog = salesCreationTip(s.tip_change_currency(), s.keep_existing_prices(), s.refresh_prices());
    auto asking = options_.ask(std::move(dialog));
    const std::optional<bool> keep = co_await std::move(asking);
    if (!self || !keep || bloc_->isClosed()) co_return;
    send(SalesOrdersDidSelectedCurrency{currency, *keep});
}

QCoro::Task<> SalesOrdersCreationPage::checkRemovingPriceGrade() {
    const QPointer<SalesOrdersCreationPage> self(this);
    const auto& s = erp_module::ErpTexts::current();
    auto dialog =
        salesCreationTip(s.use_default_prices_tip(), s.use_default_prices(), s.keep_existing_prices());
    auto asking = options_.ask(std::move(dialog));
    const std::optional<bool> useDefault = co_await std::move(asking);
    // Unlike in applyCurrency(), cancel and no answer amount to the same thing here: just an
    // explicit confirm removes the grade, which is sent as an empty value.
    if (!self || useDefault != std::optional<bool>(true) || bloc_->isClosed()) co_return;
    send(SalesOrdersSelectPriceGrade{std::nullopt});
}

// The grade is taken by value because the coroutine still needs it after the dialog has closed,
// when the caller's object may be gone.
QCoro::Task<> SalesOrdersCreationPage::checkApplyNewPriceGrade(PriceGradeEntity grade) {
    const QPointer<SalesOrdersCreationPage> self(this);
    const auto& s = erp_module::ErpTexts::current();
    auto dialog =
        salesCreationTip(s.apply_new_price_tip(), s.apply_new_price_list(), s.keep_existing_prices());
    auto asking = options_.ask(std::move(dialog));
    const std::optional<bool> apply = co_await std::move(asking);
    if (!self || apply != std::optional<bool>(true) || bloc_->isClosed()) co_return;
    send(SalesOrdersSelectPriceGrade{grade});
}

// The customer goes first and the currency after it, as two events. The false flag means existing
// prices are not kept. For a customer without a currency no currency event is sent.
void SalesOrdersCreationPage::sendCustomer(const CustomerEntity& customer) {
    send(SalesOrdersDidSelectedCustomer{customer});
    if (customer.currencyDTO) send(SalesOrdersDidSelectedCurrency{*customer.currencyDTO, false});
}

// Joins two entry points. From the grade picker just the grade is at stake; from the customer
// picker the grade is settled first and the customer follows. Both arguments are held by value, as
// they are needed across the waits.
QCoro::Task<> SalesOrdersCreationPage::applyPriceGrade(GradeSource source,
                                                       std::optional<PriceGradeEntity> grade,
                                                       std::optional<CustomerEntity> customer) {
    const QPointer<SalesOrdersCreationPage> self(this);
    const bool hasLines = !bloc_->state().skuList.empty();
    const auto current = bloc_->aggregate().priceGrade;
    if (source == GradeSource::gradePicker) {
        const bool same = salesCreationSameGrade(grade, current);
        if (!hasLines) {
            // Picking the current grade again switches it off. With current grade 7, picking 7
            // sends an empty grade and picking 8 sends 8. No question is needed, as there are no
            // lines to reprice.
            send(SalesOrdersSelectPriceGrade{same ? std::nullopt : grade});
        } else if (same) {
            auto asking = checkRemovingPriceGrade();
            co_await std::move(asking);
        } else if (grade) {
            auto asking = checkApplyNewPriceGrade(*grade);
            co_await std::move(asking);
        }
        co_return;
    }
    if (!customer) co_return;
    // With no lines the customer's grade is applied unasked, and an empty one clears the grade set
    // before.
    if (!hasLines) {
        send(SalesOrdersSelectPriceGrade{grade});
        sendCustomer(*customer);
        co_return;
    }
    // The grade stays the same, so the currency is all that could affect prices. If it differs,
    // the customer is sent alone and applyCurrency() asks; the new customer therefore stands even
    // if that question is closed without an answer.
    if (salesCreationSameGrade(grade, current)) {
        const auto& stateCurrency = bloc_->state().currency;
        if (customer->currencyDTO && stateCurrency && stateCurrency->id != customer->currencyDTO->id) {
            send(SalesOrdersDidSelectedCustomer{*customer});
            auto applying = applyCurrency(*customer->currencyDTO);
            co_await std::move(applying);
            co_return;
        }
        sendCustomer(*customer);
        co_return;
    }
    // The customer's grade differs from the order's, so the user is asked whether to take it over,
    // or to drop the old one if the customer has none.
    if (grade) {
        auto asking = checkApplyNewPriceGrade(*grade);
        co_await std::move(asking);
    } else {
        auto asking = checkRemovingPriceGrade();
        co_await std::move(asking);
    }
    // The nested coroutine also returns when the page has gone, so this has to be checked again.
    // The answer itself does not matter here: a declined grade leaves the old one in place, and
    // the customer is still changed.
    if (!self || bloc_->isClosed()) co_return;
    sendCustomer(*customer);
}

// Opens the goods picker, which needs both a customer and a warehouse. The left side of the result
// holds the reason one is missing and becomes the message; the right side holds the pair.
void SalesOrdersCreationPage::onSelectItem() {
    const auto required = bloc_->aggregate().requireCustomerAndWarehouse();
    if (required.isLeft()) {
        core_module::ToastUtils::showMsg(SalesOrdersCreationBloc::messageOf(required.left()));
        return;
    }
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    const auto& [customer, warehouse] = required.right();
    const auto& state = bloc_->state();
    GoodsOrdersRouteArgs args;
    args.param.priceGradeId =
        bloc_->aggregate().priceGrade ? bloc_->aggregate().priceGrade->id : std::nullopt;
    args.param.customerId = customer.id.value_or(0);
    args.param.warehouseId = warehouse.id.value_or(0);
    args.param.warehouseName = warehouse.name.value_or(std::string());
    if (state.currency) args.param.currencySymbol = state.currency->currencySymbol;
    args.param.rate = resolveExchangeRate(bloc_->aggregate().rateOperation());
    // The picker is given the lines already on the order, along with the token of this page's
    // bloc, since its answer does not come back through the push.
    args.param.skuList = state.skuList;
    args.param.ownerToken = bloc_->ownerToken();
    auto pushing = navigator->push(goodsOrdersRoute(std::move(args)));
    (void)pushing;  // the picker answers through the event bus
}

void SalesOrdersCreationPage::onScanBarcode() {
    const auto required = bloc_->aggregate().requireCustomerAndWarehouse();
    if (required.isLeft()) {
        core_module::ToastUtils::showMsg(SalesOrdersCreationBloc::messageOf(required.left()));
        return;
    }
    auto scanning = scanGoods();
    (void)scanning;
}

// Opens the scan page and waits for the lines it returns through the navigator, in contrast to the
// goods picker's answer by event bus.
QCoro::Task<> SalesOrdersCreationPage::scanGoods() {
    const QPointer<SalesOrdersCreationPage> self(this);
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) co_return;
    const auto& state = bloc_->state();
    SalesOrdersScanItemRouteArgs args;
    args.customerID = state.customer ? state.customer->id.value_or(0) : 0;
    args.priceGradeId = bloc_->aggregate().priceGrade ? bloc_->aggregate().priceGrade->id : std::nullopt;
    args.rate = QString::fromStdString(resolveExchangeRate(bloc_->aggregate().rateOperation()));
    args.skuItems = state.skuList;
    args.warehouse =
        state.warehouse ? QString::fromStdString(state.warehouse->name.value_or(std::string())) : QString();
    args.warehouseId = state.warehouse ? state.warehouse->id.value_or(0) : 0;
    auto pushing = navigator->push(salesOrdersScanItemRoute(std::move(args)));
    const std::optional<QVariant> result = co_await std::move(pushing);
    // The result is an untyped variant, so its type must match the line list exactly. Leaving the
    // scan page without a result, or with something else, changes nothing.
    if (!self || bloc_->isClosed() || !result ||
        result->metaType() != QMetaType::fromType<std::vector<SkuItem>>())
        co_return;
    auto lines = result->value<std::vector<SkuItem>>();
    if (!lines.empty()) send(SalesOrdersScanGoodsList{std::move(lines)});
}

void SalesOrdersCreationPage::onSmartOrdering() {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    const QPointer<SalesOrdersCreationPage> self(this);
    AIOrdersParameter parameter;
    // The assistant may confirm after this page has closed, so the page, its bloc and the list are
    // each checked before use.
    parameter.onConfirm = [self](RarizUziveList orders) {
        if (!self || self->bloc_->isClosed() || !orders) return;
        self->applyAssistantResult(*orders);
    };
    auto pushing = navigator->push(rarizUziveRoute(std::move(parameter)));
    (void)pushing;
}

// Hands the assistant's goods to the bloc and returns the matching picker parameters, which hold
// the lines as they were before the event. An empty list sends nothing and returns nothing.
std::optional<GoodsOrdersParameter> SalesOrdersCreationPage::applyAssistantResult(
    std::vector<RarizUziveTotalEntity> list) {
    if (list.empty()) return std::nullopt;
    const auto& state = bloc_->state();
    GoodsOrdersParameter param;
    param.warehouseId = state.warehouse ? state.warehouse->id.value_or(0) : 0;
    param.customerId = state.customer ? state.customer->id.value_or(0) : 0;
    param.warehouseName = state.warehouse ? state.warehouse->name.value_or(std::string()) : std::string();
    if (state.currency) param.currencySymbol = state.currency->currencySymbol;
    param.skuList = state.skuList;
    param.rate = "1";
    param.priceGradeId = bloc_->aggregate().priceGrade ? bloc_->aggregate().priceGrade->id : std::nullopt;
    param.ownerToken = bloc_->ownerToken();
    // Queued instead of called directly, because the new lines are not laid out yet at this point.
    // With the page as timer context, the call is dropped if the page goes first.
    QTimer::singleShot(0, this, [this] { scrollToLines(); });
    send(SalesOrdersRarizUziveEvent{std::move(list)});
    return param;
}

void SalesOrdersCreationPage::scrollToLines() {
    if (!lines_->isVisible() || !scroll_->widget()) return;
    // Measured within the scrolled content, so the value can be compared directly with the scroll
    // bar's.
    const int target = lines_->mapTo(scroll_->widget(), QPoint(0, 0)).y();
    auto* bar = scroll_->verticalScrollBar();
    // Scrolls down, not up: with the lines at 400 and the bar already at 600 nothing moves.
    if (target <= bar->value()) return;
    auto* animation = new QPropertyAnimation(bar, "value", this);
    animation->setObjectName(QStringLiteral("SalesOrdersCreationLinesScroll"));
    animation->setDuration(kSalesCreationScrollMs);
    animation->setEasingCurve(QEasingCurve::InOutCubic);
    animation->setStartValue(bar->value());
    // The end is capped at the bar's maximum: with the lines at 900 and a maximum of 700 the
    // animation stops at 700.
    animation->setEndValue(std::min(target, bar->maximum()));
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void SalesOrdersCreationPage::showShippingAddress() {
    const auto& state = bloc_->state();
    // No customer and a customer without an id both become 0, and both lead to the message instead
    // of the address choice.
    const int64_t customerId = state.customer ? state.customer->id.value_or(0) : 0;
    if (customerId == 0) {
        core_module::ToastUtils::showMsg(erp_module::ErpTexts::current().please_select_customer());
        return;
    }
    auto choosing = chooseAddress(customerId, state.shippingAddress.has_value());
    (void)choosing;
}

QCoro::Task<> SalesOrdersCreationPage::chooseAddress(int64_t customerId, bool hasAddress) {
    const QPointer<SalesOrdersCreationPage> self(this);
    auto choosing = chooseShippingAddress(customerId, hasAddress);
    auto address = co_await std::move(choosing);
    // Leaving without an address keeps the one the order has; no event is sent.
    if (!self || !address || bloc_->isClosed()) co_return;
    send(SalesOrdersShippingAddressChangedEvent{std::move(address)});
}

void SalesOrdersCreationPage::onSave() {
    // A field that reports its value on losing focus does so now, ahead of the confirm event, so
    // the last input is part of what gets saved.
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
    std::vector<core_module::PavuImageEntity> uploaded;
    // The controller throws as long as a chosen file is not uploaded. The save then stops with a
    // message and the bloc is not told, so the user can press Save again later.
    try {
        uploaded = files_->uploadedImages();
    } catch (const core_module::ImageNotUploaded&) {
        core_module::ToastUtils::showMsg(erp_module::ErpTexts::current().tip_file_uploading());
        return;
    }
    send(SalesOrdersConfirm{std::move(uploaded)});
}

}  // namespace erp_module
