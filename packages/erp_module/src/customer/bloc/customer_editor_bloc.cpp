#include "erp_module/src/customer/bloc/customer_editor_bloc.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/file_picker/pavu_file_picker_controller.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/config/current_company.h"
#include "erp_module/src/customer/api/erp_customer_api.h"
#include "erp_module/src/customer/bloc/customer_editor_form.h"
#include "erp_module/src/customer/bloc/customer_events.h"
#include "erp_module/src/customer/screen/customer_routes.h"
#include "erp_module/src/entity/country_entity.h"
#include "erp_module/src/entity/person_info_entity.h"
#include "erp_module/src/entity/request_vo.h"
#include "erp_module/src/http/api_while_open.h"
#include "erp_module/src/http/erp_base_api.h"
#include "erp_module/src/route/erp_frame_routes.h"
#include "erp_module/src/visit/bloc/visit_event_hub.h"
#include "service_module/src/user/user_open_service.h"
#include "zq_http_kit/src/api_service.h"

#include <nlohmann/json.hpp>

#include <QStringList>

namespace erp_module {

namespace {

constexpr const char* kCustomerEditorModule = "customer";

// The one loading overlay while a save waits: every way out of the handler closes it.
class CustomerEditorLoading {
public:
    CustomerEditorLoading() { core_module::ToastUtils::showLoading(); }
    ~CustomerEditorLoading() { core_module::ToastUtils::dismissLoading(); }
    CustomerEditorLoading(const CustomerEditorLoading&) = delete;
    CustomerEditorLoading& operator=(const CustomerEditorLoading&) = delete;
};

void customerEditorToast(const QString& message) {
    core_module::showToast(message);
}

std::shared_ptr<core_module::AppNavigator> customerEditorNavigator() {
    return core_module::DI::tryGet<core_module::AppNavigator>();
}

QString customerEditorSalesmanId() {
    const auto users = core_module::DI::tryGet<service_module::UserOpenService>();
    return users ? users->salesmanId() : QString();
}

}  // namespace

CustomerEditorBloc::CustomerEditorBloc(std::optional<CustomerEntity> customer,
                                       std::shared_ptr<core_module::PavuFilePickerController> photos)
    : BaseBloc(CustomerEditorState{}),
      customer_(std::move(customer)),
      photos_(std::move(photos)),
      api_(core_module::DI::tryGet<zq_http_kit::ApiService>()) {
    on<CustomerEditorInitEvent>(&CustomerEditorBloc::handleInit);
    on<CustomerLoadCustomFieldEvent>(&CustomerEditorBloc::loadCustomField);
    on<CustomerLoadDefSalePersonEvent>(&CustomerEditorBloc::loadDefSalePerson);
    on<CustomerCountryMatchEvent>(&CustomerEditorBloc::handleCountryMatch);
    on<CustomerEditorSubmitEvent>(&CustomerEditorBloc::handleSubmit);
    on<CustomerCustomTypeChangedEvent>(&CustomerEditorBloc::handleCustomTypeChanged);
    on<CustomerEditorNameChangedEvent>(&CustomerEditorBloc::handleNameChanged);
    on<CustomerEditorCategoryChangedEvent>(&CustomerEditorBloc::handleCategoryChanged);
    on<CustomerEditorPriceGradeChangedEvent>(&CustomerEditorBloc::handlePriceGradeChanged);
    on<CustomerEditorContactChangedEvent>(&CustomerEditorBloc::handleContactChanged);
    on<CustomerEditorPhoneChangedEvent>(&CustomerEditorBloc::handlePhoneChanged);
    on<CustomerEditorEmailChangedEvent>(&CustomerEditorBloc::handleEmailChanged);
    on<CustomerEditorPaybackPeriodChangedEvent>(&CustomerEditorBloc::handlePaybackPeriodChanged);
    on<CustomerEditorAddressChangedEvent>(&CustomerEditorBloc::handleAddressChanged);
    on<CustomerEditorCityChangedEvent>(&CustomerEditorBloc::handleCityChanged);
    on<CustomerEditorProvinceChangedEvent>(&CustomerEditorBloc::handleProvinceChanged);
    on<CustomerEditorCountryChangedEvent>(&CustomerEditorBloc::handleCountryChanged);
    on<CustomerEditorPostCodeChangedEvent>(&CustomerEditorBloc::handlePostCodeChanged);
    on<CustomerEditorNoteChangedEvent>(&CustomerEditorBloc::handleNoteChanged);
    on<CustomerEditorPersonChangedEvent>(&CustomerEditorBloc::handlePersonChange);
    on<CustomerLatLngEvent>(&CustomerEditorBloc::handleLatLngChange);
    on<CustomerCustomFieldChangedEvent>(&CustomerEditorBloc::handleCustomFieldChanged);
    on<CustomerEditorCurrencyEvent>(&CustomerEditorBloc::handleCurrency);
    on<CustomerCustomTaxIdentificationNumberChangedEvent>(
        &CustomerEditorBloc::handleTaxIdentificationNumberChanged);
    add(CustomerLoadCustomFieldEvent{});
    if (customer_)
        add(CustomerEditorInitEvent{});
    else
        add(CustomerLoadDefSalePersonEvent{});
}

CustomerEditorBloc::~CustomerEditorBloc() {
    if (!isClosed()) close();
}

bool CustomerEditorBloc::currencyFixed() const {
    return customerEditorCurrencyFixed(customer_);
}

QCoro::Task<> CustomerEditorBloc::handleInit(const CustomerEditorInitEvent&) {
    if (!customer_) co_return;
    auto next = customerEditorStateOf(*customer_);
    // definitions that came first stay
    next.customFields = state().customFields;
    next.customFieldValueMap = state().customFieldValueMap;
    emit(std::move(next));
    if (photos_) {
        QStringList urls;
        for (const auto& url : customer_->headImgList.value_or(List<std::string>{}))
            urls << QString::fromStdString(url);
        photos_->setInitialUrls(urls);
    }
    if (!customer_->supplierId) co_return;
    auto loading = loadSupplier(*customer_->supplierId);
    co_await std::move(loading);
}

QCoro::Task<> CustomerEditorBloc::loadSupplier(int64_t supplierId) {
    const auto [alive, api] = apiWhileOpen(lifetime(), api_);
    if (!api) co_return;
    SupplierListVO vo;
    vo.page = 1;
    vo.id = zq_json_kit::Json(supplierId);
    auto request = supplierElect(*api, std::move(vo));
    const auto result = co_await std::move(request);
    if (!alive || result.isLeft() || !result.right()) co_return;
    const auto& records = result.right()->data;
    if (!records || records->empty()) co_return;
    emitWith(&CustomerEditorState::supplier, records->front());
}

QCoro::Task<> CustomerEditorBloc::loadCustomField(const CustomerLoadCustomFieldEvent&) {
    const auto [alive, api] = apiWhileOpen(lifetime(), api_);
    if (!api) co_return;
    auto request = userDefinedConfigByModule(*api, kCustomerEditorModule);
    const auto result = co_await std::move(request);
    if (!alive) co_return;
    if (result.isLeft()) {
        customerEditorToast(QString::fromStdString(result.left().message));
        co_return;
    }
    auto definitions = result.right().value_or(std::vector<CustomFieldEntity>{});
    auto next = state();
    next.customFieldValueMap = customerEditorCustomValues(definitions, customer_);
    next.customFields = std::move(definitions);
    customFieldsLoaded_ = true;
    emit(std::move(next));
}

QCoro::Task<> CustomerEditorBloc::loadDefSalePerson(const CustomerLoadDefSalePersonEvent&) {
    const QString salesmanId = customerEditorSalesmanId();
    if (salesmanId.isEmpty()) co_return;
    const auto [alive, api] = apiWhileOpen(lifetime(), api_);
    if (!api) co_return;
    auto request = salesmanById(*api, salesmanId.toStdString());
    const auto result = co_await std::move(request);
    if (!alive || result.isLeft() || !result.right()) co_return;
    EmployeeEntity person;
    person.id = result.right()->id;
    person.name = result.right()->contactName;
    add(CustomerEditorPersonChangedEvent{std::move(person)});
}

QCoro::Task<> CustomerEditorBloc::handleCountryMatch(const CustomerCountryMatchEvent& event) {
    if (event.name.empty()) co_return;
    const auto [alive, api] = apiWhileOpen(lifetime(), api_);
    if (!api) co_return;
    auto request = countryList(*api, event.name);
    const auto result = co_await std::move(request);
    if (!alive || result.isLeft() || !result.right() || result.right()->empty()) co_return;
    add(CustomerEditorCountryChangedEvent{result.right()->front()});
}

QCoro::Task<> CustomerEditorBloc::handleSubmit(const CustomerEditorSubmitEvent& event) {
    if (const auto failure = customerEditorFailure(state(), currentCompanyMultiCurrency())) {
        customerEditorToast(*failure);
        co_return;
    }
    const auto [alive, api] = apiWhileOpen(lifetime(), api_);
    if (!api) co_return;
    const CustomerEditorState form = state();
    const auto body = customerEditorSaveBody(
        form, {.customer = customer_, .urls = event.urls, .customFieldsLoaded = customFieldsLoaded_});
    std::optional<CustomerEditorLoading> loading;
    loading.emplace();
    auto request = customerAppSave(*api, body, save_, isEditing());
    const auto answer = co_await std::move(request);
    loading.reset();
    if (!alive) co_return;
    const auto navigator = customerEditorNavigator();
    if (answer.isLeft()) {
        const auto& error = answer.left();
        customerEditorToast(QString::fromStdString(error.message));
        if (error.code != kCustomerGoneCode) co_return;
        core_module::EventHub::fire(CustomerRefreshEvent{});
        if (navigator)
            navigator->popUntilMatchRouteNames(
                {QString::fromLatin1(kCustomerRouteName), QString::fromLatin1(kErpDashboardRouteName)});
        co_return;
    }
    customerEditorToast(erp_module::ErpTexts::current().save_succ());
    if (!customer_) {
        core_module::EventHub::fire(CustomerRefreshEvent{});
    } else {
        const int64_t savedId = answer.right().value_or(customer_->id.value_or(0));
        VisitEventHub::fire(EditMemberRefreshEvent{});
        core_module::EventHub::fire(
            CustomerChangeEvent{customerEditorSavedCustomer(*customer_, form, body, savedId)});
    }
    if (navigator) navigator->pop();
}

void CustomerEditorBloc::handleCustomTypeChanged(const CustomerCustomTypeChangedEvent& event) {
    changeForm([&](CustomerEditorState& form) { form.customerType = event.customerType; });
}

void CustomerEditorBloc::handleNameChanged(const CustomerEditorNameChangedEvent& event) {
    changeForm([&](CustomerEditorState& form) { form.name = event.name; });
}

void CustomerEditorBloc::handleCategoryChanged(const CustomerEditorCategoryChangedEvent& event) {
    changeForm([&](CustomerEditorState& form) { form.category = event.category; });
}

void CustomerEditorBloc::handlePriceGradeChanged(const CustomerEditorPriceGradeChangedEvent& event) {
    changeForm([&](CustomerEditorState& form) { form.price = event.price; });
}

void CustomerEditorBloc::handleContactChanged(const CustomerEditorContactChangedEvent& event) {
    changeForm([&](CustomerEditorState& form) { form.contact = event.contact; });
}

void CustomerEditorBloc::handlePhoneChanged(const CustomerEditorPhoneChangedEvent& event) {
    changeForm([&](CustomerEditorState& form) { form.phone = event.phone; });
}

void CustomerEditorBloc::handleEmailChanged(const CustomerEditorEmailChangedEvent& event) {
    changeForm([&](CustomerEditorState& form) { form.email = event.email; });
}

void CustomerEditorBloc::handlePaybackPeriodChanged(const CustomerEditorPaybackPeriodChangedEvent& event) {
    changeForm([&](CustomerEditorState& form) { form.paybackPeriod = event.paybackPeriod; });
}

void CustomerEditorBloc::handleAddressChanged(const CustomerEditorAddressChangedEvent& event) {
    changeForm([&](CustomerEditorState& form) { form.address = event.address; });
}

void CustomerEditorBloc::handleCityChanged(const CustomerEditorCityChangedEvent& event) {
    changeForm([&](CustomerEditorState& form) { form.city = event.city; });
}

void CustomerEditorBloc::handleProvinceChanged(const CustomerEditorProvinceChangedEvent& event) {
    changeForm([&](CustomerEditorState& form) { form.province = event.province; });
}

void CustomerEditorBloc::handleCountryChanged(const CustomerEditorCountryChangedEvent& event) {
    changeForm([&](CustomerEditorState& form) {
        form.country = event.country.name;
        form.countryID = event.country.id;
    });
}

void CustomerEditorBloc::handlePostCodeChanged(const CustomerEditorPostCodeChangedEvent& event) {
    changeForm([&](CustomerEditorState& form) { form.postCode = event.postCode; });
}

void CustomerEditorBloc::handleNoteChanged(const CustomerEditorNoteChangedEvent& event) {
    changeForm([&](CustomerEditorState& form) { form.note = event.note; });
}

void CustomerEditorBloc::handlePersonChange(const CustomerEditorPersonChangedEvent& event) {
    changeForm([&](CustomerEditorState& form) { form.person = event.person; });
}

void CustomerEditorBloc::handleLatLngChange(const CustomerLatLngEvent& event) {
    changeForm([&](CustomerEditorState& form) {
        form.lat = event.lat;
        form.lng = event.lng;
    });
}

void CustomerEditorBloc::handleCustomFieldChanged(const CustomerCustomFieldChangedEvent& event) {
    changeForm([&](CustomerEditorState& form) { form.customFieldValueMap[event.field.field] = event.value; });
}

void CustomerEditorBloc::handleCurrency(const CustomerEditorCurrencyEvent& event) {
    changeForm([&](CustomerEditorState& form) { form.currency = event.currency; });
}

void CustomerEditorBloc::handleTaxIdentificationNumberChanged(
    const CustomerCustomTaxIdentificationNumberChangedEvent& event) {
    changeForm(
        [&](CustomerEditorState& form) { form.taxIdentificationNumber = event.taxIdentificationNumber; });
}

}  // namespace erp_module
