/*
 * Runs the invoice editor as a loop: an action by the user becomes an event for the bloc, the bloc
 * answers with a new state, and render() hands that state to the form, items and notes sections.
 * The sections are created once and then rebuilt in place. Choices that need a sheet, dialog or
 * calendar finish later, when the page may already be gone, so those paths hold a guarded pointer
 * and check it before they add their event. Start and end depend on order: the listener is in
 * place before the first event is added, and the items section is deleted before the bloc closes.
 */
#include "erp_module/src/invoice/screen/invoice_edit_page.h"

#include "core_base/src/helper/string_ext.h"
#include "core_module/src/design/page_bg_view.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/app_bar/app_bar_column.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/calendar/show_calendar_view.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/common/transparent_scroll.h"
#include "core_module/src/ui/component/pavu_confirm_dialog.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/file_picker/entity/pavu_file.h"
#include "core_module/src/ui/file_picker/pavu_file_picker_controller.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/config/current_company.h"
#include "erp_module/src/goods_picking/bloc/goods_specification_parameter.h"
#include "erp_module/src/goods_picking/screen/goods_specification_page.h"
#include "erp_module/src/goods_picking/widget/goods_order_bottom_view.h"
#include "erp_module/src/invoice/bloc/invoice_edit_bloc.h"
#include "erp_module/src/invoice/widget/invoice_edit_form_section.h"
#include "erp_module/src/pricing/resolve_exchange_rate.h"
#include "erp_module/src/sales_document/sheet/change_rate_page.h"
#include "erp_module/src/sales_document/sheet/sales_orders_adjustment_page.h"
#include "erp_module/src/sales_document/widget/delivery_goods_tax_mode_trigger.h"
#include "erp_module/src/sales_document/widget/sales_orders_creation_items_section.h"
#include "erp_module/src/ui/selector/erp_selector_sheets.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace erp_module {

namespace {

constexpr int kInvoiceEditPageGap = 12;
constexpr int kInvoiceEditSaveHeight = 46;
// The latest day the calendar offers for the invoice date, counted from today and not from the
// date already on the invoice.
constexpr int kInvoiceEditLastDayAhead = 365;

// The document currency's symbol, else its code, else nothing.
std::string invoiceEditPageSymbol(const std::optional<CurrencyEntity>& currency) {
    if (!currency) return {};
    return currency->currencySymbol.empty() ? currency->currencyCode : currency->currencySymbol;
}

// No payment gives an empty text, not a lone hyphen. With one, "01" and "CASH" read "01-CASH".
QString invoiceEditPageEtimsText(const std::optional<EtimsPaymentEntity>& payment) {
    if (!payment) return {};
    return core_module::textOrEmpty(payment->code) + QStringLiteral("-") +
           core_module::textOrEmpty(payment->codeName);
}

// The name is used twice: as the object name and as the style sheet's selector. Because of the
// selector the white background applies to this card and does not spread to the widgets inside it,
// so the name must be a valid selector and should not be reused within the card.
// WA_StyledBackground makes Qt paint that background. The layout makes the card the parent of the
// content.
QWidget* invoiceEditPageCard(QWidget* content, const char* name) {
    auto* card = new QWidget;
    card->setObjectName(QString::fromLatin1(name));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(
        QStringLiteral("#%1 { background: white; border-radius: 8px; }").arg(QLatin1String(name)));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(kInvoiceEditPageGap, kInvoiceEditPageGap, kInvoiceEditPageGap,
                               kInvoiceEditPageGap);
    column->addWidget(content);
    return card;
}

}  // namespace

