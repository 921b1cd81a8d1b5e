// The delivery order editor's opening load and its save.

#include "config_module/src/config.h"
#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/ui/component/pavu_confirm_dialog.h"
#include "core_module/src/ui/component/toast.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/config/current_company.h"
#include "erp_module/src/config/remote_config_manager.h"
#include "erp_module/src/delivery/api/erp_delivery_api.h"
#include "erp_module/src/delivery/bloc/delivery_orders_creation_bloc.h"
#include "erp_module/src/delivery/bloc/delivery_orders_creation_load.h"
#include "erp_module/src/delivery/bloc/delivery_orders_creation_save.h"
#include "erp_module/src/delivery/vo/delivery_orders_vo.h"
#include "erp_module/src/entity/customer_credit_limit_entity.h"
#include "erp_module/src/entity/delivery_info_entity.h"
#include "erp_module/src/entity/request_vo.h"
#include "erp_module/src/entity/sale_detail_info_entity.h"
#include "erp_module/src/entity/sku_entity.h"
#include "erp_module/src/http/api_while_open.h"
#include "erp_module/src/http/erp_answer.h"
#include "erp_module/src/http/erp_base_api.h"
#include "erp_module/src/http/goods_repository.h"
#include "erp_module/src/sales_document/bloc/sales_document_save_members.h"
#include "erp_module/src/sales_document/bloc/sales_events.h"
#include "erp_module/src/sales_document/credit_limit_result.h"
#include "erp_module/src/sales_document/first_line_missing_tax.h"
#include "erp_module/src/sales_document/recover_from_document_not_found.h"
#include "erp_module/src/sales_document/sales_document_routes.h"
#include "erp_module/src/sales_document/sales_orders_creation_message.h"
#include "zq_http_kit/src/api_service.h"

#include <nlohmann/json.hpp>

