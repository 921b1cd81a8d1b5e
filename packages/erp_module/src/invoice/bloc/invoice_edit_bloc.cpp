/*
 * Drives the sales invoice editor by turning each event into a change of one aggregate and
 * emitting a state copied from it. The first load either reads a saved invoice by id or takes over
 * a prepared one, and both paths end in a single success emission that carries the document. A new
 * currency travels through three events: the rate is fetched, stored, and then the lines are
 * priced again. A save runs the field checks, the credit limit, the sending and, where configured,
 * the approval, one after the other. The saving flag and the id given by the server are shared
 * between saves, so a repeated save neither overlaps the first nor creates a second invoice.
 */
#include "erp_module/src/invoice/bloc/invoice_edit_bloc.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/component/pavu_confirm_dialog.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/file_picker/image/abs_image_process.h"
#include "core_module/src/ui/file_picker/pavu_file_picker_controller.h"
#include "core_module/src/ui/file_picker/picker/file_pickers.h"
#include "core_module/src/ui/file_picker/upload/abs_upload_file.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/config/biz_type.h"
#include "erp_module/src/config/current_company.h"
#include "erp_module/src/config/etims_enabled.h"
#include "erp_module/src/config/remote_config_manager.h"
#include "erp_module/src/entity/customer_credit_limit_entity.h"
#include "erp_module/src/entity/employee_entity.h"
#include "erp_module/src/entity/exchange_rate_entity.h"
#include "erp_module/src/entity/list_vo_entity.h"
#include "erp_module/src/http/api_while_open.h"
#include "erp_module/src/http/erp_answer.h"
#include "erp_module/src/http/erp_base_api.h"
#include "erp_module/src/invoice/api/erp_invoice_api.h"
#include "erp_module/src/invoice/bloc/invoice_detail_refresh_event.h"
#include "erp_module/src/invoice/bloc/invoice_edit_save.h"
#include "erp_module/src/sales_document/bloc/invoice_list_refresh_event.h"
#include "erp_module/src/sales_document/bloc/sales_document_save_members.h"
#include "erp_module/src/sales_document/credit_limit_result.h"
#include "erp_module/src/sales_document/recover_from_document_not_found.h"
#include "erp_module/src/sales_document/sales_document_routes.h"
#include "erp_module/src/sales_document/sales_orders_creation_message.h"
#include "erp_module/src/sales_document/vo/sales_document_refusal.h"
#include "erp_module/src/sales_document/vo/unread_line_figure.h"
#include "erp_module/src/sales_document/widget/sale_detail_parts.h"
#include "erp_module/src/text/sales_text_helpers.h"
#include "erp_module/src/ui/erp_attachment_picker.h"
#include "zq_http_kit/src/api_error.h"
#include "zq_http_kit/src/api_service.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace erp_module {

namespace {

constexpr int64_t kInvoiceEditLimitType = 3;
constexpr int64_t kInvoiceEditRemind = 0;
constexpr int64_t kInvoiceEditApprove = 1;
constexpr int kInvoiceEditMaxFiles = 9;
// Key under which the next free invoice number is requested; only an invoice prepared from another
// document needs one, as a saved invoice brings its own.
constexpr const char* kInvoiceEditNumberModule = "sale_order_invoice";

// A failure of a call about this invoice: the recovery leaves a page whose document is gone,
// anything else is shown.
void invoiceEditFailure(const zq_http_kit::APIError& error) {
    if (!recoverFromDocumentNotFound(error, DocumentModule::invoice)) showErpMessage(error.message);
}

std::shared_ptr<core_module::PavuFilePickerController> invoiceEditPicker(
    std::shared_ptr<core_module::AbsUploadFile> uploader) {
    return erpAttachmentPicker(kInvoiceEditMaxFiles, std::move(uploader));
}

// Clears the bloc's saving flag however the save ends.
class InvoiceEditSavingFlag {
public:
    // Raises the flag on construction, so it must be created only after the caller has seen the
    // flag down. Holding the shared pointer keeps the flag's memory valid when a suspended save
    // ends after the bloc is gone.
    explicit InvoiceEditSavingFlag(std::shared_ptr<bool> flag) : flag_(std::move(flag)) { *flag_ = true; }
    ~InvoiceEditSavingFlag() { *flag_ = false; }
    // A copy would lower the flag at its own end, while the first save is still running.
    InvoiceEditSavingFlag(const InvoiceEditSavingFlag&) = delete;
    InvoiceEditSavingFlag& operator=(const InvoiceEditSavingFlag&) = delete;

private:
    std::shared_ptr<bool> flag_;
};

// Attachments without a URL are left out, and a form without a file list gives an empty list.
QStringList invoiceEditFileUrls(const InvoiceInfoFormEntity& form) {
    QStringList urls;
    if (form.file)
        for (const auto& file : *form.file)
            if (!file.url.empty()) urls << QString::fromStdString(file.url);
    return urls;
}

}  // namespace

