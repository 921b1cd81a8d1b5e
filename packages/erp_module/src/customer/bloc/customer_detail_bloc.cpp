/*
 * Loads one customer's page from four requests and carries out approval, enabling and deletion on
 * it. The three actions share act(), which sends the request and tells whether it was taken. After
 * success the change is announced on EventHub, and this bloc hears its own announcement and shows
 * the new customer through handleModify. An error saying that the customer is gone is handled in
 * one place, which refreshes the lists and leaves the page.
 */
#include "erp_module/src/customer/bloc/customer_detail_bloc.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/bloc/state_text.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/component/toast.h"
#include "erp_module/src/config/remote_config_manager.h"
#include "erp_module/src/customer/api/erp_customer_api.h"
#include "erp_module/src/customer/bloc/customer_editor_bloc.h"
#include "erp_module/src/customer/bloc/customer_events.h"
#include "erp_module/src/customer/screen/customer_routes.h"
#include "erp_module/src/entity/business_config_entity.h"
#include "erp_module/src/http/api_while_open.h"
#include "erp_module/src/http/erp_base_api.h"
#include "erp_module/src/route/erp_frame_routes.h"
#include "service_module/src/user/user_open_service.h"
#include "zq_http_kit/src/api_error.h"
#include "zq_http_kit/src/api_service.h"

#include <nlohmann/json.hpp>