InvoiceEditPage::InvoiceEditPage(InvoiceEditParams params,
                                 std::shared_ptr<core_module::AbsUploadFile> uploader, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("InvoiceEditPage"));
    // Has to be read before the next statement, which moves the params into the bloc.
    const bool editing = std::holds_alternative<InvoiceEditIdParams>(params);
    bloc_ = std::make_unique<InvoiceEditBloc>(std::move(params), std::move(uploader));
    const erp_module::ErpTexts s;

    auto* content = new QWidget;
    auto* page =
        core_module::appBarColumn(content, {.title = editing ? s.edit_invoice() : s.create_invoice()});

    // The indicator and the scroll area below take the same stretch, and render() shows one and
    // hides the other, so they appear to share one place.
    loading_ = new core_module::LoadingIndicator;
    page->addWidget(loading_, 1);

    // The sections start with empty values; the first render() at the end of this constructor
    // fills them.
    form_ = new InvoiceEditFormSection({});
    items_ = new SalesOrdersCreationItemsSection({});
    attach_ = new SalesOrdersCreationAttachSection(
        {.onNoteChanged =
             [this](const QString& note) {
                 // The event names its field by a pointer to member, so one event type serves both
                 // the note and the invoice number.
                 bloc_->add(InvoiceEditFieldChanged{&InvoiceAggregate::note, note.toStdString()});
             },
         .files = bloc_->filePickerController()});
    auto* cards = new QWidget;
    auto* column = new QVBoxLayout(cards);
    column->setContentsMargins(16, kInvoiceEditPageGap, 16, kInvoiceEditPageGap);
    column->setSpacing(kInvoiceEditPageGap);
    // each section as tall as its content; the scroll area scrolls, nothing is squeezed
    for (QWidget* section : {static_cast<QWidget*>(form_), invoiceEditPageCard(items_, "invoiceEditItems"),
                             invoiceEditPageCard(attach_, "invoiceEditNotes")}) {
        section->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        column->addWidget(section);
    }
    // The sections have a fixed height, so this stretch takes up what is left over and keeps them
    // at the top.
    column->addStretch(1);
    auto* scroll = core_module::transparentScroll(QStringLiteral("invoiceEditScroll"), cards);
    page->addWidget(scroll, 1);
    // What render() hides is the whole scroll area. The save bar is added outside it, so it stays
    // in view while the page loads and while the cards scroll.
    sections_ = scroll;

    auto* saveText =
        new core_module::TextView(s.save(), core_module::R::style().bodyMedium.withColor(Qt::white));
    auto* saveButton = new core_module::TWElevatedButton(
        saveText, {.onTap = [this] { save(); }, .height = kInvoiceEditSaveHeight});
    saveButton->setAccessibleName(s.save());
    auto* bar = new QWidget;
    auto* barRow = new QVBoxLayout(bar);
    barRow->setContentsMargins(16, kInvoiceEditPageGap, 16, kInvoiceEditPageGap);
    barRow->addWidget(saveButton);
    page->addWidget(bar);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new core_module::PageBgView(content));

    // The current state is drawn by hand, so the page has its content without waiting for the bloc
    // to send something.
    render(bloc_->state());
    states_ = bloc_->stream().listen([this](const InvoiceEditState& state) { render(state); });
    // Added last, when the listener is already in place, so that the states it leads to reach
    // render().
    bloc_->add(InvoiceEditInitial{});
}

// The guarded pointers in the item callbacks are still set while this body runs, so their check
// alone would not stop a late call; the bloc has to be open to receive it.
InvoiceEditPage::~InvoiceEditPage() {
    // the lines' cards go while the bloc is open: a quantity field losing its focus as its card
    // goes calls back
    delete items_;
    // Deleting a child takes it out of its parent's list, so the QWidget destructor does not
    // delete it a second time.
    items_ = nullptr;
    // Cancelled before the bloc closes, so that no state sent on the way reaches render(), which
    // would use the deleted items section.
    states_.cancel();
    bloc_->close();
}