// Looks at the loaded document, not at the edited lines, so removing a line in the editor does not
// change the answer. Before the load has finished there is no document and the result is false.
bool InvoiceEditState::hasSourceLines() const {
    if (!data || !data->info) return false;
    return std::any_of(data->info->begin(), data->info->end(), [](const OrderGoodsInfoEntity& line) {
        return line.relation && line.relation->type && !line.relation->type->empty();
    });
}

InvoiceEditBloc::InvoiceEditBloc(InvoiceEditParams params,
                                 std::shared_ptr<core_module::AbsUploadFile> uploader)
    : BaseBloc(InvoiceEditState{}),
      params_(std::move(params)),
      filePicker_(invoiceEditPicker(std::move(uploader))),
      api_(core_module::DI::tryGet<zq_http_kit::ApiService>()),
      remoteConfig_(RemoteConfigManager::registeredOrNew()) {
    // Handlers are registered before the first event is added at the end of this constructor. The
    // document load is not started here; it waits for an InvoiceEditInitial.
    on<InvoiceEditInitial>(&InvoiceEditBloc::onInitial);
    on<InvoiceEditCustomerChanged>(&InvoiceEditBloc::onCustomerChanged);
    on<InvoiceEditDidSelectCurrency>(&InvoiceEditBloc::onDidSelectCurrency);
    on<InvoiceEditLoadExchangeRate>(&InvoiceEditBloc::onLoadExchangeRate);
    on<InvoiceEditFieldChanged>(&InvoiceEditBloc::onFieldChanged);
    on<InvoiceEditInvoiceDateChanged>(&InvoiceEditBloc::onInvoiceDateChanged);
    on<InvoiceEditSalespersonChanged>(&InvoiceEditBloc::onSalespersonChanged);
    on<InvoiceEditPaymentTermsChanged>(&InvoiceEditBloc::onPaymentTermsChanged);
    on<InvoiceEditSave>(&InvoiceEditBloc::onSave);
    on<InvoiceEditUpdateRate>(&InvoiceEditBloc::onUpdateRate);
    on<InvoiceEditRefreshPrice>(&InvoiceEditBloc::onRefreshPrice);
    on<InvoiceEditRemoveSkuItem>(&InvoiceEditBloc::onRemoveSkuItem);
    on<InvoiceEditModifySkuItem>(&InvoiceEditBloc::onModifySkuItem);
    on<InvoiceEditModifyEtimsPayment>(&InvoiceEditBloc::onModifyEtimsPayment);
    on<InvoiceEditLoadEtimsStatus>(&InvoiceEditBloc::onLoadEtimsStatus);
    on<InvoiceEditModifyIncludeTax>(&InvoiceEditBloc::onModifyIncludeTax);
    on<InvoiceEditUpdateCurrencyAmount>(&InvoiceEditBloc::onUpdateCurrencyAmount);
    on<InvoiceEditModifyAdjustment>(&InvoiceEditBloc::onModifyAdjustment);
    // The refresh is not waited for, so the settings read later are whatever the manager holds at
    // that moment.
    if (api_) RemoteConfigManager::refreshUnwaited(remoteConfig_);
    add(InvoiceEditLoadEtimsStatus{});
}

