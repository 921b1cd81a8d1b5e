/*
 * Holds the form's address as one state value and saves it on request. The changed event replaces
 * the whole address, and the submit event sends whatever the state holds at that moment, so the
 * last change has to be emitted before submitting. After an accepted save the refresh event goes
 * out first and the page is popped second.
 */
#include "erp_module/src/address/bloc/shipping_address_edit_bloc.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/ui/component/toast.h"
#include "erp_module/src/address/api/erp_delivery_address_api.h"
#include "erp_module/src/http/api_while_open.h"
#include "erp_module/src/http/erp_answer.h"
#include "zq_http_kit/src/api_service.h"

#include <QString>
#include <QVariant>

#include <nlohmann/json.hpp>

namespace erp_module {

namespace {

// Spaces alone count as blank: "  " trims to an empty text.
bool shippingAddressEditBlank(const std::string& text) {
    return QString::fromStdString(text).trimmed().isEmpty();
}

}  // namespace

// The given address wins over isDefault, which matters just when data is empty.
ShippingAddressEditBloc::ShippingAddressEditBloc(int64_t customerId,
                                                 std::optional<ShippingAddressEntity> data, bool isDefault)
    : BaseBloc(ShippingAddressEditState{data.value_or(newAddress(isDefault))}),
      customerId_(customerId),
      api_(core_module::DI::tryGet<zq_http_kit::ApiService>()) {
    on<ShippingAddressEditChangedEvent>(&ShippingAddressEditBloc::onChanged);
    on<ShippingAddressEditSubmitEvent>(&ShippingAddressEditBloc::onSubmit);
}

ShippingAddressEditBloc::~ShippingAddressEditBloc() {
    // The owner may have closed the bloc already, so close() is skipped then.
    if (!isClosed()) close();
}

ShippingAddressEntity ShippingAddressEditBloc::newAddress(bool isDefault) {
    return ShippingAddressEntity::fromJson(zq_json_kit::Json{{"isDefault", isDefault ? 1 : 0}});
}

// The country counts by its id here and by its name in looksFilled(): countryId 3 with all the
// texts empty can be saved, yet does not look filled.
bool ShippingAddressEditBloc::canSave(const ShippingAddressEntity& address) {
    for (const std::string* text : {&address.contactName, &address.contactPhone, &address.detailAddress,
                                    &address.cityName, &address.provinceName})
        if (!shippingAddressEditBlank(*text)) return true;
    return address.countryId != 0;
}

bool ShippingAddressEditBloc::looksFilled(const ShippingAddressEntity& address) {
    for (const std::string* text : {&address.contactName, &address.contactPhone, &address.detailAddress,
                                    &address.cityName, &address.provinceName, &address.countryName})
        if (!shippingAddressEditBlank(*text)) return true;
    return false;
}

void ShippingAddressEditBloc::onChanged(const ShippingAddressEditChangedEvent& event) {
    emit(ShippingAddressEditState{event.data});
}

QCoro::Task<> ShippingAddressEditBloc::onSubmit(const ShippingAddressEditSubmitEvent&) {
    // alive is taken before the wait, and after it the code reads no member, as the bloc may be
    // gone by then.
    const auto [alive, api] = apiWhileOpen(lifetime(), api_);
    if (!api || !canSave(state().data)) co_return;
    // The customer id is set on a copy: it replaces the one the address came with, and the form's
    // state stays as it is.
    const ShippingAddressEntity address = state().data.copyWith({.customerId = customerId_});
    core_module::ToastUtils::showLoading();
    auto saving = deliveryAddressSave(*api, address, save_);
    const auto answer = co_await std::move(saving);
    // Dismissed before the answer is judged, so a refused save or a closed page does not leave the
    // loading sign up.
    core_module::ToastUtils::dismissLoading();
    if (!erpGoesOnWith(answer, alive)) co_return;
    core_module::EventHub::fire(ShippingAddressRefreshEvent{});
    // Stays empty when the answer holds no address; the page is popped all the same, without a
    // result.
    std::optional<QVariant> result;
    if (answer.right()) result = QVariant::fromValue(*answer.right());
    if (const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>()) navigator->pop(result);
}

}  // namespace erp_module