namespace erp_module {

namespace {

// The module whose field definitions loadSetup asks for. The save later checks the typed values
// against these definitions.
constexpr const char* kDeliveryCustomFieldModule = "customer";

// The recovery for a document that is gone, else the error's message.
void deliveryFlowReport(const zq_http_kit::APIError& error) {
    // The message appears only when the recovery returns false, so an error it has dealt with is
    // not reported twice.
    if (!recoverFromDocumentNotFound(error, DocumentModule::deliveryOrder)) showErpMessage(error.message);
}

// Closes the loading overlay on every way out of the save.
struct DeliveryFlowOverlay {
    DeliveryFlowOverlay() { core_module::ToastUtils::showLoading(); }
    ~DeliveryFlowOverlay() { core_module::ToastUtils::dismissLoading(); }
    // A copy would dismiss the overlay a second time from its own destructor, possibly while the
    // save is still running.
    DeliveryFlowOverlay(const DeliveryFlowOverlay&) = delete;
    DeliveryFlowOverlay& operator=(const DeliveryFlowOverlay&) = delete;
};

// A failed answer and an answer without a value both become an empty list, so the editor still
// opens, just without custom fields.
std::vector<CustomFieldEntity> deliveryFlowDefinitions(
    const ErpResult<std::vector<CustomFieldEntity>>& answer) {
    return answer.isRight() ? answer.right().value_or(std::vector<CustomFieldEntity>{})
                            : std::vector<CustomFieldEntity>{};
}

// Only a successful answer holding true counts as unique. A failure or a missing value gives
// false, which leaves the adjustment row shown.
bool deliveryFlowUnique(const ErpResult<bool>& answer) {
    return answer.isRight() && answer.right().value_or(false);
}

}  // namespace

// Only the status changes; the rest of the current state is carried over, so a failed load does
// not wipe what the editor already holds.
void DeliveryOrderCreationBloc::emitPageStatus(core_module::DataLoadingStatus status) {
    emitWith([status](DeliveryOrderCreationState& next) { next.pageStatus = status; });
}

// Writes to figures_, which is not part of the state, so nothing is emitted here. Callers run it
// after loadSetup, when the configuration refresh has finished, and before they emit, so that
// whoever redraws on the new state finds the right rows.
void DeliveryOrderCreationBloc::setShownRows(bool warehouseUnique) {
    figures_.showAdjustment = !warehouseUnique;
    figures_.showTax = remoteConfig_->isAppShowTax();
}

QCoro::Task<> DeliveryOrderCreationBloc::onInitial(const DeliveryOrderCreationInitial&) {
    // Starts from a default state rather than the current one, so nothing of an earlier load shows
    // while this one runs.
    DeliveryOrderCreationState loading;
    loading.pageStatus = core_module::DataLoadingStatus::loading;
    emit(std::move(loading));
    if (!api_ || !goodsRepository_) co_return;
    if (!std::holds_alternative<DeliveryOrderPanelEdit>(panel_)) {
        // told what a save of an earlier program booked before a new number is offered
        const auto alive = lifetime();
        const auto api = api_;
        auto telling = save_.tellLeftOver(*api);
        co_await std::move(telling);
        // The editor may have been closed during the wait. panel_ is a member, so it must not be
        // read before this check.
        if (!alive) co_return;
    }
    if (const auto* edit = std::get_if<DeliveryOrderPanelEdit>(&panel_)) {
        auto loadingEdit = initialEdit(edit->id);
        co_await std::move(loadingEdit);
    } else if (const auto* association = std::get_if<DeliveryOrderPanelAssociation>(&panel_)) {
        // The info is passed by value, so the coroutine owns its copy across its waits and may
        // change it freely.
        auto loadingAssociation = initialAssociation(association->info);
        co_await std::move(loadingAssociation);
    } else {
        auto loadingBlank = initialBlank();
        co_await std::move(loadingBlank);
    }
}

QCoro::Task<> DeliveryOrderCreationBloc::initialBlank() {
    const auto alive = lifetime();
    auto repository = goodsRepository_;
    // These local shared pointers keep the repository and the configuration alive during the
    // waits, even if the bloc is destroyed meanwhile.
    auto config = remoteConfig_;
    // asked for together; each answer is read on its own
    auto numberRequest = repository->nextSaleOutboundNumber();
    auto setupRequest = loadSetup();
    const auto number = co_await std::move(numberRequest);
    const auto setup = co_await std::move(setupRequest);
    // Both requests are awaited before this single check, and no member is touched between them.
    // Everything below runs without suspending, so the bloc cannot go away halfway through.
    if (!alive) co_return;
    setShownRows(setup.warehouseUnique);
    emitWith([&](DeliveryOrderCreationState& next) {
        next.pageStatus = core_module::DataLoadingStatus::success;
        // A failed number request does not fail the opening: the number stays empty, and
        // confirmInputPasses asks for one again at the save.
        next.orderNumber = number.isRight() ? number.right().value_or("") : std::string();
        next.dateTime = QDateTime::currentDateTime();
        next.goodPriceInTax = config->isGoodPriceInTax();
        next.customerCustomFields = setup.definitions;
    });
}

// QCoro tasks start running when they are called, so all three requests are under way before the
// first co_await and the wait is about that of the slowest, not the sum. No lifetime check is
// needed, as only locals are used after the first suspension. The refresh's answer is dropped on
// purpose of the flow: a failed refresh does not stop the opening, and the configuration is read
// as it stands.
QCoro::Task<DeliveryOrderCreationBloc::Setup> DeliveryOrderCreationBloc::loadSetup() {
    auto api = api_;
    auto config = remoteConfig_;
    auto configRequest = config->refreshBusinessConfig();
    auto fieldsRequest = userDefinedConfigByModule(*api, kDeliveryCustomFieldModule);
    auto uniqueRequest = wareHouseIdUnique(*api);
    const auto configAnswer = co_await std::move(configRequest);
    const auto fields = co_await std::move(fieldsRequest);
    const auto unique = co_await std::move(uniqueRequest);
    (void)configAnswer;
    co_return Setup{deliveryFlowDefinitions(fields), deliveryFlowUnique(unique)};
}

QCoro::Task<> DeliveryOrderCreationBloc::initialEdit(int64_t id) {
    const auto alive = lifetime();
    auto api = api_;
    auto documentRequest = saleOutboundOrderInfo(*api, id);
    auto setupRequest = loadSetup();
    const auto document = co_await std::move(documentRequest);
    auto setup = co_await std::move(setupRequest);
    if (!alive) co_return;
    // Set before the document's answer is judged, so the rows are right on the failure paths too.
    setShownRows(setup.warehouseUnique);
    if (document.isLeft()) {
        emitPageStatus(core_module::DataLoadingStatus::failure);
        deliveryFlowReport(document.left());
        co_return;
    }
    if (!document.right() || !document.right()->form) {
        emitPageStatus(core_module::DataLoadingStatus::failure);  // nothing to edit, nothing to say
        co_return;
    }
    DeliveryInfoEntity saved = *document.right();
    // This request cannot join the two above, because the customer's id is known only once the
    // document has arrived.
    auto customerRequest = customerInfo(*api, saved.form->customerId.value_or(0));
    const auto customer = co_await std::move(customerRequest);
    if (!alive) co_return;
    if (customer.isLeft()) {
        if (recoverFromDocumentNotFound(customer.left(), DocumentModule::deliveryOrder)) co_return;
        emitPageStatus(core_module::DataLoadingStatus::failure);
        showErpMessage(customer.left().message);
        co_return;
    }
    // Replaces the customer data stored with the order by the record just fetched, so the editor
    // works with the customer's current data.
    saved.form->customerData = customer.right();
    auto filling = fillEditor(std::move(saved), std::move(setup.definitions));
    co_await std::move(filling);
}

QCoro::Task<> DeliveryOrderCreationBloc::initialAssociation(SaleDetailInfoEntity info) {
    const auto alive = lifetime();
    auto api = api_;
    auto repository = goodsRepository_;
    const std::optional<int64_t> customerId = info.form ? info.form->customerId : std::nullopt;
    auto numberRequest = repository->nextSaleOutboundNumber();
    // Optional because a sales order without a customer id needs no request. In that case customer
    // stays empty below, and the sales order's own customer data and address are kept.
    std::optional<QCoro::Task<ErpResult<CustomerEntity>>> customerRequest;
    if (customerId) customerRequest.emplace(customerInfo(*api, *customerId));
    auto setupRequest = loadSetup();
    const auto number = co_await std::move(numberRequest);
    std::optional<ErpResult<CustomerEntity>> customer;
    if (customerRequest) {
        auto waiting = std::move(*customerRequest);
        customer.emplace(co_await std::move(waiting));
    }
    auto setup = co_await std::move(setupRequest);
    if (!alive) co_return;
    if (customer && customer->isLeft()) {
        if (recoverFromDocumentNotFound(customer->left(), DocumentModule::deliveryOrder)) co_return;
        // any other failure: the sales order's own customer data stand
    } else if (customer && info.form) {
        info.form->customerData = customer->right();
        const auto& found = customer->right();
        // The address follows the fetched customer, not the sales order: a customer without a
        // default address clears the one that came with the order.
        info.shippingAddress = found ? found->defaultDeliveryAddress : std::nullopt;
    }
    setShownRows(setup.warehouseUnique);
    // a number request that failed keeps the sales order's number, so the load still finishes
    const std::optional<std::string> next = number.isRight() ? number.right() : std::nullopt;
    // Only a number that is present and not empty replaces the sales order's.
    if (info.form && next && !next->empty()) info.form = info.form->copyWith(*next);
    auto filling = fillEditor(deliveryDocumentOf(info), std::move(setup.definitions));
    co_await std::move(filling);
}

QCoro::Task<> DeliveryOrderCreationBloc::fillEditor(DeliveryInfoEntity document,
                                                    std::vector<CustomFieldEntity> definitions) {
    const auto alive = lifetime();
    auto repository = goodsRepository_;
    // A refusal ends the load before any price request is sent, and its text is shown to the user.
    DeliveryLoadedDocument loaded = deliveryLoadedDocument(document);
    if (loaded.refusal) {
        emitPageStatus(core_module::DataLoadingStatus::failure);
        showErpMessage(loaded.refusal->toStdString());
        co_return;
    }
    const auto& customer = loaded.state.customer;
    // An order without a customer, or with a customer lacking an id, asks for its price data with
    // customer id 0.
    const int64_t customerId = customer ? customer->id.value_or(0) : 0;
    auto checking = repository->skuInfo(SkuInfoVo::fromLines(customerId, loaded.state.skuList));
    const auto records = co_await std::move(checking);
    if (!alive) co_return;
    if (records.isLeft()) {
        emitPageStatus(core_module::DataLoadingStatus::failure);
        showErpMessage(records.left().message);
        co_return;
    }
    // The merge comes before emitLoaded, so the first state that shows the lines already has their
    // price data. An answer without records is merged as an empty list and is not an error.
    loaded.state.skuList =
        deliveryMergedPriceCheck(loaded.state.skuList, records.right().value_or(std::vector<SkuEntity>{}));
    emitLoaded(std::move(loaded), std::move(definitions));
}

void DeliveryOrderCreationBloc::emitLoaded(DeliveryLoadedDocument loaded,
                                           std::vector<CustomFieldEntity> definitions) {
    // The adjustment lives in figures_, not in the state, so it is set before the emit that makes
    // listeners read it.
    figures_.adjustment = loaded.adjustment;
    DeliveryOrderCreationState next = std::move(loaded.state);
    // what the document does not hold stays as the editor has it
    const auto& current = state();
    // The loaded state would otherwise bring its own counter, and the line handlers count on from
    // the version found here.
    next.version = current.version;
    next.expenseAmount = current.expenseAmount;
    next.staticList = current.staticList;
    if (!next.warehouse) next.warehouse = current.warehouse;
    next.pageStatus = core_module::DataLoadingStatus::success;
    next.customerCustomFields = std::move(definitions);
    emit(std::move(next));
    // Added only after the emit, so that its handler works on the loaded lines and not on the
    // previous state.
    add(DeliveryOrderUpdateStaticTotal{});
}

QCoro::Task<> DeliveryOrderCreationBloc::onConfirm(const DeliveryOrderConfirm& event) {
    const auto [alive, api] = apiWhileOpen(lifetime(), api_);
    if (!api) co_return;
    // The event is only a reference, which may be gone after the first co_await, so the
    // attachments are copied into the coroutine first.
    const std::vector<core_module::PavuImageEntity> files = event.files;
    auto checking = confirmInputPasses();
    const bool passes = co_await std::move(checking);
    if (!passes || !alive) co_return;

    const bool multiCurrency = currentCompanyMultiCurrency() == 1;
    // Stops before the request is built, so neither the overlay nor the server is involved.
    if (salesOrdersSaveStopsForRate(state().rateOperation, multiCurrency)) co_return;
    // Empty means create, a value means update. A save whose approval failed has already filled
    // savedId_, so the next try takes the update path.
    const std::optional<int64_t> id = savedId_;
    const DeliverySaveInput input{.id = id,
                                  .multiCurrency = multiCurrency,
                                  .localCurrencyId = config_module::Config::symbol().currencyId};
    // Built from the state after the input checks, and fixed from here on: an edit made during the
    // credit limit question is not in the body being sent.
    const DeliveryOrdersVo vo = deliveryOrdersVoOf(state(), figures_, files, input);
    auto body = vo.toJson();
    if (body.isLeft()) {
        showErpMessage(body.left().what());
        co_return;
    }
    // Optional so that it can be closed early on success; on every earlier co_return its
    // destructor closes it.
    std::optional<DeliveryFlowOverlay> overlay;
    overlay.emplace();

    // Customer id 0 stands for no customer, whose credit limit cannot be asked for.
    if (vo.customerId != 0) {
        auto asking = creditLimitAllows(vo.customerId, id, vo.money);
        const bool allowed = co_await std::move(asking);
        if (!alive || !allowed) co_return;
    }

    auto saving = saleOutboundOrderSave(*api, std::move(body).right(), save_, id.has_value());
    const auto saved = co_await std::move(saving);
    if (!alive) co_return;
    if (saved.isLeft()) {
        deliveryFlowReport(saved.left());
        co_return;
    }
    // kept at once: a later "Save" after a failed approval updates this order
    const std::optional<int64_t> savedNow = saved.right();
    // An answer without an id keeps the id already known, and the approval step is skipped because
    // there is nothing to name in it.
    if (savedNow) savedId_ = savedNow;
    if (savedNow) {
        auto approving = approvedWhenWanted(*savedNow);
        const bool approved = co_await std::move(approving);
        // A failed approval leaves the editor open with the order saved. If the answer gave id 57,
        // the next "Save" updates 57 instead of creating a second order.
        if (!alive || !approved) co_return;
    }
    core_module::showToast(erp_module::ErpTexts().success());
    // Closed by hand because saveSucceeded leaves the page, and the destructor would run only
    // after that navigation.
    overlay.reset();
    saveSucceeded(savedNow);
}

// The checks run from header to lines to custom fields and stop at the first failure, so the user
// sees one message at a time.
QCoro::Task<bool> DeliveryOrderCreationBloc::confirmInputPasses() {
    const auto alive = lifetime();
    if (const auto missing = deliveryHeaderFailure(state())) {
        auto repository = goodsRepository_;
        // A missing number is the one failure repaired here: a new one is fetched into the field.
        // The message is still shown and the save still stops, so the user sees the number before
        // pressing "Save" again.
        if (std::holds_alternative<OrderNoNoneException>(*missing) && repository) {
            auto request = repository->nextSaleOutboundNumber();
            const auto number = co_await std::move(request);
            if (!alive) co_return false;
            const std::string fetched = number.isRight() ? number.right().value_or("") : std::string();
            emitWith([&fetched](DeliveryOrderCreationState& next) { next.orderNumber = fetched; });
        }
        core_module::showToast(salesOrdersCreationMessage(*missing));
        co_return false;
    }
    // This reference into the state is held only while nothing suspends; the one branch that waits
    // has returned by now.
    const auto& current = state();
    if (toastFirstLineMissingTax(current.skuList)) co_return false;
    if (const auto failure = deliveryTrackingFailure(current.skuList)) {
        core_module::showToast(*failure);
        co_return false;
    }
    if (const auto failure =
            customFieldFailure(current.customerCustomFields, current.customerCustomFieldsValueMap)) {
        core_module::showToast(*failure);
        co_return false;
    }
    co_return true;
}

QCoro::Task<bool> DeliveryOrderCreationBloc::creditLimitAllows(int64_t customerId, std::optional<int64_t> id,
                                                               std::string total) {
    // There is no co_await here, so this is a plain function passing on the task. The order number
    // is therefore read at the moment of the call.
    return creditLimitPasses(
        api_, {.customerId = customerId, .id = id, .number = state().orderNumber, .total = std::move(total)},
        lifetime());
}

QCoro::Task<bool> DeliveryOrderCreationBloc::approvedWhenWanted(int64_t id) {
    const auto alive = lifetime();
    // Companies that do not want the approval count as approved, and no request is sent.
    if (!remoteConfig_->isDocumentMaskEnabled(SalesBizType::saleOutbound)) co_return true;
    auto api = api_;
    auto examining = saleOutboundOrderExamine(*api, {id}, 1);
    const auto answer = co_await std::move(examining);
    if (!alive) co_return false;
    if (answer.isLeft()) {
        deliveryFlowReport(answer.left());
        co_return false;
    }
    co_return true;
}

void DeliveryOrderCreationBloc::saveSucceeded(std::optional<int64_t> id) {
    const auto* edit = std::get_if<DeliveryOrderPanelEdit>(&panel_);
    // Judged by how the editor was opened, not by savedId_. A new order saved on the second try,
    // after a failed approval, still fires the create event and opens its detail page.
    const bool edited = edit != nullptr;
    if (edited)
        core_module::EventHub::fire(DeliveryOrdersEditSuccessEvent{edit->id});
    else
        core_module::EventHub::fire(DeliveryOrdersCreateSuccessEvent{});
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    // The editor is popped before the detail page is pushed, so going back from the detail does
    // not return to the finished editor. After an edit, the pop alone leads back to the page
    // below.
    navigator->pop();
    if (!edited && id) navigator->push(deliveryOrderDetailRoute(*id));  // no id: no detail to open
}

}  // namespace erp_module