// Closes a bloc that its owner has not closed yet, while the members of this class still exist.
InvoiceEditBloc::~InvoiceEditBloc() {
    if (!isClosed()) close();
}

// Decides between create and update. A prepared invoice without an id gives none, so its first
// save creates; if the server answers 57, this returns 57 from then on, although the loaded form
// still has no id.
std::optional<int64_t> InvoiceEditBloc::invoiceId() const {
    if (savedId_) return savedId_;
    const auto* form = loadedForm();
    return form ? form->id : std::nullopt;
}

// The pointer leads into the document held by the state, so use it at once and do not keep it
// across an await. It is null before the load has finished and for a document without a form.
const InvoiceInfoFormEntity* InvoiceEditBloc::loadedForm() const {
    const auto& data = state().data;
    return data && data->form ? &*data->form : nullptr;
}

// Page status, loaded document and eTIMS visibility are not the aggregate's and pass through from
// the given state unchanged. A new aggregate value that the page shows has to be added here as
// well.
InvoiceEditState InvoiceEditBloc::mirrored(InvoiceEditState next) const {
    next.invoiceNo = aggregate_.invoiceNo;
    next.invoiceDate = aggregate_.invoiceDate();
    next.dueDate = aggregate_.dueDate();
    next.customer = aggregate_.customer();
    next.currency = aggregate_.currency;
    next.salesperson = aggregate_.salesperson();
    next.paymentTerms = aggregate_.paymentTerms;
    next.note = aggregate_.note;
    next.skuList = aggregate_.skuList();
    next.staticList = aggregate_.staticList();
    next.includeTaxGoods = aggregate_.includeTaxGoods();
    next.etimsPayment = aggregate_.etimsPayment;
    return next;
}

// The narrow form of mirrored, for changes that touch only the lines and the figures derived from
// them.
InvoiceEditState InvoiceEditBloc::withLines(InvoiceEditState next) const {
    next.skuList = aggregate_.skuList();
    next.staticList = aggregate_.staticList();
    return next;
}

QCoro::Task<> InvoiceEditBloc::onInitial(const InvoiceEditInitial&) {
    // The loading status goes out before the first await, so the page shows it while the requests
    // run.
    auto loading = state();
    loading.pageStatus = core_module::DataLoadingStatus::loading;
    emit(std::move(loading));
    if (const auto* editing = std::get_if<InvoiceEditIdParams>(&params_)) {
        auto load = initialEditing(editing->id);
        co_await std::move(load);
    } else if (const auto* fromOrder = std::get_if<InvoiceEditFromOrderParams>(&params_)) {
        // Taken before the await: afterwards the bloc may be closed and its members must not be
        // touched until this has been checked.
        const auto alive = lifetime();
        if (auto api = api_) {
            // told what a save of an earlier program booked before a new one is offered
            auto telling = save_.tellLeftOver(*api);
            co_await std::move(telling);
            if (!alive) co_return;
        }
        auto load = initialFromOrder(fromOrder->invoiceInfo);
        co_await std::move(load);
    }
}

// A true result means the failure has been emitted and shown and the caller must stop. Both load
// paths call this before they write to the aggregate, so a refused document leaves nothing behind
// in it.
bool InvoiceEditBloc::refusedForUnreadFigures(const InvoiceInfoEntity& document) {
    if (!document.info) return false;
    // Only the value 1 means that prices include tax; a missing form or flag counts as prices
    // before tax.
    const bool includeTax = document.form && document.form->goodPriceInTax == 1;
    const auto refusal = firstUnreadLineFigure(*document.info, includeTax);
    if (!refusal) return false;
    auto failed = state();
    failed.pageStatus = core_module::DataLoadingStatus::failure;
    failed.errorMessage = *refusal;
    emit(std::move(failed));
    showErpMessage(refusal->toStdString());
    return true;
}