// Passes the full set of values and callbacks every time, not just what changed, so a section
// never has to merge an old state with a new one.
void InvoiceEditPage::render(const InvoiceEditState& state) {
    const bool loading = state.pageStatus == core_module::DataLoadingStatus::loading;
    loading_->setVisible(loading);
    sections_->setVisible(!loading);
    // Lines taken from a source document lock both the customer and the currency. Without them a
    // new invoice lets the user change both, while a saved one lets the user change the currency
    // but not the customer.
    const bool fromSource = state.hasSourceLines();
    // Becomes null once the page is destroyed. The callbacks of the items section check it first,
    // because they may be called later than the action that caused them.
    QPointer<InvoiceEditPage> self(this);
    form_->rebuild({
        .customer = state.customer ? core_module::textOrEmpty(state.customer->name) : QString(),
        .customerTappable = !bloc_->isEditing() && !fromSource,
        .showCurrency = currentCompanyMultiCurrency() == 1,
        .currency = state.currency ? QString::fromStdString(state.currency->currencyCode) : QString(),
        .currencyTappable = !fromSource,
        .date = state.invoiceDate,
        .invoiceNo = QString::fromStdString(state.invoiceNo),
        .salesperson = state.salesperson ? QString::fromStdString(state.salesperson->name) : QString(),
        .paymentTerms = state.paymentTerms ? core_module::textOrEmpty(state.paymentTerms->name) : QString(),
        .dueDate = state.dueDate,
        .showEtims = state.showEtims,
        .etimsPayment = invoiceEditPageEtimsText(state.etimsPayment),
        .onCustomer = [this] { selectCustomer(); },
        .onCurrency = [this] { selectCurrency(); },
        .onDate = [this] { (void)selectInvoiceDate(); },
        .onInvoiceNoChanged =
            [this](const QString& text) {
                bloc_->add(InvoiceEditFieldChanged{&InvoiceAggregate::invoiceNo, text.toStdString()});
            },
        .onSalesperson = [this] { selectSalesperson(); },
        .onPaymentTerms = [this] { selectPaymentTerms(); },
        .onEtimsPayment = [this] { selectEtimsPayment(); },
    });
    const bool includeTax = state.includeTaxGoods;
    items_->rebuild({
        .lines = state.skuList,
        .totals = state.staticList,
        .onRemove =
            [self](int index) {
                if (!self) return;
                // Looks the line up in the bloc's present state, not in the one that was drawn,
                // since the list may have changed in between. With three lines the indexes 0 to 2
                // pass, and -1 or 3 is ignored.
                const auto& lines = self->bloc_->state().skuList;
                if (index >= 0 && static_cast<std::size_t>(index) < lines.size())
                    self->bloc_->add(InvoiceEditRemoveSkuItem{lines[static_cast<std::size_t>(index)]});
            },
        .onLineTap =
            [self](int index, const SkuItem& line) {
                if (self) self->editLine(index, line);
            },
        .taxInclusive = includeTax,
        .onTaxInclusive =
            [self](bool inclusive) {
                if (self) self->bloc_->add(InvoiceEditModifyIncludeTax{inclusive});
            },
        .onAdjustment =
            [self] {
                if (self) self->changeAdjustment();
            },
        .onExchangeRate =
            [self] {
                if (self) (void)self->changeRate();
            },
        .currencySymbol = invoiceEditPageSymbol(state.currency),
    });
    attach_->rebuild(
        {.note = QString::fromStdString(state.note),
         .onNoteChanged =
             [this](const QString& note) {
                 bloc_->add(InvoiceEditFieldChanged{&InvoiceAggregate::note, note.toStdString()});
             },
         .files = bloc_->filePickerController()});
}

// Collects the files before anything is sent. If one of them is not uploaded yet the controller
// throws, the user gets a message and no save event is added, so an invoice is not sent with part
// of its files. Other exceptions are not caught here.
void InvoiceEditPage::save() {
    std::vector<core_module::PavuImageEntity> files;
    try {
        files = bloc_->filePickerController()->uploadedImages();
    } catch (const core_module::ImageNotUploaded&) {
        core_module::showToast(erp_module::ErpTexts().tip_file_uploading());
        return;
    }
    bloc_->add(InvoiceEditSave{std::move(files)});
}

