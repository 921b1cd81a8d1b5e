/*
 * Collects an address for a customer during a visit, checks that it is complete, and sends it to
 * the server. The constructor registers the event handlers and queues the init event, which copies
 * the customer's fields into the state; the change handlers then replace parts of that state.
 * Submitting takes the address from the state and the ids from its event, binds address and
 * position to the customer, and then saves the sub-task when the event names one. The event hubs
 * are told once the requests have been answered, and onDone_ runs last, only if nothing failed.
 */
#include "erp_module/src/visit/bloc/add_address_from_task_cubit.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/bloc/state_text.h"
#include "core_base/src/di/di.h"
#include "core_module/src/ui/component/toast.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/customer/bloc/customer_events.h"
#include "erp_module/src/entity/customer_vo_entity.h"
#include "erp_module/src/entity/sub_task_save_temp.h"
#include "erp_module/src/entity/task_status_resp.h"
#include "erp_module/src/http/api_while_open.h"
#include "erp_module/src/http/erp_base_api.h"
#include "erp_module/src/visit/api/erp_visit_api.h"
#include "erp_module/src/visit/api/erp_visit_process_api.h"
#include "erp_module/src/visit/bloc/visit_event_hub.h"
#include "erp_module/src/visit/bloc/visit_sub_task_completion.h"
#include "zq_http_kit/src/api_service.h"

#include <utility>