QCoro::Task<bool> InvoiceEditBloc::loadCustomer(InvoiceInfoFormEntity form) {
    const auto alive = lifetime();
    // A form without a customer is no failure: the load goes on and the save check asks for the
    // customer later.
    if (!form.customerId) co_return true;
    auto api = api_;
    std::optional<CustomerEntity> customer;
    auto asking = customerInfo(*api, *form.customerId);
    const auto answer = co_await std::move(asking);
    if (!alive) co_return false;
    if (answer.isLeft()) {
        // The recovery has dealt with the error itself, so the caller must stop without a further
        // message.
        if (recoverFromDocumentNotFound(answer.left(), DocumentModule::invoice)) co_return false;
        showErpMessage(answer.left().message);
        // Any other failure is shown, yet the load continues with the customer data that came with
        // the document.
        customer = form.customerData;
    } else {
        // A successful but empty answer falls back to the form's data too, here without a message.
        customer = answer.right() ? answer.right() : form.customerData;
    }
    if (customer) aggregate_.selectCustomer(*customer);
    co_return true;
}

// A failed or empty answer leaves the payment terms as they were, and the load goes on without
// them.
QCoro::Task<> InvoiceEditBloc::loadPaymentTerms(int64_t id) {
    const auto alive = lifetime();
    auto api = api_;
    auto asking = paybackPeriodList(*api, id);
    const auto answer = co_await std::move(asking);
    if (!erpGoesOnWith(answer, alive)) co_return;
    if (!answer.right() || answer.right()->empty()) co_return;
    // the terms asked for, wherever the answer lists them; a list of other terms gives its first
    const auto& terms = *answer.right();
    const auto asked = std::find_if(terms.begin(), terms.end(),
                                    [id](const PaybackPeriodEntity& entry) { return entry.id == id; });
    // For id 7, an answer listing 3 and 7 gives 7, while one listing 3 and 5 gives 3. The list is
    // known not to be empty here, which front() requires.
    aggregate_.paymentTerms = asked != terms.end() ? *asked : terms.front();
}

// Fills the aggregate step by step over several awaits and emits only at the end, so the page
// never shows a half loaded invoice.
QCoro::Task<> InvoiceEditBloc::initialEditing(int64_t id) {
    const auto [alive, api] = apiWhileOpen(lifetime(), api_);
    if (!api) co_return;
    auto reading = saleOrderInvoiceInfo(*api, id);
    auto read = co_await std::move(reading);
    if (!alive) co_return;
    if (read.isLeft()) {
        if (recoverFromDocumentNotFound(read.left(), DocumentModule::invoice)) co_return;
        auto failed = state();
        failed.pageStatus = core_module::DataLoadingStatus::failure;
        failed.errorMessage = QString::fromStdString(read.left().message);
        emit(std::move(failed));
        co_return;
    }
    // An empty answer becomes an empty document instead of a null pointer. The document is shared
    // and constant, so copies of the state do not duplicate it.
    const auto document =
        std::make_shared<const InvoiceInfoEntity>(read.right().value_or(InvoiceInfoEntity{}));
    const InvoiceInfoFormEntity form = document->form.value_or(InvoiceInfoFormEntity{});
    if (refusedForUnreadFigures(*document)) co_return;
    aggregate_.showTax = remoteConfig_->isAppShowTax();
    aggregate_.invoiceNo = form.number.value_or(std::string());
    aggregate_.rateOperation = invoiceEditRateOperation(form);
    if (const auto time = form.time ? parseDateTimeText(*form.time) : std::nullopt)
        aggregate_.setInvoiceDate(*time);
    aggregate_.note = form.data.value_or(std::string());
    auto customerLoad = loadCustomer(form);
    const bool present = co_await std::move(customerLoad);
    // Either the bloc was closed or the recovery has taken over; in both cases nothing may be
    // emitted.
    if (!alive || !present) co_return;
    // A saved invoice keeps the payment terms of its own form; the customer's default is used only
    // for a prepared one.
    if (form.accountPeriodId) {
        auto termsLoad = loadPaymentTerms(*form.accountPeriodId);
        co_await std::move(termsLoad);
        if (!alive) co_return;
    }
    // Has to follow the customer load, because a form without its own currency falls back to the
    // customer's.
    aggregate_.currency = invoiceEditDocumentCurrency(aggregate_.customer(), form);
    if (form.peopleData) aggregate_.selectSalesperson(*form.peopleData);
    // The same flag sets the aggregate's mode and reads the lines, and the mode is set first, so
    // both treat the prices alike.
    const bool includeTax = form.goodPriceInTax == 1;
    (void)aggregate_.modifyIncludeTax(includeTax);
    (void)aggregate_.setSkuItems(invoiceEditLines(*document, includeTax));
    (void)aggregate_.modifyAdjustment(form.discount.value_or(std::string("0")));
    aggregate_.etimsPayment = form.etimsPayTypeData;
    filePicker_->setInitialUrls(invoiceEditFileUrls(form));

    // Built from the state as it is now, not from one kept since the start: the eTIMS answer may
    // have arrived during the awaits, and its result would be lost.
    auto next = mirrored(state());
    next.pageStatus = core_module::DataLoadingStatus::success;
    next.data = document;
    emit(std::move(next));
}

