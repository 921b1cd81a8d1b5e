/*
 * Runs the editor of a payment receipt, which starts empty, prefilled from another document, or
 * from a saved receipt. Events change one copied state at a time and emit it. Saving checks the
 * state, builds the body and stores the answered id in receiptId_; submit and approval follow as
 * events of their own and rely on that id. loaded_, relation_ and balances_ keep what the source
 * document said, for use when the lines are checked and sent. After each wait a coroutine checks
 * that the bloc is still open before it touches a member.
 */
#include "erp_module/src/receipt/bloc/receive_payment_edit_bloc.h"

#include "config_module/src/config.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/app_date_format.h"
#include "core_base/src/helper/decimal.h"
#include "core_base/src/helper/string_ext.h"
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
#include "erp_module/src/config/remote_config_manager.h"
#include "erp_module/src/entity/employee_entity.h"
#include "erp_module/src/entity/exchange_rate_entity.h"
#include "erp_module/src/entity/list_vo_entity.h"
#include "erp_module/src/http/api_while_open.h"
#include "erp_module/src/http/erp_answer.h"
#include "erp_module/src/http/erp_base_api.h"
#include "erp_module/src/pricing/document_line_rules.h"
#include "erp_module/src/receipt/api/erp_receipt_api.h"
#include "erp_module/src/sales_document/bloc/receive_payment_list_refresh_event.h"
#include "erp_module/src/sales_document/document_warning.h"
#include "erp_module/src/sales_document/recover_from_document_not_found.h"
#include "erp_module/src/sales_document/sales_document_routes.h"
#include "erp_module/src/sales_document/widget/sale_detail_parts.h"
#include "erp_module/src/text/sales_text_helpers.h"
#include "erp_module/src/ui/erp_attachment_picker.h"
#include "zq_http_kit/src/api_error.h"
#include "zq_http_kit/src/api_service.h"

#include <QDebug>

#include <nlohmann/json.hpp>

#include <algorithm>