// The pattern shared by the customer, salesperson, terms and eTIMS payment sheets: open with the
// present value, and turn a choice into an event. The section changes when the next state is
// rendered, not here.
void InvoiceEditPage::selectCustomer() {
    QPointer<InvoiceEditPage> self(this);
    auto sheet = std::make_shared<CustomerSelectorBottomSheet>(CustomerSelectorBottomSheet::Params{
        .initialValue = bloc_->state().customer,
        .onSelected = [self](std::optional<CustomerEntity> customer) {
            // A sheet may report no choice; then no event is added and the present customer stays.
            if (self && customer) self->bloc_->add(InvoiceEditCustomerChanged{std::move(*customer)});
        }});
    sheet->show();
}

void InvoiceEditPage::selectCurrency() {
    const auto& state = bloc_->state();
    // The form already makes the row untappable in this case; the check here keeps the rule even
    // if the method is reached another way.
    if (state.hasSourceLines()) return;
    QPointer<InvoiceEditPage> self(this);
    chooseCustomerCurrency(this, state.customer, state.currency, [self](CurrencyEntity chosen) {
        if (self) self->currencyChosen(std::move(chosen));
    });
}

// Compares by id and stops when the currency is the one already set, so the question about prices
// is not asked for nothing. Without a current currency any choice goes on.
void InvoiceEditPage::currencyChosen(CurrencyEntity currency) {
    const auto& current = bloc_->state().currency;
    if (current && current->id == currency.id) return;
    (void)askCurrencyPrices(std::move(currency));
}

// The currency is taken by value because the coroutine outlives the call that started it; a
// reference could dangle while the dialog is open.
QCoro::Task<> InvoiceEditPage::askCurrencyPrices(CurrencyEntity currency) {
    QPointer<InvoiceEditPage> self(this);
    const erp_module::ErpTexts s;
    // The two buttons are not yes and no: cancel stands for refreshing the prices and confirm for
    // keeping them. Either answer changes the currency and is passed on with it. Closing the
    // dialog without an answer leaves the currency as it was.
    const core_module::PavuConfirmDialog tip{.title = s.tip(),
                                             .content = s.tip_change_currency(),
                                             .cancelText = s.refresh_prices(),
                                             .confirmText = s.keep_existing_prices()};
    auto asking = tip.show(window());
    const auto answer = co_await std::move(asking);
    // The page may have been destroyed during the wait, so from here on its members are reached
    // through self and not through this.
    if (!self || !answer) co_return;
    self->bloc_->add(InvoiceEditDidSelectCurrency{std::move(currency), *answer});
}

QCoro::Task<> InvoiceEditPage::selectInvoiceDate() {
    QPointer<InvoiceEditPage> self(this);
    const auto& date = bloc_->state().invoiceDate;
    // Copied out before the wait, because the bloc may replace its state while the calendar is
    // open.
    const std::optional<QDate> day = date ? std::optional<QDate>(date->date()) : std::nullopt;
    core_module::ShowCalendarViewOptions options;
    options.lastDay = QDate::currentDate().addDays(kInvoiceEditLastDayAhead);
    // Start and end are the same day, so the calendar's range opens as a single date. For the same
    // reason just the start of the picked range is used below.
    options.rangeEndDay = day;
    auto picking = core_module::showCalendarView(this, day, day, options);
    const auto picked = co_await std::move(picking);
    if (!self || !picked) co_return;
    self->bloc_->add(InvoiceEditInvoiceDateChanged{picked->rangeStartDay});
}

void InvoiceEditPage::selectSalesperson() {
    QPointer<InvoiceEditPage> self(this);
    auto sheet = std::make_shared<EmployeeSelectorBottomSheet>(EmployeeSelectorBottomSheet::Params{
        .initialValue = bloc_->state().salesperson,
        .onSelected = [self](std::optional<EmployeeEntity> person) {
            if (self && person) self->bloc_->add(InvoiceEditSalespersonChanged{std::move(*person)});
        }});
    sheet->show();
}