// The document is taken by value, so it stays valid through the awaits and the parameters of the
// bloc keep their own copy.
QCoro::Task<> InvoiceEditBloc::initialFromOrder(InvoiceInfoEntity prepared) {
    const auto [alive, api] = apiWhileOpen(lifetime(), api_);
    if (!api) co_return;
    const auto document = std::make_shared<const InvoiceInfoEntity>(std::move(prepared));
    const InvoiceInfoFormEntity form = document->form.value_or(InvoiceInfoFormEntity{});
    if (refusedForUnreadFigures(*document)) co_return;
    aggregate_.rateOperation = invoiceEditRateOperation(form);
    // The number is requested first, but its result is judged only at the end. A failed request
    // therefore shows a message and leaves the number empty while the rest still loads, and
    // saveCheckFailure then insists on a typed one.
    auto numbering = getNextNumberByModule(*api, kInvoiceEditNumberModule);
    const auto number = co_await std::move(numbering);
    if (!alive) co_return;
    aggregate_.showTax = remoteConfig_->isAppShowTax();
    // A prepared invoice is dated at the moment it is opened; a time in its form is not used for
    // this.
    aggregate_.setInvoiceDate(QDateTime::currentDateTime());
    aggregate_.note = form.data.value_or(std::string());
    auto customerLoad = loadCustomer(form);
    const bool present = co_await std::move(customerLoad);
    if (!alive || !present) co_return;
    aggregate_.currency = invoiceEditDocumentCurrency(aggregate_.customer(), form);
    const auto& customer = aggregate_.customer();
    // The terms come from the customer just loaded, so this cannot run before loadCustomer.
    if (customer && customer->paybackPeriodConfigId) {
        auto termsLoad = loadPaymentTerms(*customer->paybackPeriodConfigId);
        co_await std::move(termsLoad);
        if (!alive) co_return;
    }
    // The salesperson is looked up by id. If the lookup fails or yields nobody, the invoice opens
    // without a chosen salesperson.
    if (form.peopleId) {
        PersonElectListVoEntity query;
        query.id = *form.peopleId;
        auto electing = salesmanPersonElect(*api, query);
        const auto elected = co_await std::move(electing);
        if (!alive) co_return;
        if (elected.isLeft())
            showErpMessage(elected.left().message);
        else if (const auto person = askedSalesperson(
                     elected.right() ? elected.right()->dataOrEmpty() : List<EmployeeEntity>{},
                     *form.peopleId, form.peopleData))
            aggregate_.selectSalesperson(*person);
    }
    const bool includeTax = form.goodPriceInTax == 1;
    (void)aggregate_.modifyIncludeTax(includeTax);
    (void)aggregate_.setSkuItems(invoiceEditLines(*document, includeTax));
    (void)aggregate_.modifyAdjustment(form.discount.value_or(std::string("0")));
    if (number.isLeft())
        showErpMessage(number.left().message);
    else
        aggregate_.invoiceNo = number.right().value_or(std::string());

    auto next = mirrored(state());
    next.pageStatus = core_module::DataLoadingStatus::success;
    next.data = document;
    emit(std::move(next));
}

