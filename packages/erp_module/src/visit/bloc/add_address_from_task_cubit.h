#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "erp_module/src/entity/country_entity.h"
#include "erp_module/src/entity/customer_entity.h"
#include "zq_json_kit/src/state_fields.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>

namespace zq_http_kit {
class ApiService;
}

namespace erp_module {

struct AddAddressFromTaskState {
    PAVU_STATE(AddAddressFromTaskState);
    PAVU_FIELD(std::optional<std::string>, lat);
    PAVU_FIELD(std::optional<std::string>, lng);
    PAVU_FIELD(std::optional<std::string>, detailAddress);
    PAVU_FIELD(std::optional<std::string>, region);
    PAVU_FIELD(std::optional<std::string>, city);
    PAVU_FIELD(std::optional<std::string>, province);
    PAVU_FIELD(std::optional<std::string>, country);
    PAVU_FIELD(std::optional<int64_t>, countryId);
    PAVU_FIELD(std::optional<std::string>, postCode);

    // "AddAddressFromTaskState(lat: -1.2864, lng: 36.8172, detailAddress: ..., ..., postCode: null)"
    QString toString() const;
};

struct AddAddressFromTaskInitEvent {};
struct AddAddressFromTaskLatLngEvent {
    std::string lat;
    std::string lng;
};
struct AddAddressFromTaskAddressChangedEvent {
    std::string address;
};
struct AddAddressFromTaskCityChangedEvent {
    std::string city;
};
struct AddAddressFromTaskProvinceChangedEvent {
    std::string province;
};
struct AddAddressFromTaskCountryChangedEvent {
    CountryEntity country;
};
struct AddAddressFromTaskCountryMatchEvent {
    std::string name;
};
struct AddAddressFromTaskSubmitEvent {
    std::string type;  // the sub-task kind as text
    int64_t customerId = 0;
    std::optional<int64_t> subTaskId;
};

using AddAddressFromTaskEvent =
    std::variant<AddAddressFromTaskInitEvent, AddAddressFromTaskLatLngEvent,
                 AddAddressFromTaskAddressChangedEvent, AddAddressFromTaskCityChangedEvent,
                 AddAddressFromTaskProvinceChangedEvent, AddAddressFromTaskCountryChangedEvent,
                 AddAddressFromTaskCountryMatchEvent, AddAddressFromTaskSubmitEvent>;

// The customer's address from a visit task: starts from the customer, takes the picked place and
// the matched country, checks, binds the address and position to the customer and completes the
// sub-task. The customer it was given is never changed: what was picked lives in the state alone.
class AddAddressFromTaskCubit
    : public core_module::BaseBloc<AddAddressFromTaskEvent, AddAddressFromTaskState> {
public:
    // onDone closes the page.
    AddAddressFromTaskCubit(CustomerEntity buyerInfo, std::function<void()> onDone);
    ~AddAddressFromTaskCubit() override;

    const CustomerEntity& buyerInfo() const { return buyerInfo_; }
    // True while a submit is on its way.
    bool submitting() const { return submitting_; }

private:
    void handleInit(const AddAddressFromTaskInitEvent& event);
    void handleLatLngChange(const AddAddressFromTaskLatLngEvent& event);
    void handleAddressChanged(const AddAddressFromTaskAddressChangedEvent& event);
    void handleCityChanged(const AddAddressFromTaskCityChangedEvent& event);
    void handleProvinceChanged(const AddAddressFromTaskProvinceChangedEvent& event);
    void handleCountryChanged(const AddAddressFromTaskCountryChangedEvent& event);
    QCoro::Task<> handleCountryMatch(const AddAddressFromTaskCountryMatchEvent& event);
    QCoro::Task<> handleSubmit(const AddAddressFromTaskSubmitEvent& event);

    const CustomerEntity buyerInfo_;
    std::function<void()> onDone_;
    std::shared_ptr<zq_http_kit::ApiService> api_;
    bool submitting_ = false;
};

}  // namespace erp_module