// No due date is worked out on this page: it sends the terms and shows whatever due date the next
// state holds.
void InvoiceEditPage::selectPaymentTerms() {
    QPointer<InvoiceEditPage> self(this);
    auto sheet = std::make_shared<PaybackPeriodSelectorBottomSheet>(PaybackPeriodSelectorBottomSheet::Params{
        .initialValue = bloc_->state().paymentTerms,
        .onSelected = [self](std::optional<PaybackPeriodEntity> terms) {
            if (self && terms) self->bloc_->add(InvoiceEditPaymentTermsChanged{std::move(*terms)});
        }});
    sheet->show();
}

void InvoiceEditPage::selectEtimsPayment() {
    QPointer<InvoiceEditPage> self(this);
    auto sheet = std::make_shared<EtimsPaymentSelectorBottomSheet>(EtimsPaymentSelectorBottomSheet::Params{
        .initialValue = bloc_->state().etimsPayment,
        .onSelected = [self](std::optional<EtimsPaymentEntity> payment) {
            if (self && payment) self->bloc_->add(InvoiceEditModifyEtimsPayment{std::move(*payment)});
        }});
    sheet->show();
}

// Without a currency there is no rate to change, so nothing opens. The currency is copied, not
// referenced, since the coroutine waits for the user.
QCoro::Task<> InvoiceEditPage::changeRate() {
    QPointer<InvoiceEditPage> self(this);
    const auto currency = bloc_->state().currency;
    if (!currency) co_return;
    auto editing = showChangeRatePage(ChangeRatePage::paramsFor(*currency, bloc_->aggregate().rateOperation));
    const auto operation = co_await std::move(editing);
    // Leaving the rate page without a result adds no event, so the present rate stays in force.
    if (!self || !operation) co_return;
    self->bloc_->add(InvoiceEditUpdateCurrencyAmount{*operation, true});
}

// The adjustment goes in and comes back as text; it is not parsed or checked here.
void InvoiceEditPage::changeAdjustment() {
    QPointer<InvoiceEditPage> self(this);
    showAdjustmentPage(QString::fromStdString(bloc_->aggregate().adjustment()), [self](const QString& value) {
        if (self) self->bloc_->add(InvoiceEditModifyAdjustment{value.toStdString()});
    });
}

// Opens the goods page on a copy of the line, so nothing changes in the invoice until the user
// confirms.
void InvoiceEditPage::editLine(int index, const SkuItem& line) {
    QPointer<InvoiceEditPage> self(this);
    GoodsSpecificationParameter parameter;
    parameter.warehouseId = line.warehouseId;
    parameter.warehouseName = line.warehouse;
    parameter.goodsId = line.goodsId;
    parameter.skuItem = line;
    // The rate is resolved from the operation the aggregate holds now, so a rate the user has
    // changed applies here as well.
    parameter.exchangeRate = resolveExchangeRate(bloc_->aggregate().rateOperation);
    parameter.currencySymbol = invoiceEditPageSymbol(bloc_->state().currency);
    // The warehouse is hidden and the unit is fixed, but the warehouse's id and name are still
    // passed along from the line.
    parameter.showWarehouse = false;
    parameter.unitSelectable = false;
    // The goods page hands back a list, while this edits a single line, so the first entry
    // replaces the one at the index remembered from the tap. An empty list changes nothing.
    parameter.onConfirm = [self, index](const std::vector<SkuItem>& lines, QPointer<QWidget>) {
        if (self && !lines.empty())
            self->bloc_->add(InvoiceEditModifySkuItem{static_cast<std::size_t>(index), lines.front()});
    };
    // The parameter is moved away here, so its fields must be set before this call.
    GoodsSpecificationPage::show(std::move(parameter));
}

}  // namespace erp_module