void InvoiceEditBloc::onCustomerChanged(const InvoiceEditCustomerChanged& event) {
    // Copied before the emission below, which replaces the state's currency and would make the
    // comparison always equal.
    const auto before = state().currency;
    aggregate_.selectCustomer(event.customer);
    aggregate_.currency = event.customer.currencyDTO;
    emit(mirrored(state()));
    const auto& now = aggregate_.currency;
    const std::optional<int64_t> beforeId = before ? std::optional<int64_t>(before->id) : std::nullopt;
    const std::optional<int64_t> nowId = now ? std::optional<int64_t>(now->id) : std::nullopt;
    // Currencies are compared by id, so changing between two customers with the same currency
    // leaves rate and prices alone. From currency 2 to a customer without one, the ids differ and
    // the rate is requested for id 0. Passing false lets the lines be priced again.
    if (beforeId != nowId) add(InvoiceEditLoadExchangeRate{nowId.value_or(0), false});
}

// The new currency and the totals are shown at once, while the line figures follow when the rate
// has arrived. Unlike a change of customer, this requests the rate even if the same currency is
// picked again.
void InvoiceEditBloc::onDidSelectCurrency(const InvoiceEditDidSelectCurrency& event) {
    aggregate_.currency = event.currency;
    auto next = state();
    next.currency = event.currency;
    next.staticList = aggregate_.staticList();
    emit(std::move(next));
    add(InvoiceEditLoadExchangeRate{event.currency.id, event.keepPrice});
}

QCoro::Task<> InvoiceEditBloc::onLoadExchangeRate(const InvoiceEditLoadExchangeRate& event) {
    const auto alive = lifetime();
    // The event is held by reference, so the value needed after the await is copied first.
    const bool keepPrice = event.keepPrice;
    auto api = api_;
    if (!api) co_return;
    auto reading = getLastNewExchangeRate(*api, event.currencyId);
    const auto answer = co_await std::move(reading);
    if (!alive) co_return;
    if (answer.isLeft()) {
        showErpMessage(answer.left().message);
        // Without a new rate the previous rate operation stays in force, and the prices are still
        // refreshed with it.
        add(InvoiceEditRefreshPrice{keepPrice});
        co_return;
    }
    add(InvoiceEditUpdateRate{ExChangeRateLatestOperation{answer.right()}, keepPrice});
}

void InvoiceEditBloc::onFieldChanged(const InvoiceEditFieldChanged& event) {
    // The default event names no field, and going through a null member pointer would be
    // undefined.
    if (!event.field) return;
    // The event carries a pointer to a text member: with &InvoiceAggregate::invoiceNo this line
    // sets the invoice number. The text is stored as typed; trimming waits until the save.
    aggregate_.*event.field = event.text;
    emit(mirrored(state()));
}

void InvoiceEditBloc::onInvoiceDateChanged(const InvoiceEditInvoiceDateChanged& event) {
    // The full mirror is emitted afterwards, so the due date given by the aggregate is refreshed
    // together with the invoice date.
    aggregate_.setInvoiceDate(event.date);
    emit(mirrored(state()));
}

void InvoiceEditBloc::onSalespersonChanged(const InvoiceEditSalespersonChanged& event) {
    aggregate_.selectSalesperson(event.salesperson);
    emit(mirrored(state()));
}

void InvoiceEditBloc::onPaymentTermsChanged(const InvoiceEditPaymentTermsChanged& event) {
    aggregate_.paymentTerms = event.terms;
    emit(mirrored(state()));
}

void InvoiceEditBloc::onModifyEtimsPayment(const InvoiceEditModifyEtimsPayment& event) {
    aggregate_.etimsPayment = event.etimsPayment;
    emit(mirrored(state()));
}

void InvoiceEditBloc::onModifyIncludeTax(const InvoiceEditModifyIncludeTax& event) {
    (void)aggregate_.modifyIncludeTax(event.flag);
    emit(mirrored(state()));
}

// Stores the rate without an emission; the page sees its effect when the refresh event queued here
// has been handled.
void InvoiceEditBloc::onUpdateRate(const InvoiceEditUpdateRate& event) {
    aggregate_.rateOperation = event.operation;
    add(InvoiceEditRefreshPrice{event.keepPrice});
}