namespace erp_module {

namespace {

// An absent text and an empty one count alike; a text made of spaces passes as filled.
bool addAddressBlank(const std::optional<std::string>& text) {
    return !text || text->empty();
}

// The first check that fails, as its toast.
std::optional<QString> addAddressFailure(const AddAddressFromTaskState& state) {
    const auto s = erp_module::ErpTexts::current();
    // The order decides which toast is seen: with both the position and the city missing, only the
    // location toast comes back. The two coordinates count as one check.
    if (addAddressBlank(state.lat) || addAddressBlank(state.lng)) return s.please_upload_location();
    if (addAddressBlank(state.detailAddress)) return s.please_select_address();
    if (addAddressBlank(state.city)) return s.please_select_city();
    if (addAddressBlank(state.province)) return s.please_select_province();
    if (addAddressBlank(state.country)) return s.please_select_country();
    return std::nullopt;
}

}  // namespace

QString AddAddressFromTaskState::toString() const {
    return core_module::stateText(*this);
}

AddAddressFromTaskCubit::AddAddressFromTaskCubit(CustomerEntity buyerInfo, std::function<void()> onDone)
    : BaseBloc(AddAddressFromTaskState{}),
      buyerInfo_(std::move(buyerInfo)),
      onDone_(std::move(onDone)),
      api_(core_module::DI::tryGet<zq_http_kit::ApiService>()) {
    on<AddAddressFromTaskAddressChangedEvent>(&AddAddressFromTaskCubit::handleAddressChanged);
    on<AddAddressFromTaskCityChangedEvent>(&AddAddressFromTaskCubit::handleCityChanged);
    on<AddAddressFromTaskProvinceChangedEvent>(&AddAddressFromTaskCubit::handleProvinceChanged);
    on<AddAddressFromTaskCountryChangedEvent>(&AddAddressFromTaskCubit::handleCountryChanged);
    on<AddAddressFromTaskLatLngEvent>(&AddAddressFromTaskCubit::handleLatLngChange);
    on<AddAddressFromTaskCountryMatchEvent>(&AddAddressFromTaskCubit::handleCountryMatch);
    on<AddAddressFromTaskSubmitEvent>(&AddAddressFromTaskCubit::handleSubmit);
    on<AddAddressFromTaskInitEvent>(&AddAddressFromTaskCubit::handleInit);
    // Added after the handlers are registered, since the init event would otherwise find none to
    // run.
    add(AddAddressFromTaskInitEvent{});
}

AddAddressFromTaskCubit::~AddAddressFromTaskCubit() {
    if (!isClosed()) close();
}

void AddAddressFromTaskCubit::handleInit(const AddAddressFromTaskInitEvent&) {
    // Built from an empty state, not from state(), so running init again also drops whatever was
    // picked before.
    AddAddressFromTaskState next;
    next.lat = buyerInfo_.locationLat;
    next.lng = buyerInfo_.locationLng;
    next.detailAddress = buyerInfo_.address;
    next.region = buyerInfo_.regionName;
    next.city = buyerInfo_.cityName;
    next.province = buyerInfo_.provinceName;
    next.country = buyerInfo_.countryName;
    next.countryId = buyerInfo_.countryId;
    next.postCode = buyerInfo_.postalCode;
    emit(std::move(next));
}

void AddAddressFromTaskCubit::handleLatLngChange(const AddAddressFromTaskLatLngEvent& event) {
    // Both coordinates go out in one emit, so no listener sees a new latitude beside an old
    // longitude.
    auto next = state();
    next.lat = event.lat;
    next.lng = event.lng;
    emit(std::move(next));
}

void AddAddressFromTaskCubit::handleAddressChanged(const AddAddressFromTaskAddressChangedEvent& event) {
    emitWith(&AddAddressFromTaskState::detailAddress, event.address);
}

void AddAddressFromTaskCubit::handleCityChanged(const AddAddressFromTaskCityChangedEvent& event) {
    emitWith(&AddAddressFromTaskState::city, event.city);
}

void AddAddressFromTaskCubit::handleProvinceChanged(const AddAddressFromTaskProvinceChangedEvent& event) {
    emitWith(&AddAddressFromTaskState::province, event.province);
}

void AddAddressFromTaskCubit::handleCountryChanged(const AddAddressFromTaskCountryChangedEvent& event) {
    // Name and id move together; emitted one by one, there would be a state whose id belongs to
    // another country than its name.
    auto next = state();
    next.country = event.country.name;
    next.countryId = event.country.id;
    emit(std::move(next));
}

// Turns a country name into a country by asking the server and taking the first entry of the list,
// whatever follows it. An empty name, a failed request or an empty list leaves the country as it
// was, without a toast.
QCoro::Task<> AddAddressFromTaskCubit::handleCountryMatch(const AddAddressFromTaskCountryMatchEvent& event) {
    if (event.name.empty()) co_return;
    const auto [alive, api] = apiWhileOpen(lifetime(), api_);
    if (!api) co_return;
    auto asking = countryList(*api, event.name);
    const auto result = co_await std::move(asking);
    if (!alive || result.isLeft() || !result.right() || result.right()->empty()) co_return;
    // Goes back in as an event, so a matched country is set by handleCountryChanged() like any
    // other.
    add(AddAddressFromTaskCountryChangedEvent{result.right()->front()});
}

// Two requests run one after the other: the address first, then the sub-task. If the first fails,
// its toast is the end. If the second fails, the address is already bound, so the visit is still
// refreshed, but onDone_ does not run.
QCoro::Task<> AddAddressFromTaskCubit::handleSubmit(const AddAddressFromTaskSubmitEvent& event) {
    if (const auto failure = addAddressFailure(state())) {
        core_module::showToast(*failure);
        co_return;
    }
    auto api = api_;
    // A second submit while one is on its way ends silently. The check of the fields has run by
    // then, so it can still show its toast.
    if (!api || submitting_) co_return;
    const auto alive = lifetime();
    // This reference is used only to fill the body before the wait; afterwards the state may be
    // another one.
    const auto& current = state();
    CustomerVOEntity body;
    body.id = event.customerId;
    body.address = current.detailAddress;
    body.provinceName = current.province;
    body.cityName = current.city;
    body.countryId = current.countryId;
    body.countryName = current.country;
    body.locationLat = current.lat;
    body.locationLng = current.lng;
    submitting_ = true;
    auto binding = bindsLatitudeLongitude(*api, std::move(body));
    const auto bound = co_await std::move(binding);
    // Tested before submitting_ is written, because the member may be gone with the cubit.
    if (!alive) co_return;
    // Cleared before the result is looked at, so that a failure also allows another try.
    submitting_ = false;
    if (bound.isLeft()) {
        core_module::showToast(QString::fromStdString(bound.left().message));
        co_return;
    }
    VisitEventHub::fire(EditMemberRefreshEvent{});
    // A successful answer may hold no customer, and then this event is left out. A customer
    // without an id is announced as 0.
    if (bound.right()) core_module::EventHub::fire(CustomerInfoRefreshEvent{bound.right()->id.value_or(0)});
    // Without a sub-task the first request was all there was to do.
    if (!event.subTaskId) {
        VisitEventHub::fire(ProcessDataRefreshEvent{});
        if (onDone_) onDone_();
        co_return;
    }
    SubTaskSaveTemp value;
    value.type = event.type;
    value.img = "";
    value.subTaskId = *event.subTaskId;
    submitting_ = true;
    auto saving = subTaskSave(*api, subTaskCompletion(*event.subTaskId, value));
    const auto saved = co_await std::move(saving);
    if (!alive) co_return;
    submitting_ = false;
    // the visit reads the new address, and the sub-task's completion, once it is saved: a refresh
    // before could be answered without it
    VisitEventHub::fire(ProcessDataRefreshEvent{});
    // Looked at only after the refresh above, since the address has changed on the server even
    // when this save failed.
    if (saved.isLeft()) {
        core_module::showToast(QString::fromStdString(saved.left().message));
        co_return;
    }
    if (onDone_) onDone_();
}

}  // namespace erp_module