namespace erp_module {

namespace {

constexpr const char* kCustomerDetailFieldModule = "customer";

// Empty when no user service is registered.
QString customerDetailSalesmanId() {
    const auto users = core_module::DI::tryGet<service_module::UserOpenService>();
    return users ? users->salesmanId() : QString();
}

QString customerDetailPageStateText(CustomerDetailPageState state) {
    switch (state) {
        case CustomerDetailPageState::loading:
            return QStringLiteral("loading");
        case CustomerDetailPageState::init:
            return QStringLiteral("init");
        case CustomerDetailPageState::error:
            return QStringLiteral("error");
    }
    return {};
}

}  // namespace

bool CustomerDetailState::operator==(const CustomerDetailState& other) const {
    // Compares the JSON because customers are equal by id alone, which would hide a changed name
    // or status. The second JSON is read only after both sides are known to hold a customer.
    const bool sameCustomer = customer.has_value() == other.customer.has_value() &&
                              (!customer || customer->toJson() == other.customer->toJson());
    return pageState == other.pageState && sameCustomer && stat == other.stat &&
           customerCredit == other.customerCredit && error == other.error &&
           customFields == other.customFields;
}

QString CustomerDetailState::toString() const {
    return core_module::stateText(
        *this,
        core_module::StateWords{
            [](CustomerDetailPageState state) { return customerDetailPageStateText(state); },
            [](const CustomerEntity& customer) {
                return customer.id ? QString::number(*customer.id) : QStringLiteral("no id");
            },
            [](const SaleInvoiceStatEntity& stat) { return QString::fromStdString(stat.orderAmt); },
            [](const std::vector<CustomFieldEntity>& fields) { return QString::number(fields.size()); }});
}

CustomerDetailBloc::CustomerDetailBloc(int64_t customerId)
    : BaseBloc(CustomerDetailState{}),
      customerId_(customerId),
      salesmanId_(customerDetailSalesmanId()),
      api_(core_module::DI::tryGet<zq_http_kit::ApiService>()),
      config_(RemoteConfigManager::registeredOrNew()) {
    on<CustomerModifyEvent>(&CustomerDetailBloc::handleModify);
    on<CustomerLoadDataEvent>(&CustomerDetailBloc::loadData);
    on<CustomerLoadCustomerInfoEvent>(&CustomerDetailBloc::handleLoadCustomerInfo);
    on<CustomerApprovedEvent>(&CustomerDetailBloc::handleApproved);
    on<CustomerEnableEvent>(&CustomerDetailBloc::handleEnable);
    on<CustomerDeleteEvent>(&CustomerDetailBloc::handleDelete);
    // Comes after the handlers are registered, so the first load finds its own.
    add(CustomerLoadDataEvent{});
    // a change of another customer is no change of this one
    disposeBag().add(
        core_module::EventHub::on<CustomerChangeEvent>().listen([this](const CustomerChangeEvent& event) {
            // An announced customer without an id never equals customerId_ and is passed over.
            if (event.customer.id == customerId_) add(CustomerModifyEvent{event.customer});
        }));
    disposeBag().add(core_module::EventHub::on<CustomerInfoRefreshEvent>().listen(
        [this](const CustomerInfoRefreshEvent& event) {
            if (event.id == customerId_) add(CustomerLoadCustomerInfoEvent{});
        }));
}

CustomerDetailBloc::~CustomerDetailBloc() {
    if (!isClosed()) close();
}

// Answers whether the error was the "gone" one and has been dealt with. On true the caller must
// not show it again or go on writing the state, since the page is being left.
bool CustomerDetailBloc::handleCustomerUnavailable(const zq_http_kit::APIError& error) {
    if (error.code != kCustomerGoneCode) return false;
    core_module::showToast(QString::fromStdString(error.message));
    core_module::EventHub::fire(CustomerRefreshEvent{});
    if (const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>())
        navigator->popUntilMatchRouteNames(
            {QString::fromLatin1(kCustomerRouteName), QString::fromLatin1(kErpDashboardRouteName)});
    return true;
}

QCoro::Task<> CustomerDetailBloc::loadData(const CustomerLoadDataEvent&) {
    const auto [alive, api] = apiWhileOpen(lifetime(), api_);
    // This copy keeps the manager alive through the waits, even if the bloc is destroyed
    // meanwhile.
    auto config = config_;
    if (!api) co_return;
    // the four go out together
    auto customerRequest = customerInfo(*api, customerId_);
    auto statRequest = salesAndInvoiceStat(*api, {customerId_});
    auto configRequest = config->refreshBusinessConfig();
    auto fieldsRequest = userDefinedConfigByModule(*api, kCustomerDetailFieldModule);
    // QCoro tasks run from the moment they are created, so waiting in turn costs about as long as
    // the slowest request, not the sum of all four.
    const auto customer = co_await std::move(customerRequest);
    const auto stat = co_await std::move(statRequest);
    const auto business = co_await std::move(configRequest);
    const auto fields = co_await std::move(fieldsRequest);
    if (!alive) co_return;
    // The customer's failure goes before the figures' one; those of the configuration and the
    // custom fields are not looked at here.
    const zq_http_kit::APIError* firstFailure = customer.isLeft() ? &customer.left()
                                                : stat.isLeft()   ? &stat.left()
                                                                  : nullptr;
    if (firstFailure && handleCustomerUnavailable(*firstFailure)) co_return;
    auto next = state();
    // Failed figures are left out on purpose of this test: they alone keep the page in `init`,
    // with `stat` empty.
    const bool failed = customer.isLeft() || business.isLeft() || fields.isLeft();
    next.pageState = failed ? CustomerDetailPageState::error : CustomerDetailPageState::init;
    next.customer = customer.isLeft() ? std::nullopt : customer.right();
    next.stat = stat.isLeft() ? std::nullopt : stat.right();
    // Read from this very answer and not from the manager, so a failed load gives false even if
    // the manager still holds an older record.
    next.customerCredit =
        business.isRight() && business.right() && business.right()->customerCreditLimit == 1;
    next.customFields = fields.isRight() ? fields.right().value_or(std::vector<CustomFieldEntity>{})
                                         : std::vector<CustomFieldEntity>{};
    emit(std::move(next));
}

// Reloads the customer alone and leaves the figures, credit switch and custom fields as shown. A
// failure other than "gone" is silent and keeps the old customer on the page.
QCoro::Task<> CustomerDetailBloc::handleLoadCustomerInfo(const CustomerLoadCustomerInfoEvent&) {
    const auto [alive, api] = apiWhileOpen(lifetime(), api_);
    if (!api) co_return;
    auto request = customerInfo(*api, customerId_);
    const auto customer = co_await std::move(request);
    if (!alive) co_return;
    if (customer.isLeft()) {
        handleCustomerUnavailable(customer.left());
        co_return;
    }
    // A successful answer without a record clears the shown customer.
    emitWith(&CustomerDetailState::customer, customer.right());
}

void CustomerDetailBloc::handleModify(const CustomerModifyEvent& event) {
    emitWith(&CustomerDetailState::customer, event.customer);
}

void CustomerDetailBloc::handleActionFailure(const zq_http_kit::APIError& error) {
    if (!handleCustomerUnavailable(error)) core_module::showToast(QString::fromStdString(error.message));
}

CustomerEntity CustomerDetailBloc::shownCustomerCopy() const {
    if (!state().customer) return CustomerEntity{};
    // Going through JSON builds a separate customer, so edits for an announcement don't touch the
    // state.
    return CustomerEntity::fromJson(state().customer->toJson());
}

// The shown customer changes only through the announcement, so an open list shows the same.
QCoro::Task<> CustomerDetailBloc::handleApproved(const CustomerApprovedEvent&) {
    auto sending = act(&customerUpdateAuditStatus);
    const bool taken = co_await std::move(sending);
    if (!taken) co_return;
    // Copied after the answer, so changes that arrived during the wait are kept in what is
    // announced.
    auto changed = shownCustomerCopy();
    // Mirrors the server's switch locally: 0 becomes 1, and 1 or any other value becomes 0.
    changed.auditStatus = changed.auditStatus == 0 ? 1 : 0;
    core_module::EventHub::fire(CustomerChangeEvent{std::move(changed)});
}

QCoro::Task<> CustomerDetailBloc::handleEnable(const CustomerEnableEvent&) {
    // Read before sending, so the request and the announcement agree even if the state changes in
    // between. An unknown status counts as inactive: it sends 1 and announces true.
    const bool wasActive = state().customer && state().customer->state.value_or(false);
    auto sending = act([wasActive](zq_http_kit::ApiService& api, int64_t id) {
        return customerUpdateStatus(api, id, wasActive ? 0 : 1);
    });
    const bool taken = co_await std::move(sending);
    if (!taken) co_return;
    auto changed = shownCustomerCopy();
    changed.state = !wasActive;
    core_module::EventHub::fire(CustomerChangeEvent{std::move(changed)});
}

QCoro::Task<> CustomerDetailBloc::handleDelete(const CustomerDeleteEvent&) {
    auto sending = act(&customerDestroy);
    const bool taken = co_await std::move(sending);
    if (!taken) co_return;
    // The same event type has two roles: added to this bloc it asks for the deletion, fired on the
    // hub it reports it. The bloc doesn't listen for it there, so no second request follows.
    core_module::EventHub::fire(CustomerDeleteEvent{customerId_});
    if (const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>()) navigator->pop();
}

// Sends one action for this customer. False covers a missing service, a failure already shown, and
// a bloc closed during the wait; in each case the caller announces nothing.
QCoro::Task<bool> CustomerDetailBloc::act(Call call) {
    const auto [alive, api] = apiWhileOpen(lifetime(), api_);
    if (!api) co_return false;
    auto request = call(*api, customerId_);
    const auto answer = co_await std::move(request);
    if (!alive) co_return false;
    if (answer.isLeft()) {
        handleActionFailure(answer.left());
        co_return false;
    }
    co_return true;
}

}  // namespace erp_module