void InvoiceEditBloc::onUpdateCurrencyAmount(const InvoiceEditUpdateCurrencyAmount& event) {
    aggregate_.rateOperation = event.operation;
    add(InvoiceEditRefreshPrice{true});  // a typed rate never re-prices from base prices
}

void InvoiceEditBloc::onRefreshPrice(const InvoiceEditRefreshPrice& event) {
    (void)aggregate_.refreshPrice(event.keepPrice);
    emit(withLines(state()));
}

void InvoiceEditBloc::onModifyAdjustment(const InvoiceEditModifyAdjustment& event) {
    (void)aggregate_.modifyAdjustment(event.value);
    // The adjustment acts on the totals and not on a line, so the static list is the one field to
    // replace.
    emitWith(&InvoiceEditState::staticList, aggregate_.staticList());
}

void InvoiceEditBloc::onModifySkuItem(const InvoiceEditModifySkuItem& event) {
    // The index was taken from the list shown when the event was made, which may have become
    // shorter since. With two lines, index 2 is ignored.
    if (event.index >= aggregate_.skuList().size()) return;
    (void)aggregate_.modifySkuItem(event.index, event.skuItem);
    emit(withLines(state()));
}

void InvoiceEditBloc::onRemoveSkuItem(const InvoiceEditRemoveSkuItem& event) {
    // An invoice keeps at least one line in the editor; the last one can be modified but not
    // removed.
    if (aggregate_.skuList().size() == 1) {
        core_module::showToast(erp_module::ErpTexts().The_last_product_cannot_be_deleted());
        return;
    }
    (void)aggregate_.removeSkuItem(event.skuItem);
    emit(withLines(state()));
}

QCoro::Task<> InvoiceEditBloc::onLoadEtimsStatus(const InvoiceEditLoadEtimsStatus&) {
    const auto alive = lifetime();
    auto asking = isEtimsEnabled(api_);
    const auto enabled = co_await std::move(asking);
    // Without a definite answer the visibility stays as it was. It matters beyond the display,
    // since saveCheckFailure demands a payment type while it is on.
    if (alive && enabled) emitWith(&InvoiceEditState::showEtims, *enabled);
}

// The order decides which message the user sees first, and the date check must stay ahead of the
// final rule check, which dereferences the date.
std::optional<QString> InvoiceEditBloc::saveCheckFailure() const {
    const erp_module::ErpTexts s;
    if (!aggregate_.customer()) return s.please_select_a_customer();
    if (!aggregate_.invoiceDate()) return s.please_select_start_date();
    if (aggregate_.invoiceNo.empty()) return s.please_enter_invoice_no();
    // The payment type is compulsory only while the eTIMS field is shown, as the user could not
    // fill in a hidden one.
    if (state().showEtims && !aggregate_.etimsPayment) return s.please_select_etims_payment_type();
    if (aggregate_.skuList().empty()) return s.please_select_items();
    // a prepared invoice's lines come from the server and are held to the same rules as typed ones
    if (const auto refused = salesDocumentRefusal(
            *aggregate_.invoiceDate(), {aggregate_.dueDate(), DocumentDateField::due}, aggregate_.skuList()))
        return salesOrdersCreationMessage(*refused);
    return std::nullopt;
}

QCoro::Task<> InvoiceEditBloc::onSave(const InvoiceEditSave& event) {
    // a second "Save" while one is on its way would send the same invoice twice
    if (*saving_ || !api_) co_return;
    const auto alive = lifetime();
    // Copied before the first await, because the sending happens later and the event is only a
    // reference.
    const std::vector<core_module::PavuImageEntity> files = event.files;
    // Lives until the coroutine ends, so every early return below also permits the next save. No
    // await lies between testing the flag and raising it, so two saves cannot both pass.
    InvoiceEditSavingFlag saving(saving_);
    // trimmed once: the checks and the body see the same number
    aggregate_.invoiceNo = QString::fromStdString(aggregate_.invoiceNo).trimmed().toStdString();
    if (const auto failure = saveCheckFailure()) {
        core_module::showToast(*failure);
        co_return;
    }
    auto checking = creditLimitAllows();
    const bool allowed = co_await std::move(checking);
    // Sending needs the credit limit's consent, and nothing has reached the server as a save up to
    // here.
    if (!alive || !allowed) co_return;
    SaleDetailLoading overlay;
    auto sending = sendInvoice(files);
    const auto id = co_await std::move(sending);
    // The overlay is taken down before the success step moves to another page, and also when the
    // sending failed.
    overlay.done();
    if (!alive || !id) co_return;
    saveSucceeded(*id);
}