namespace erp_module {

namespace {

// A line's amount without its sign: a negative line weighs on the sum's bound as much as a positive one.
std::string receiptAmountMagnitude(std::string amount) {
    // Only a leading minus is dropped, after blanks or tabs if there are any: "-12.50" gives
    // "12.50". Empty or blank text and unsigned amounts come back unchanged.
    const auto first = amount.find_first_not_of(" \t");
    if (first != std::string::npos && amount[first] == '-') amount.erase(first, 1);
    return amount;
}

constexpr int kReceiptEditMaxFiles = 9;
// The examine type for an approval, as receiptOrderExamine expects it.
constexpr int64_t kReceiptEditApprove = 1;
// Has to stay equal to kReceiptPendingApproval of the detail page; onSave compares the loaded
// status with it.
constexpr int64_t kReceiptEditPendingApproval = 5;
constexpr const char* kReceiptEditNumberModule = "receipt_order";

// A failure of a call about this receipt: the recovery leaves a page whose document is gone,
// anything else is shown.
void receiptEditFailure(const zq_http_kit::APIError& error) {
    if (!recoverFromDocumentNotFound(error, DocumentModule::receivePayment)) showErpMessage(error.message);
}

std::shared_ptr<core_module::PavuFilePickerController> receiptEditPicker(
    std::shared_ptr<core_module::AbsUploadFile> uploader) {
    return erpAttachmentPicker(kReceiptEditMaxFiles, std::move(uploader));
}

// A message naming a line, counted from 1.
QString receiptEditLineText(QString pattern, std::size_t index) {
    return pattern.replace(QStringLiteral("%s"), QString::number(index + 1));
}

// The form's own currency, when it names both its id and its code.
std::optional<CurrencyEntity> receiptFormCurrency(const ReceivePaymentDetailForm& form) {
    if (!form.foreignCurrencyId || !form.foreignCurrencyCode) return std::nullopt;
    CurrencyEntity currency;
    currency.id = *form.foreignCurrencyId;
    currency.currencyCode = *form.foreignCurrencyCode;
    // A missing symbol does not rule the currency out; it is left empty.
    currency.currencySymbol = form.foreignCurrencySymbol.value_or(std::string());
    return currency;
}

// Only the amount and the link to the source document are taken over. The account stays unset, so
// the user has to choose one for each line before saveCheckFailure lets the receipt through.
std::vector<ReceivePaymentVo> receiptBuiltLines(const ReceivePaymentDetailEntity& document) {
    std::vector<ReceivePaymentVo> lines;
    for (const auto& info : document.info.value_or(List<ReceivePaymentDetailInfo>{}))
        lines.push_back({.money = info.money.value_or("0"), .relation = info.relation});
    return lines;
}

// Unlike receiptBuiltLines this restores a line as it was saved, with its note, settle value and
// account.
std::vector<ReceivePaymentVo> receiptLoadedLines(const ReceivePaymentDetailEntity& document) {
    std::vector<ReceivePaymentVo> lines;
    for (const auto& info : document.info.value_or(List<ReceivePaymentDetailInfo>{})) {
        ReceivePaymentVo line{.data = info.data.value_or(""),
                              .money = info.money.value_or("0"),
                              .settle = info.settle.value_or(""),
                              .relation = info.relation};
        // The id alone makes an account, and the name is added if the answer carries it. The save
        // check only asks whether an account is set, so a line without an account name still
        // passes.
        if (info.accountId) {
            BottomSheetSelectorEntity account;
            account.id = info.accountId;
            if (info.accountData) account.name = info.accountData->name;
            line.account = account;
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

// The link given to lines that have none of their own, in the save check and in the body. An empty
// or missing line list gives no link.
std::optional<SkuRelationEntity> receiptFirstRelation(const ReceivePaymentDetailEntity& document) {
    if (!document.info || document.info->empty()) return std::nullopt;
    return document.info->front().relation;
}

// Amounts, notes and links survive; only the chosen fund accounts go, because they depend on the
// payee and the currency.
std::vector<ReceivePaymentVo> receiptWithoutAccounts(std::vector<ReceivePaymentVo> lines) {
    for (auto& line : lines) line.account.reset();
    return lines;
}

}  // namespace

// The handlers come first, since the events added at the end need them. The attachment rule is
// loaded in each mode. An existing receipt then loads itself and asks for no number, as it has
// one; a new receipt asks for a number and, when built from a document, is filled from it.
ReceivePaymentEditBloc::ReceivePaymentEditBloc(std::optional<ReceivePaymentEditParams> params,
                                               std::shared_ptr<core_module::AbsUploadFile> uploader,
                                               std::shared_ptr<RemoteConfigManager> config)
    : BaseBloc(ReceivePaymentEditState{}),
      params_(std::move(params)),
      filePicker_(receiptEditPicker(std::move(uploader))),
      api_(core_module::DI::tryGet<zq_http_kit::ApiService>()),
      config_(config ? std::move(config) : RemoteConfigManager::registeredOrNew()),
      save_(receiptOrderSaveKind()) {
    on<ReceivePaymentEditLoadData>(&ReceivePaymentEditBloc::onLoadData);
    on<ReceivePaymentEditBuildData>(&ReceivePaymentEditBloc::onBuildData);
    on<ReceivePaymentEditLoadAttachFileRequired>(&ReceivePaymentEditBloc::onLoadAttachFileRequired);
    on<ReceivePaymentEditLoadNumber>(&ReceivePaymentEditBloc::onLoadNumber);
    on<ReceivePaymentEditChangePayeeType>(&ReceivePaymentEditBloc::onChangePayeeType);
    on<ReceivePaymentEditModifyCustomer>(&ReceivePaymentEditBloc::onModifyCustomer);
    on<ReceivePaymentEditModifyCurrency>(&ReceivePaymentEditBloc::onModifyCurrency);
    on<ReceivePaymentEditModifyStore>(&ReceivePaymentEditBloc::onModifyStore);
    on<ReceivePaymentEditModifyDate>(&ReceivePaymentEditBloc::onModifyDate);
    on<ReceivePaymentEditFieldChanged>(&ReceivePaymentEditBloc::onFieldChanged);
    on<ReceivePaymentEditModifyPerson>(&ReceivePaymentEditBloc::onModifyPerson);
    on<ReceivePaymentEditAddPayment>(&ReceivePaymentEditBloc::onAddPayment);
    on<ReceivePaymentEditModifyPayment>(&ReceivePaymentEditBloc::onModifyPayment);
    on<ReceivePaymentEditDeletePayment>(&ReceivePaymentEditBloc::onDeletePayment);
    on<ReceivePaymentEditSave>(&ReceivePaymentEditBloc::onSave);
    on<ReceivePaymentEditSubmit>(&ReceivePaymentEditBloc::onSubmit);
    on<ReceivePaymentEditApprove>(&ReceivePaymentEditBloc::onApprove);
    on<ReceivePaymentEditLoadExchangeRate>(&ReceivePaymentEditBloc::onLoadExchangeRate);
    on<ReceivePaymentEditChangeRate>(&ReceivePaymentEditBloc::onChangeRate);
    add(ReceivePaymentEditLoadAttachFileRequired{});
    if (isEditing()) {
        receiptId_ = std::get<ReceivePaymentEditDetailParams>(*params_).id;
        add(ReceivePaymentEditLoadData{});
        return;
    }
    add(ReceivePaymentEditLoadNumber{});
    if (isBuilt()) add(ReceivePaymentEditBuildData{});
}

ReceivePaymentEditBloc::~ReceivePaymentEditBloc() {
    // Closes while the picker, the configuration and the save step of this class still exist.
    if (!isClosed()) close();
}

bool ReceivePaymentEditBloc::isBuilt() const {
    return params_ && std::holds_alternative<ReceivePaymentEditBuildParams>(*params_);
}

// Tells how the editor was opened, not whether the receipt exists: after the first save of a new
// receipt this is still false, although receiptId_ is set. The save therefore looks at receiptId_.
bool ReceivePaymentEditBloc::isEditing() const {
    return params_ && std::holds_alternative<ReceivePaymentEditDetailParams>(*params_);
}

// Callers must have checked api_, which is dereferenced here. An empty result means stop: either
// the bloc has closed or the failure has already been shown. An answer without a customer gives an
// empty CustomerEntity, so it is not mistaken for a failure.
QCoro::Task<std::optional<CustomerEntity>> ReceivePaymentEditBloc::readCustomer(int64_t id) {
    const auto alive = lifetime();
    auto api = api_;
    auto reading = customerInfo(*api, id);
    const auto answer = co_await std::move(reading);
    if (!alive) co_return std::nullopt;
    if (answer.isLeft()) {
        receiptEditFailure(answer.left());
        co_return std::nullopt;
    }
    co_return answer.right().value_or(CustomerEntity{});
}

QCoro::Task<> ReceivePaymentEditBloc::onLoadData(const ReceivePaymentEditLoadData&) {
    const auto alive = lifetime();
    // The local copy keeps the service alive across the waits, even if the bloc goes.
    auto api = api_;
    auto loading = state();
    loading.loading = true;
    emit(std::move(loading));
    if (!api || !receiptId_) co_return;
    auto reading = receiptOrderInfo(*api, *receiptId_);
    const auto read = co_await std::move(reading);
    if (!alive) co_return;
    if (read.isLeft()) {
        receiptEditFailure(read.left());
        co_return;
    }
    // Shared and constant, so that loaded_ and the emitted state can hold the same document
    // without copying it. saveBody and onSave read it again later.
    const auto document = std::make_shared<const ReceivePaymentDetailEntity>(
        read.right().value_or(ReceivePaymentDetailEntity{}));
    loaded_ = document;
    const ReceivePaymentDetailForm form = document->form.value_or(ReceivePaymentDetailForm{});
    // A receipt that names no payee type is taken as a customer's.
    const int64_t payeeType = form.customerType.value_or(kReceiptPayeeCustomer);
    std::optional<CustomerEntity> customer;
    // The full customer is read because the receipt's own currency may be missing and the
    // customer's then stands in. For a store payee the request is skipped.
    if (payeeType == kReceiptPayeeCustomer && form.cus) {
        auto fetching = readCustomer(form.cus->id.value_or(0));
        customer = co_await std::move(fetching);
        if (!alive || !customer) co_return;
    }
    // The saved attachments enter the picker as files whose path is their url. The save takes its
    // files from the picker, so those not put in here would not be part of it.
    std::vector<core_module::PavuFile> files;
    for (const auto& file : form.file.value_or(List<FileEntity>{}))
        files.push_back({.id = filePicker_->nextId(),
                         .path = QString::fromStdString(file.url),
                         .name = QString::fromStdString(file.name)});
    filePicker_->setInitialFiles(files);

    // The state is copied again after the waits, so a change made meanwhile, such as the
    // attachment rule arriving, is kept. Reusing the earlier copy would undo it.
    auto next = state();
    next.loading = false;
    next.payeeType = payeeType;
    next.customer = payeeType == kReceiptPayeeCustomer ? customer : std::nullopt;
    next.currency = std::nullopt;
    // The receipt's currency wins over the customer's present one, which may have changed since
    // the receipt was written. A store payee has no currency here.
    if (payeeType == kReceiptPayeeCustomer)
        next.currency = receiptFormCurrency(form) ? receiptFormCurrency(form)
                                                  : (customer ? customer->currencyDTO : std::nullopt);
    next.store = std::nullopt;
    // The same cus field holds the store when the payee is one; its id and name are enough for the
    // selector.
    if (payeeType == kReceiptPayeeStore && form.cus) {
        BottomSheetSelectorEntity store;
        store.id = form.cus->id;
        store.name = form.cus->name;
        next.store = store;
    }
    // A missing or unreadable time falls back to the present moment.
    const auto time = form.time ? parseDateTimeText(*form.time) : std::nullopt;
    next.dateTime = time ? *time : QDateTime::currentDateTime();
    next.number = form.number.value_or("");
    next.person = form.personData;
    next.notes = form.data.value_or("");
    next.payments = receiptLoadedLines(*document);
    next.data = document;
    relation_ = receiptFirstRelation(*document);
    if (payeeType == kReceiptPayeeCustomer) next.rate = ExChangeRateOperation{receiptFormRateOperation(form)};
    emit(std::move(next));
}

// Runs only for an editor opened with build params, as std::get throws on the other kind; the
// constructor adds this event just in that case.
QCoro::Task<> ReceivePaymentEditBloc::onBuildData(const ReceivePaymentEditBuildData&) {
    const auto alive = lifetime();
    auto api = api_;
    const auto document = std::make_shared<const ReceivePaymentDetailEntity>(
        std::get<ReceivePaymentEditBuildParams>(*params_).detail);
    auto loading = state();
    loading.loading = true;
    emit(std::move(loading));
    if (!api) co_return;
    const ReceivePaymentDetailForm form = document->form.value_or(ReceivePaymentDetailForm{});
    std::optional<int64_t> personId = form.peopleId;
    // The first line's person stands in when the form names none. If neither does, the employee
    // request is skipped and the person stays empty.
    if (!personId && document->info && !document->info->empty()) personId = document->info->front().peopleId;

    std::optional<CustomerEntity> customer;
    std::optional<CurrencyEntity> currency;
    // A document without a customer id leaves customer and currency empty, and the save check will
    // then ask for a customer.
    if (form.customerId) {
        auto fetching = readCustomer(*form.customerId);
        customer = co_await std::move(fetching);
        if (!alive || !customer) co_return;
        currency = receiptFormCurrency(form) ? receiptFormCurrency(form) : customer->currencyDTO;
    }
    std::optional<EmployeeEntity> person;
    if (personId) {
        PersonElectListVoEntity query;
        query.id = *personId;
        auto electing = salesmanPersonElect(*api, query);
        const auto elected = co_await std::move(electing);
        // Checked before the answer is opened: a failed request or a closed bloc ends the build
        // here, without a half-filled form being emitted.
        if (!erpGoesOnWith(elected, alive)) co_return;
        const auto people = elected.right() ? elected.right()->dataOrEmpty() : List<EmployeeEntity>{};
        person = askedSalesperson(people, *personId, form.personData);
    }

    // A new copy for the same reason as in onLoadData. The number is deliberately absent from the
    // fields below: onLoadNumber supplies it, and its answer may already be in the state.
    auto next = state();
    next.loading = false;
    next.payeeType = kReceiptPayeeCustomer;
    next.customer = customer;
    next.currency = currency;
    // The receipt is dated now and does not take over the time of the document it is built from.
    next.dateTime = QDateTime::currentDateTime();
    next.person = person;
    next.notes = form.data.value_or("");
    next.payments = receiptBuiltLines(*document);
    // Worked out from the lines as built, before the user can edit them. saveCheckFailure holds
    // the edited lines against these figures.
    balances_ = receiptInvoiceBalances(next.payments);
    next.rate = ExChangeRateOperation{receiptFormRateOperation(form)};
    next.data = document;
    relation_ = receiptFirstRelation(*document);
    emit(std::move(next));
}

QCoro::Task<> ReceivePaymentEditBloc::onLoadAttachFileRequired(
    const ReceivePaymentEditLoadAttachFileRequired&) {
    const auto alive = lifetime();
    // The shared pointer is copied so that the configuration outlives the wait. Without an api the
    // refresh is skipped and the flag is read from what is already there.
    auto config = config_;
    if (api_) {
        auto refreshing = config->refreshBusinessConfig();
        const auto answer = co_await std::move(refreshing);
        (void)answer;  // the flag is read from whatever the configuration holds now
        if (!alive) co_return;
    }
    emitWith(&ReceivePaymentEditState::financialDocumentAttachmentRequired,
             config->isFinancialDocumentAttachmentRequired());
}

QCoro::Task<> ReceivePaymentEditBloc::onLoadNumber(const ReceivePaymentEditLoadNumber&) {
    // Without a service there is neither a leftover to tell of nor a number to ask for, and the
    // number stays as it is.
    const auto [alive, api] = apiWhileOpen(lifetime(), api_);
    if (!api) co_return;
    {
        // told what a save of an earlier program booked before a new number is offered
        auto telling = save_.tellLeftOver(*api);
        co_await std::move(telling);
        if (!alive) co_return;
    }
    auto asking = getNextNumberByModule(*api, kReceiptEditNumberModule);
    const auto answer = co_await std::move(asking);
    if (!erpGoesOnWith(answer, alive)) co_return;
    // An answer without a number gives empty text, which the user can fill in.
    emitWith(&ReceivePaymentEditState::number, answer.right().value_or(std::string()));
}

void ReceivePaymentEditBloc::onChangePayeeType(const ReceivePaymentEditChangePayeeType& event) {
    // a tap on the payee already chosen would otherwise drop the rate and every fund account
    if (event.type == state().payeeType) return;
    // The accounts were chosen for the other payee, so they go in the same emit as the payee, and
    // no state shows the new payee with the old accounts.
    auto next = state();
    next.payments = receiptWithoutAccounts(next.payments);
    next.payeeType = event.type;
    // Two separate tests and not an else, so that a type that is neither customer nor store clears
    // both sides.
    if (event.type != kReceiptPayeeCustomer) {
        next.customer.reset();
        next.currency.reset();
    }
    if (event.type != kReceiptPayeeStore) next.store.reset();
    next.rate.reset();
    emit(std::move(next));
}

void ReceivePaymentEditBloc::onModifyCustomer(const ReceivePaymentEditModifyCustomer& event) {
    auto next = state();
    next.customer = event.data;
    // A customer with a currency changes it through the event at the end. One without a currency
    // is settled here, and only if an earlier currency has to be removed.
    const bool hasCurrency = event.data && event.data->currencyDTO;
    if (!hasCurrency && next.currency) {
        // the previous customer's currency, rate and accounts are not this customer's
        next.currency.reset();
        next.rate.reset();
        next.payments = receiptWithoutAccounts(next.payments);
    }
    emit(std::move(next));
    // Left to onModifyCurrency, which compares with the currency still in the state. Going from a
    // customer in EUR to another in EUR thus keeps accounts and rate, while a customer in USD
    // drops the accounts and loads a rate.
    if (hasCurrency) add(ReceivePaymentEditModifyCurrency{*event.data->currencyDTO});
}

void ReceivePaymentEditBloc::onModifyCurrency(const ReceivePaymentEditModifyCurrency& event) {
    // Choosing the currency already set would otherwise clear the accounts and replace a rate the
    // user typed.
    if (state().currency && state().currency->id == event.data.id) return;
    auto next = state();
    next.payments = receiptWithoutAccounts(next.payments);
    next.currency = event.data;
    emit(std::move(next));
    add(ReceivePaymentEditLoadExchangeRate{event.data.id});
}

void ReceivePaymentEditBloc::onModifyStore(const ReceivePaymentEditModifyStore& event) {
    emitWith(&ReceivePaymentEditState::store, event.data);
}

void ReceivePaymentEditBloc::onModifyDate(const ReceivePaymentEditModifyDate& event) {
    emitWith(&ReceivePaymentEditState::dateTime, event.data);
}

void ReceivePaymentEditBloc::onFieldChanged(const ReceivePaymentEditFieldChanged& event) {
    // field is a pointer to a member of the state, so one handler serves the text inputs; a null
    // pointer names no field and changes nothing.
    if (!event.field) return;
    auto next = state();
    next.*event.field = event.text;
    emit(std::move(next));
}

void ReceivePaymentEditBloc::onModifyPerson(const ReceivePaymentEditModifyPerson& event) {
    emitWith(&ReceivePaymentEditState::person, event.data);
}

void ReceivePaymentEditBloc::onAddPayment(const ReceivePaymentEditAddPayment& event) {
    auto next = state();
    next.payments.push_back(event.data);
    emit(std::move(next));
}

void ReceivePaymentEditBloc::onModifyPayment(const ReceivePaymentEditModifyPayment& event) {
    // The index comes from the page and may be older than the present list, for example after a
    // delete. Such an event is logged and dropped.
    if (event.index >= state().payments.size()) {
        qWarning() << "receipt editor: no payment line" << event.index << "to replace";
        return;
    }
    auto next = state();
    // The replacement takes over the link of the line it replaces, whatever link it carries
    // itself. Without this an edited line would lose its source document.
    next.payments[event.index] = event.data.withRelation(next.payments[event.index].relation);
    emit(std::move(next));
}

void ReceivePaymentEditBloc::onDeletePayment(const ReceivePaymentEditDeletePayment& event) {
    if (event.index >= state().payments.size()) {
        qWarning() << "receipt editor: no payment line" << event.index << "to delete";
        return;
    }
    auto next = state();
    // Later lines move up by one, so indexes taken before this emit no longer name the same lines.
    next.payments.erase(next.payments.begin() + static_cast<std::ptrdiff_t>(event.index));
    emit(std::move(next));
}

void ReceivePaymentEditBloc::onChangeRate(const ReceivePaymentEditChangeRate& event) {
    emitWith(&ReceivePaymentEditState::rate, event.operation);
}

QCoro::Task<> ReceivePaymentEditBloc::onLoadExchangeRate(const ReceivePaymentEditLoadExchangeRate& event) {
    const auto [alive, api] = apiWhileOpen(lifetime(), api_);
    if (!api) co_return;
    auto reading = getLastNewExchangeRate(*api, event.id);
    const auto answer = co_await std::move(reading);
    if (!erpGoesOnWith(answer, alive)) co_return;
    // The answer may hold no rate. The operation is still set, and rateMissing recognises the
    // empty one and stops the save.
    emitWith(&ReceivePaymentEditState::rate,
             ExChangeRateOperation{ExChangeRateLatestOperation{answer.right()}});
}

// Gives the text for the first rule that is broken, or nothing when the receipt may be saved.
// Cheap presence checks come before the amounts, so the later steps can count on at least one
// line, each with an account.
std::optional<QString> ReceivePaymentEditBloc::saveCheckFailure() const {
    const erp_module::ErpTexts s;
    const auto& current = state();
    if (current.payeeType == kReceiptPayeeCustomer && !current.customer) return s.please_select_a_customer();
    if (current.payeeType == kReceiptPayeeStore && !current.store) return s.please_select_a_store();
    if (current.payments.empty()) return s.please_add_a_payment();
    for (std::size_t i = 0; i < current.payments.size(); ++i)
        if (!current.payments[i].account) return receiptEditLineText(s.tip_bank_fund_account_select(), i);
    const core_module::Decimal zero = core_module::parseDecimalOrZero("0");
    for (std::size_t i = 0; i < current.payments.size(); ++i) {
        // past 10^15 (1e20, "1e400", a megabyte of digits) no amount goes out, nor does 0
        const std::string& money = current.payments[i].money;
        const bool inRange = isDocumentAmount(money) || isNegativeAmount(money);
        // Text that cannot be read parses as 0 and is refused with it, as is "0.00", since the
        // comparison is by value and not by spelling.
        if (!inRange || core_module::compare(core_module::parseDecimalOrZero(money), zero) == 0)
            return receiptEditLineText(s.the_amount_in_line_is_incorrect(), i);
    }
    // the lines' sum within what the wire carries, as each line is
    std::vector<std::string> magnitudes;
    // Magnitudes keep opposite signs from cancelling out: lines of 100 and -100 count as 200
    // against the bound, not as 0.
    for (const auto& line : current.payments) magnitudes.push_back(receiptAmountMagnitude(line.money));
    if (const auto refusal = documentAmountsRefusal(magnitudes)) return documentLineRefusalText(*refusal);
    // no invoice takes more than it owes, a line added here counting for the first as it is saved
    std::vector<ReceivePaymentVo> sent;
    // The links are filled in exactly as saveBody does it, so the lines checked are the lines
    // sent. A change to one place has to be made in the other.
    for (const auto& line : current.payments)
        sent.push_back(line.relation ? line : line.withRelation(relation_));
    if (const auto over = receiptOverBalanceFailure(sent, balances_)) return over;
    if (!core_module::isDocumentDate(current.dateTime))
        return core_module::StringExt::format(s.tip_date_out_of_range(), s.date());
    if (current.financialDocumentAttachmentRequired) {
        const auto files = filePicker_->files();
        // One image is enough, recognised by its path. Files of other kinds may be attached but do
        // not meet the rule.
        const bool anyImage = std::any_of(files.begin(), files.end(), [](const core_module::PavuFile& file) {
            return core_module::isImagePath(file.path);
        });
        if (!anyImage) return s.please_upload_the_file_attachments();
    }
    return std::nullopt;
}

// True when a foreign amount would go out without a rate. It takes a company with several
// currencies, a customer payee and a currency other than the company's own; otherwise no rate is
// needed and the save goes on.
bool ReceivePaymentEditBloc::rateMissing() const {
    const auto& current = state();
    if (currentCompanyMultiCurrency() != 1) return false;
    if (current.payeeType != kReceiptPayeeCustomer || !current.currency) return false;
    if (current.currency->id == config_module::Config::symbol().currencyId) return false;
    if (!current.rate) return true;
    // Only the latest-rate operation can be set and still lack its value, when the server had none
    // to give. Another kind of operation counts as a rate.
    const auto* latest = std::get_if<ExChangeRateLatestOperation>(&*current.rate);
    return latest && !latest->rate;
}

// Read from the present payee type, so changing the payee can change the answer. onSave and
// onSubmit both ask it before they chain the approval.
bool ReceivePaymentEditBloc::autoApproves() const {
    return config_->isFinanceDocumentMaskEnabled(state().payeeType == kReceiptPayeeCustomer
                                                     ? FinanceBizType::receiptOrder
                                                     : FinanceBizType::posReceiptOrder);
}

ReceivePaymentInfoVo ReceivePaymentEditBloc::saveBody(std::vector<core_module::PavuImageEntity> files) const {
    const auto& current = state();
    ReceivePaymentInfoVo vo;
    // This goes first: the saved form fills the body, and the edited values below then overwrite
    // their fields. Placed later, it could bring old values back.
    if (loaded_ && loaded_->form) vo.takeOver(*loaded_->form);
    // With an id the save updates that receipt; without one the field holds an empty JsonValue and
    // a new receipt is made.
    vo.id = receiptId_ ? zq_json_kit::JsonValue(zq_json_kit::Json(*receiptId_)) : zq_json_kit::JsonValue();
    vo.customerType = current.payeeType;
    const bool customerPayee = current.payeeType == kReceiptPayeeCustomer;
    if (customerPayee && current.customer && current.customer->id)
        vo.customerId = zq_json_kit::JsonValue(zq_json_kit::Json(*current.customer->id));
    if (current.payeeType == kReceiptPayeeStore && current.store && current.store->id)
        vo.retailerId = zq_json_kit::JsonValue(zq_json_kit::Json(*current.store->id));
    vo.time = current.dateTime;
    vo.number = zq_json_kit::JsonValue(zq_json_kit::Json(current.number));
    if (current.person) vo.peopleId = zq_json_kit::JsonValue(zq_json_kit::Json(current.person->id));
    vo.data = current.notes;
    // a store payee and the company's own currency are booked at 1 to 1
    if (customerPayee && current.currency) {
        vo.setRate(current.rate);
        vo.foreignCurrencyId = current.currency->id;
        vo.foreignCurrencyCode = current.currency->currencyCode;
    }
    vo.file = std::move(files);
    // A line added by hand has no link and gets the first one of the source document; lines with a
    // link keep theirs.
    for (const auto& line : current.payments)
        vo.info.push_back(line.relation ? line : line.withRelation(relation_));
    return vo;
}

QCoro::Task<> ReceivePaymentEditBloc::onSave(const ReceivePaymentEditSave& event) {
    const auto [alive, api] = apiWhileOpen(lifetime(), api_);
    // Copied before the first wait, so the event is not needed after it.
    const bool submit = event.submit;
    if (!api) co_return;
    // The check runs before the overlay appears and before any request, so a refusal only shows
    // its message and leaves the form as it is.
    if (const auto failure = saveCheckFailure()) {
        core_module::showToast(*failure);
        co_return;
    }
    SaleDetailLoading overlay;
    std::vector<core_module::PavuImageEntity> files;
    // uploadedImages throws when it cannot give the finished files. That is taken as an upload
    // still running, and the user is told to wait instead of the receipt going out without them.
    try {
        files = filePicker_->uploadedImages();
    } catch (const std::exception&) {
        core_module::showToast(erp_module::ErpTexts().tip_file_uploading());
        co_return;
    }
    // Asked after the other checks, as the user can mend it only by setting or loading a rate.
    // Nothing has been sent at this point.
    if (rateMissing()) {
        overlay.done();
        showDocumentWarning(erp_module::ErpTexts().save_rate_failed());
        co_return;
    }
    auto saving = receiptOrderSave(*api, saveBody(std::move(files)), save_, receiptId_.has_value());
    const auto saved = co_await std::move(saving);
    // The overlay is a local of this coroutine, so it can be ended before the lifetime check and
    // does not stay up when the editor has closed.
    overlay.done();
    if (!alive) co_return;
    if (saved.isLeft()) {
        receiptEditFailure(saved.left());
        co_return;
    }
    // a later save updates this receipt instead of making another
    if (saved.right()) receiptId_ = saved.right();
    // An answer without an id leaves an earlier one in force. With neither there is nothing to
    // submit, approve or open, and the editor stays.
    if (!receiptId_) co_return;
    if (submit) {
        add(ReceivePaymentEditSubmit{});
        co_return;
    }
    // A plain save of a receipt loaded with status 5 is already waiting for approval, so with
    // automatic approval on it goes straight to onApprove. A new receipt has no loaded_ and ends
    // in finish().
    const bool pending =
        loaded_ && loaded_->form && loaded_->form->orderStatus == kReceiptEditPendingApproval;
    if (pending && autoApproves()) {
        add(ReceivePaymentEditApprove{});
        co_return;
    }
    finish();
}

// Relies on the id that onSave has stored. If the submit fails the receipt stays saved and the
// editor stays open, so the next attempt updates that same receipt.
QCoro::Task<> ReceivePaymentEditBloc::onSubmit(const ReceivePaymentEditSubmit&) {
    const auto alive = lifetime();
    auto api = api_;
    if (!api || !receiptId_) co_return;
    SaleDetailLoading overlay;
    auto submitting = receiptOrderSubmit(*api, std::vector<int64_t>{*receiptId_});
    const auto submitted = co_await std::move(submitting);
    overlay.done();
    if (!alive) co_return;
    if (submitted.isLeft()) {
        receiptEditFailure(submitted.left());
        co_return;
    }
    // The approval is a further event, and finish() is left to it. Calling finish() here as well
    // would show the message and navigate twice.
    if (autoApproves()) {
        add(ReceivePaymentEditApprove{});
        co_return;
    }
    finish();
}

// The last step of the chain. A failure is shown and the editor stays open, though the receipt has
// been saved by then.
QCoro::Task<> ReceivePaymentEditBloc::onApprove(const ReceivePaymentEditApprove&) {
    const auto alive = lifetime();
    auto api = api_;
    if (!api || !receiptId_) co_return;
    SaleDetailLoading overlay;
    auto approving = receiptOrderExamine(*api, std::vector<int64_t>{*receiptId_}, kReceiptEditApprove);
    const auto approved = co_await std::move(approving);
    overlay.done();
    if (!alive) co_return;
    if (approved.isLeft()) {
        receiptEditFailure(approved.left());
        co_return;
    }
    finish();
}

// Reached once per successful chain, from the last step that ran. The message and the list refresh
// come first and do not depend on a navigator being registered.
void ReceivePaymentEditBloc::finish() {
    core_module::showToast(erp_module::ErpTexts().operation_successful());
    core_module::EventHub::fire(ReceivePaymentListRefreshEvent{});
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator || !receiptId_) return;
    // Built from another document, the editor alone is replaced by the detail, and the pages
    // beneath it stay for the way back.
    if (isBuilt()) {
        auto opening = navigator->popAndPush(receivePaymentDetailRoute(*receiptId_));
        (void)opening;  // completes when the detail closes; nothing waits for it
        return;
    }
    // Otherwise the pages above the receipt list, or above the dashboard if no list is open, are
    // removed as well, so that going back from the detail does not return to the editor.
    auto opening = navigator->pushAndPopUntil(
        receivePaymentDetailRoute(*receiptId_),
        [](const core_module::NavRoute& route) {
            const QString name = core_module::routeNameText(&route);
            return name == QLatin1String(kReceivePaymentListRouteName) ||
                   name == QLatin1String("DashboardRoute");
        },
        false);
    (void)opening;
}

}  // namespace erp_module