// Not a coroutine itself: it reads the figures from the aggregate at the call and hands back the
// task. A customer without an id is sent as 0.
QCoro::Task<bool> InvoiceEditBloc::creditLimitAllows() {
    const auto& customer = aggregate_.customer();
    return creditLimitPasses(api_,
                             {.customerId = customer && customer->id ? *customer->id : 0,
                              .id = invoiceId(),
                              .number = aggregate_.invoiceNo,
                              .total = aggregate_.totalAmount(),
                              .remind = kInvoiceEditRemind,
                              .limitType = kInvoiceEditLimitType,
                              .overlay = true},
                             lifetime());
}

QCoro::Task<std::optional<int64_t>> InvoiceEditBloc::sendInvoice(
    std::vector<core_module::PavuImageEntity> files) {
    const auto alive = lifetime();
    auto api = api_;
    // Read once, so that the rate check and the body follow the same setting even if the current
    // company changes.
    const bool multiCurrency = currentCompanyMultiCurrency() == 1;
    if (salesOrdersSaveStopsForRate(aggregate_.rateOperation, multiCurrency)) co_return std::nullopt;
    // The form pointer is used up in building the body, before the next await, so it cannot go
    // stale.
    const InvoiceEditSaveInput input{.id = invoiceId(), .form = loadedForm(), .multiCurrency = multiCurrency};
    auto body = invoiceEditSaveVo(aggregate_, files, input).toJson();
    if (body.isLeft()) {
        showErpMessage(body.left().what());
        co_return std::nullopt;
    }
    // The last argument tells an update from a create, and it is worked out before savedId_ is set
    // by this save's answer.
    auto saving = saleOrderInvoiceSave(*api, std::move(body).right(), save_, invoiceId().has_value());
    const auto saved = co_await std::move(saving);
    if (!alive) co_return std::nullopt;
    if (saved.isLeft()) {
        invoiceEditFailure(saved.left());
        co_return std::nullopt;
    }
    // An answer without an id is accepted for an update, where the id is already known; for a
    // create it ends the save without success.
    const std::optional<int64_t> id = saved.right() ? saved.right() : invoiceId();
    if (!id) co_return std::nullopt;
    savedId_ = id;  // a later save updates this invoice instead of making another
    // Approval is a second request, made only when the configuration asks for it; otherwise the
    // save is complete here.
    if (!remoteConfig_->isDocumentMaskEnabled(SalesBizType::saleInvoice)) co_return id;
    auto approving = saleOrderInvoiceExamine(*api, std::vector<int64_t>{*id}, kInvoiceEditApprove);
    const auto approved = co_await std::move(approving);
    if (!alive) co_return std::nullopt;
    // The invoice already exists at this point. The page stays open, and as savedId_ is set,
    // trying again updates that invoice and requests the approval once more.
    if (approved.isLeft()) {
        invoiceEditFailure(approved.left());
        co_return std::nullopt;
    }
    co_return id;
}

void InvoiceEditBloc::saveSucceeded(int64_t id) {
    core_module::showToast(erp_module::ErpTexts().operation_successful());
    core_module::EventHub::fire(InvoiceListRefreshEvent{});
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    // Depends on how the editor was opened, not on savedId_: a prepared invoice that succeeds only
    // on its second try still goes on to its detail page. An edited one returns to the page below,
    // which is told to reload first.
    if (isEditing()) {
        core_module::EventHub::fire(InvoiceDetailRefreshEvent{id});
        if (navigator) navigator->pop();
        return;
    }
    // Replaces the editor, so going back from the detail page does not lead to the finished form.
    if (navigator) (void)navigator->popAndPush(invoiceDetailRoute(id));
}

}  // namespace erp_module
