/*
 * Runs a salesman's visit to a customer: loads task and customer, opens sub-tasks, and handles
 * sign-in and sign-out. Both signs share one path: a fresh fix is checked, VisitUtils names the
 * next step, and runSignStep() carries it out, coming back to itself after a distance was
 * measured. Unless the path is refused or cancelled, it ends in punchIn() or punchOut(). Results
 * reach the page through the state and the refresh events of VisitEventHub. load() has to come
 * first, because later requests use the ids it stores.
 */
#include "erp_module/src/visit/bloc/visit_process_cubit.h"

#include "core_base/src/base/app_log.h"
#include "core_base/src/bloc/state_text.h"
#include "core_base/src/di/di.h"
#include "core_base/src/ui/file_picker/cache/file_sync_manager.h"
#include "core_base/src/ui/file_picker/cache/upload_file_store.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/ui/component/pavu_confirm_dialog.h"
#include "core_module/src/ui/component/toast.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/entity/location_desc.h"
#include "erp_module/src/entity/main_task.h"
#include "erp_module/src/entity/request_vo.h"
#include "erp_module/src/entity/sub_task_save_temp.h"
#include "erp_module/src/http/api_while_open.h"
#include "erp_module/src/http/erp_answer.h"
#include "erp_module/src/http/erp_base_api.h"
#include "erp_module/src/location/service/location_utils.h"
#include "erp_module/src/ui/bottom_single_choose_dialog.h"
#include "erp_module/src/visit/api/erp_visit_api.h"
#include "erp_module/src/visit/api/erp_visit_process_api.h"
#include "erp_module/src/visit/bloc/visit_event_hub.h"
#include "erp_module/src/visit/bloc/visit_sub_task_completion.h"
#include "erp_module/src/visit/screen/visit_process_route.h"
#include "erp_module/src/visit/screen/visit_sub_task_routes.h"
#include "erp_module/src/visit/service/visit_photo_utils.h"
#include "erp_module/src/visit/service/visit_sub_task_opener.h"
#include "erp_module/src/visit/vo/visit_sub_tasks.h"
#include "erp_module/src/visit/widget/visit_location_dialog.h"
#include "service_module/src/user/user_open_service.h"
#include "zq_http_kit/src/api_service.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace erp_module {

namespace {

// Without a user service the id is an empty text, so callers need no null check.
QString visitProcessSalesmanId() {
    const auto users = core_module::DI::tryGet<service_module::UserOpenService>();
    return users ? users->salesmanId() : QString();
}

// A whole number, a decimal number cut towards zero, or nothing.
std::optional<int64_t> visitProcessWholeNumber(const QString& text) {
    // The integer parse comes first because a double cannot hold every 64-bit id exactly. The
    // second parse serves texts such as "12.7", which gives 12, and "-3.9", which gives -3. "abc"
    // and an empty text give nothing; the bound of 9.2e18 keeps the cast within the range of
    // int64_t.
    bool ok = false;
    const qlonglong whole = text.toLongLong(&ok);
    if (ok) return whole;
    const double number = text.toDouble(&ok);
    if (ok && std::isfinite(number) && std::abs(number) < 9.2e18)
        return static_cast<int64_t>(std::trunc(number));
    return std::nullopt;
}

bool visitProcessHasText(const std::optional<std::string>& text) {
    return text && !text->empty();
}

}  // namespace

// The customer is compared by its JSON. The task is held by a shared pointer made anew for each
// answer, and shared pointers compare by address, so a reloaded task makes the state different
// even when its contents are the same.
bool VisitProcessState::operator==(const VisitProcessState& other) const {
    const bool sameMember = memberInfo.has_value() == other.memberInfo.has_value() &&
                            (!memberInfo || memberInfo->toJson() == other.memberInfo->toJson());
    return taskStatus == other.taskStatus && sameMember && lat == other.lat && lng == other.lng &&
           address == other.address;
}

QString VisitProcessState::toString() const {
    return core_module::stateText(
        *this, core_module::StateWords{[](const TaskStatusResp& status) {
                                           return QStringLiteral("arriveStatus ") +
                                                  (status.arriveStatus ? QString::number(*status.arriveStatus)
                                                                       : QStringLiteral("null"));
                                       },
                                       [](const CustomerEntity& member) {
                                           return member.id ? QString::number(*member.id)
                                                            : QStringLiteral("no id");
                                       }});
}

VisitProcessCubit::VisitProcessCubit()
    : BaseCubit(VisitProcessState{}),
      api_(core_module::DI::tryGet<zq_http_kit::ApiService>()),
      salesmanId_(visitProcessSalesmanId()) {
    // Empty options install the default dialogs, so the sign steps can call them without testing
    // for an empty function.
    setOptions({});
    addressAction_ = [this](const JdeVisitSubTaskVO& subTask) {
        auto opening = openAddAddress(subTask);
        (void)opening;  // runs on by itself
    };
}

VisitProcessCubit::~VisitProcessCubit() {
    if (!isClosed()) close();
}

// Built from the stored ids at each call, so a reload after punchIn() asks with the main task id
// that the sign-in returned. An id that is not a number is sent as absent.
TaskStatusReq VisitProcessCubit::taskRequest() const {
    TaskStatusReq request;
    request.comBuyerId = comBuyerId_.toStdString();
    request.mainTaskId = visitProcessWholeNumber(mainTaskId_);
    request.mainTaskRuleId = visitProcessWholeNumber(mainTaskRuleId_);
    request.salesmanId = zq_json_kit::Json(salesmanId_.toStdString());
    return request;
}

QCoro::Task<> VisitProcessCubit::load(QString comBuyerId, QString mainTaskId, QString mainTaskRuleId) {
    // Stored before the first wait, so that a reload or a sign started during it already works
    // with the new ids.
    comBuyerId_ = std::move(comBuyerId);
    mainTaskId_ = std::move(mainTaskId);
    mainTaskRuleId_ = std::move(mainTaskRuleId);
    const auto alive = lifetime();
    std::optional<LocationDesc> position;
    const auto& tracked = LocationUtils::trackedLocation();
    // A tracked position saves the wait for a new fix, but only when both coordinates have text;
    // with one of them empty a fix is looked for.
    if (tracked && visitProcessHasText(tracked->latitude) && visitProcessHasText(tracked->longitude)) {
        position = tracked;
    } else {
        auto finding = LocationUtils::getCurrentLocation(true);
        position = co_await std::move(finding);
        if (!alive) co_return;
    }
    // both go out at once; each answer lands on the state current at its arrival
    auto task = applyTaskAnswer(taskRequest());
    auto customer = applyCustomerAnswer(comBuyerId_.toStdString(), std::move(position));
    // A QCoro task starts when it is made, so these two waits only collect what is already
    // running. load() ends when both are through.
    co_await std::move(task);
    co_await std::move(customer);
}

QCoro::Task<> VisitProcessCubit::reloadTask() {
    auto reloading = applyTaskAnswer(taskRequest());
    co_await std::move(reloading);
}

// The id given here is used for this one request and does not replace comBuyerId_. The position is
// looked up afresh, even when a tracked one exists.
QCoro::Task<> VisitProcessCubit::reloadCustomer(QString comBuyerId) {
    const auto alive = lifetime();
    auto finding = LocationUtils::getCurrentLocation(true);
    auto position = co_await std::move(finding);
    if (!alive) co_return;
    auto reloading = applyCustomerAnswer(comBuyerId.toStdString(), std::move(position));
    co_await std::move(reloading);
}

QCoro::Task<> VisitProcessCubit::applyTaskAnswer(TaskStatusReq request) {
    const auto [alive, api] = apiWhileOpen(lifetime(), api_);
    if (!api) co_return;
    auto asking = getTaskInfoNew(*api, std::move(request));
    const auto answer = co_await std::move(asking);
    // When this check stops the method, the state keeps the task it had. An answer that holds no
    // task does get through, and sets taskStatus to null.
    if (!erpGoesOnWith(answer, alive)) co_return;
    emitWith(&VisitProcessState::taskStatus,
             answer.right() ? std::make_shared<const TaskStatusResp>(*answer.right()) : nullptr);
}

QCoro::Task<> VisitProcessCubit::applyCustomerAnswer(std::string id, std::optional<LocationDesc> position) {
    const auto [alive, api] = apiWhileOpen(lifetime(), api_);
    if (!api) co_return;
    std::optional<std::string> lat = position ? position->latitude : std::nullopt;
    std::optional<std::string> lng = position ? position->longitude : std::nullopt;
    auto asking = getCustomerById(*api, std::move(id), lat, lng);
    const auto answer = co_await std::move(asking);
    if (!erpGoesOnWith(answer, alive)) co_return;
    // Copied after the wait, because the task's answer may have arrived meanwhile; a copy from
    // before would undo it.
    auto next = state();
    next.memberInfo = answer.right();
    // The position stored is the one the request was made with. Without a position all three texts
    // become empty, replacing those of an earlier load.
    next.lat = lat.value_or("");
    next.lng = lng.value_or("");
    next.address = position ? position->address.value_or("") : std::string();
    emit(std::move(next));
}

void VisitProcessCubit::tapSubTask(const JdeVisitSubTaskVO& subTask) {
    const auto& status = state().taskStatus;
    // Before the task has arrived a tap does nothing.
    if (!status) return;
    const int64_t arriveStatus = status->arriveStatus.value_or(0);
    // In the statuses 2 and 3 no sub-task opens; the toast asks for the sign-in to be finished
    // first. An absent status is not held back here and goes on as 0.
    if (status->arriveStatus == 2 || status->arriveStatus == 3) {
        core_module::showToast(erp_module::ErpTexts::current().cant_operate_until_you_finish_signing_in());
        return;
    }
    const auto& task = status->jdeVisitTaskVO;
    const QString buyerName = QString::fromStdString(task ? task->buyerName.value_or("") : std::string());
    // The sub-task is captured by value, because the reference may no longer be valid when the
    // callback runs.
    VisitUtils::openSubTask(comBuyerId_, buyerName, arriveStatus, subTask, [this, subTask] {
        if (addressAction_) addressAction_(subTask);
    });
}

// Asks for the customer anew instead of using the one in the state, and hands the answer to the
// address page only: the state is not changed. A failed request opens no page.
QCoro::Task<> VisitProcessCubit::openAddAddress(std::optional<JdeVisitSubTaskVO> subTask) {
    const auto [alive, api] = apiWhileOpen(lifetime(), api_);
    if (!api) co_return;
    auto finding = LocationUtils::getCurrentLocation(false);
    const auto position = co_await std::move(finding);
    if (!alive) co_return;
    auto asking =
        getCustomerById(*api, comBuyerId_.toStdString(), position ? position->latitude : std::nullopt,
                        position ? position->longitude : std::nullopt);
    const auto answer = co_await std::move(asking);
    if (!erpGoesOnWith(answer, alive)) co_return;
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) co_return;
    AddAddressFromTaskArgs args;
    // An answer without a customer still opens the page, with an empty customer.
    args.buyerInfo = answer.right().value_or(CustomerEntity{});
    args.nowSubTask = std::move(subTask);
    if (state().taskStatus) args.arriveStatus = state().taskStatus->arriveStatus;
    auto pushed = navigator->push(addAddressFromTaskRoute(std::move(args)));
    (void)pushed;
}

}  // namespace erp_module

namespace erp_module {

namespace {

// Looked for in punchIn(): a failure with this code leads to another choice of rule, while other
// failures are only shown.
constexpr const char* kVisitRuleRefusedCode = "123000027";

// Makes an absent text and an empty one the same, so the sign steps need to test for empty only.
std::string visitSignText(const std::optional<std::string>& text) {
    return text.value_or("");
}

// The distance from the customer to the fix of a sign step, its loading dismissed; a failure is
// shown while the cubit is open.
QCoro::Task<ErpResult<double>> visitSignDistance(std::shared_ptr<zq_http_kit::ApiService> api,
                                                 std::string customerLat, std::string customerLng,
                                                 QString lat, QString lng, core_module::BlocAlive alive) {
    auto asking = getDistance(*api, std::move(customerLat), std::move(customerLng), lat.toStdString(),
                              lng.toStdString());
    auto distance = co_await std::move(asking);
    // Done before the result and alive are looked at, so the overlay goes away on failure and
    // after closing too.
    core_module::ToastUtils::dismissLoading();
    if (alive && distance.isLeft()) showErpMessage(distance.left().message);
    co_return distance;
}

QCoro::Task<bool> visitSignConfirm(QString text) {
    const core_module::PavuConfirmDialog dialog{.title = erp_module::ErpTexts::current().tip(),
                                                .content = text};
    const auto answer = co_await dialog.show();
    // A dialog that ends without an answer counts as a no.
    co_return answer.value_or(false);
}

QCoro::Task<bool> visitSignAnomaly(VisitSignStep step, QString lat, QString lng) {
    VisitDialogUtil::LocationAnomaly anomaly{.firstLine = step.firstLine, .message = step.text};
    // An empty title leaves the dialog's own in place, and the coordinates are handed over only
    // when the step asks for a map.
    if (!step.confirmTitle.isEmpty()) anomaly.confirmTitle = step.confirmTitle;
    if (step.showMap) {
        anomaly.lat = lat;
        anomaly.lng = lng;
    }
    co_return co_await VisitDialogUtil::showLocationDialog(std::move(anomaly));
}

void visitSignChooseRule(std::vector<BottomDialogTemp> rules, BottomDialogChoice onChoice) {
    SingleChooseWithVariableHeightDialog::show(erp_module::ErpTexts::current().task_t(), std::move(rules),
                                               std::move(onChoice));
}

}  // namespace

// Each function left empty falls back to the default one, so a caller can replace a single dialog,
// and the three are never empty afterwards. A second call does not add to the first: what it
// leaves empty goes back to the default. fileSync may stay null, in which case queuePhotos() takes
// the shared manager.
void VisitProcessCubit::setOptions(Options options) {
    options_.confirm = options.confirm ? std::move(options.confirm) : &visitSignConfirm;
    options_.anomaly = options.anomaly ? std::move(options.anomaly) : &visitSignAnomaly;
    options_.chooseRule = options.chooseRule ? std::move(options.chooseRule) : &visitSignChooseRule;
    options_.fileSync = options.fileSync;
}

void VisitProcessCubit::updateAddress(std::string address) {
    emitWith(&VisitProcessState::address, std::move(address));
}

QCoro::Task<> VisitProcessCubit::relocate() {
    const auto alive = lifetime();
    auto finding = LocationUtils::getCurrentLocation(true);
    const auto position = co_await std::move(finding);
    if (!alive) co_return;
    // Decides the toast: an address alone is no success, both coordinates must have text.
    const bool placed =
        position && !visitSignText(position->latitude).empty() && !visitSignText(position->longitude).empty();
    const auto s = erp_module::ErpTexts::current();
    core_module::showToast(placed ? s.location_success() : s.location_failed());
    // Without an address the state stays as it was, its coordinates included.
    if (!position || visitSignText(position->address).empty()) co_return;
    auto next = state();
    next.address = *position->address;
    // the sign-in must not judge the old position beside the new address
    if (placed) {
        next.lat = position->latitude;
        next.lng = position->longitude;
    }
    emit(std::move(next));
}

QCoro::Task<> VisitProcessCubit::signIn() {
    const auto alive = lifetime();
    // judged and recorded on a fresh fix, not on the one found when the page opened
    auto finding = LocationUtils::getCurrentLocation(true);
    const auto position = co_await std::move(finding);
    if (!alive) co_return;
    auto next = state();
    // When no fix is found the coordinates are emptied, so an older position cannot pass for the
    // present one. The address is replaced only by one that came with the fix.
    next.lat = position ? visitSignText(position->latitude) : std::string();
    next.lng = position ? visitSignText(position->longitude) : std::string();
    if (position && position->address) next.address = *position->address;
    // Has to come before the check, which reads the position back from the state, as signInPlace()
    // and punchIn() do.
    emit(next);
    const auto& status = state().taskStatus;
    if (!status) co_return;
    // At sign-in the limit comes from the status itself; signOut() takes its own from the main
    // task inside the status.
    const VisitSignRule rule{.isWhetherStore = status->isWhetherStore.value_or(0),
                             .limit = visitSignText(status->salesmanVisitDistance)};
    const auto& customer = state().memberInfo;
    const VisitSignStep step =
        VisitUtils::checkBeforeSignIn(rule, customer ? visitSignText(customer->locationLat) : std::string(),
                                      customer ? visitSignText(customer->locationLng) : std::string(),
                                      visitSignText(state().lat), visitSignText(state().lng));
    co_await runSignStep(step, signInPlace());
}

// Takes a copy of the state's position, so that what the dialogs show does not change while they
// are open.
VisitProcessCubit::VisitSignPlace VisitProcessCubit::signInPlace() const {
    return {.signIn = true,
            .lat = QString::fromStdString(visitSignText(state().lat)),
            .lng = QString::fromStdString(visitSignText(state().lng)),
            .address = QString::fromStdString(visitSignText(state().address))};
}

VisitProcessCubit::VisitSignPlace VisitProcessCubit::signOutPlace(std::optional<LocationDesc> position) {
    VisitSignPlace place{.signIn = false};
    if (position) {
        place.lat = QString::fromStdString(visitSignText(position->latitude));
        place.lng = QString::fromStdString(visitSignText(position->longitude));
        place.address = QString::fromStdString(visitSignText(position->address));
    }
    // Moved last, after the texts above were read from it. punchOut() sends this position, whereas
    // punchIn() ignores the place and reads the state.
    place.position = std::move(position);
    return place;
}

// Carries out one step. The measuring methods call it again with the step that the distance leads
// to, so a sign may pass through here twice. Step and place are taken by value, since both are
// still needed after a dialog has been waited for.
QCoro::Task<> VisitProcessCubit::runSignStep(VisitSignStep step, VisitSignPlace place) {
    const auto alive = lifetime();
    switch (step.kind) {
        case VisitSignStepKind::proceed:
            co_await punch(place, std::nullopt);
            co_return;
        case VisitSignStepKind::refuse:
            core_module::showToast(step.text);
            co_return;
        case VisitSignStepKind::confirmThenProceed: {
            const bool confirmed = co_await options_.confirm(step.text);
            // The page may close while the dialog is open, so a yes counts only as long as the
            // cubit is alive.
            if (confirmed && alive) co_await punch(place, std::nullopt);
            co_return;
        }
        case VisitSignStepKind::confirmThenAddress: {
            if (!place.signIn) co_return;  // never asked at sign-out
            const bool confirmed = co_await options_.confirm(step.text);
            if (confirmed && alive) openSignInAddress();
            co_return;
        }
        case VisitSignStepKind::anomalyThenNotes: {
            const bool confirmed = co_await options_.anomaly(step, place.lat, place.lng);
            if (!confirmed || !alive) co_return;
            // The notes are written on another page, long after this coroutine has ended, so the
            // callback keeps its own copies of alive and place. The punch depends on the callback:
            // confirming the dialog alone records nothing.
            openNotes(step.text, place.address, [this, alive, place](QString notes) {
                if (!alive) return;
                auto punching = punch(place, std::move(notes));
                (void)punching;
            });
            co_return;
        }
        case VisitSignStepKind::measure:
            // Both ways lead back to this method with the step that the measured distance calls
            // for.
            if (place.signIn) {
                co_await measureSignIn(place);
            } else {
                co_await measureSignOut(place);
            }
            co_return;
    }
}

// Chooses the side and hands back that side's task, so waiting for it means waiting for the whole
// punch. The position is passed on only at sign-out.
QCoro::Task<> VisitProcessCubit::punch(VisitSignPlace place, std::optional<QString> remark) {
    if (place.signIn) return punchIn(std::move(remark));
    return punchOut(std::move(place.position), std::move(remark));
}

// Uses the customer already in the state, unlike openAddAddress(), and does nothing when there is
// none. The first sub-task with rule type 5 goes along; without one the page opens all the same,
// with no sub-task.
void VisitProcessCubit::openSignInAddress() {
    if (!state().memberInfo) return;
    std::optional<JdeVisitSubTaskVO> addressTask;
    if (state().taskStatus)
        for (const auto& subTask : visitSubTasks(*state().taskStatus))
            if (subTask.subRuleType == 5) {
                addressTask = subTask;
                break;
            }
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    AddAddressFromTaskArgs args;
    args.buyerInfo = *state().memberInfo;
    args.nowSubTask = std::move(addressTask);
    args.arriveStatus = state().taskStatus ? state().taskStatus->arriveStatus : std::nullopt;
    auto pushed = navigator->push(addAddressFromTaskRoute(std::move(args)));
    (void)pushed;
}

QCoro::Task<> VisitProcessCubit::measureSignIn(VisitSignPlace place) {
    const auto [alive, api] = apiWhileOpen(lifetime(), api_);
    if (!api || !state().taskStatus) co_return;
    const auto& customer = state().memberInfo;
    // Copied out of the state before the wait, because a reload may replace the task while the
    // distance is being measured.
    const VisitSignRule rule{.isWhetherStore = state().taskStatus->isWhetherStore.value_or(0),
                             .limit = visitSignText(state().taskStatus->salesmanVisitDistance)};
    auto measuring = visitSignDistance(api, customer ? visitSignText(customer->locationLat) : std::string(),
                                       customer ? visitSignText(customer->locationLng) : std::string(),
                                       place.lat, place.lng, alive);
    const auto distance = co_await std::move(measuring);
    if (!alive || distance.isLeft()) co_return;
    // The address judged is the one the step began with. The place passed on is read from the
    // state again, because punchIn() sends the state's position.
    co_await runSignStep(VisitUtils::judgeSignInDistance(rule, distance.right(), place.address.toStdString()),
                         signInPlace());
}

void VisitProcessCubit::openNotes(QString warning, QString location, std::function<void(QString)> onNotes) {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    AdditionalRemarkRouteArgs args;
    // Without a task, or with a task that has no id, the page is given "0".
    args.mainTaskId = QString::number(state().taskStatus && state().taskStatus->jdeVisitTaskVO
                                          ? state().taskStatus->jdeVisitTaskVO->id.value_or(0)
                                          : 0);
    args.distanceString = std::move(warning);
    args.location = std::move(location);
    // The number that comes with the notes is dropped; callers get the text alone.
    args.onConfirm = [onNotes = std::move(onNotes)](const QString& notes, int64_t) { onNotes(notes); };
    auto pushed = navigator->push(additionalRemarkRoute(std::move(args)));
    (void)pushed;
}

// Records the sign-in as type 1 with the position in the state. Once the server has accepted it,
// the address sub-task is completed if the customer's data allow it, and only then is the visit
// page told to reload.
QCoro::Task<> VisitProcessCubit::punchIn(std::optional<QString> remark) {
    const auto [alive, api] = apiWhileOpen(lifetime(), api_);
    if (!api) co_return;
    // status, task and customer refer to the state and are used only until the request goes out;
    // after the wait the state may have been replaced.
    const auto& status = state().taskStatus;
    const MainTask* task = status && status->jdeVisitTaskVO ? &*status->jdeVisitTaskVO : nullptr;
    const auto& customer = state().memberInfo;
    VisitPunchInRecordReq request;
    request.id = task ? task->id : std::nullopt;
    request.type = 1;
    request.buyerLocationLat = customer ? customer->locationLat : std::nullopt;
    request.buyerLocationLng = customer ? customer->locationLng : std::nullopt;
    request.latitude = visitSignText(state().lat);
    request.longitude = visitSignText(state().lng);
    request.locationAddress = visitSignText(state().address);
    // Without a customer both buyer ids are 0.
    request.buyerId = customer ? customer->id.value_or(0) : 0;
    request.comBuyerId = request.buyerId;
    request.buyerUserId = 0;
    request.isNewRule = 1;
    if (remark) request.remark = remark->toStdString();
    // The rule of the loaded task comes first. If the task names none and the visit was opened
    // with rule "15", then 15 is sent.
    request.mainTaskRuleId =
        task && task->mainTaskRuleId ? task->mainTaskRuleId : visitProcessWholeNumber(mainTaskRuleId_);
    auto sending = visitPunchInRecord(*api, std::move(request));
    const auto answer = co_await std::move(sending);
    if (!alive) co_return;
    if (answer.isLeft()) {
        // The server's message is put as a question here: a yes leads to the choice of another
        // rule, a no ends the sign-in without a further toast.
        if (answer.left().code == kVisitRuleRefusedCode) {
            const bool again = co_await options_.confirm(QString::fromStdString(answer.left().message));
            if (again && alive) co_await chooseRuleAgain();
            co_return;
        }
        showErpMessage(answer.left().message);
        co_return;
    }
    // Without a task in the answer there is no id to go on with, so the method ends before the
    // success toast and the refresh.
    if (!answer.right() || !answer.right()->jdeVisitTaskVO) {
        core_module::showToast(erp_module::ErpTexts::current().empty_data());
        co_return;
    }
    core_module::showToast(erp_module::ErpTexts::current().sign_in_successfully());
    const MainTask signedIn = *answer.right()->jdeVisitTaskVO;
    for (const auto& subTask : signedIn.jdeVisitSubTaskVOList.value_or(List<JdeVisitSubTaskVO>{})) {
        // Looks for the first open sub-task with rule type 5. The break at the end of the loop
        // leaves after that one, whether it could be completed or not, so at most one is saved.
        if (subTask.subRuleType != 5 || subTask.isComplete.value_or(false)) continue;
        // The sub-task can be completed without the salesman only when the customer already has a
        // city, an address and both coordinates. If one of the four is empty, it stays open.
        const bool placed =
            !visitSignText(signedIn.cityName).empty() && !visitSignText(signedIn.address).empty() &&
            !visitSignText(signedIn.locationLng).empty() && !visitSignText(signedIn.locationLat).empty();
        if (placed && subTask.id) {
            auto saving = subTaskSave(
                *api,
                subTaskCompletion(*subTask.id, SubTaskSaveTemp::customerUpdate(
                                                   *subTask.id, SubTaskSaveTemp::buyerInfoOf(signedIn))));
            // The result is not looked at, because the sign-in stands either way. The wait still
            // matters: the refresh below must not overtake the save.
            const auto ignored = co_await std::move(saving);
            (void)ignored;
            if (!alive) co_return;
        }
        break;
    }
    // Set before the refresh is fired, because reloadTask() builds its request from this id. A
    // task without an id empties it.
    mainTaskId_ = signedIn.id ? QString::number(*signedIn.id) : QString();
    VisitEventHub::fire(ProcessDataRefreshEvent{});
}

// Works on a fresh fix like signIn(), but leaves the state's position alone: the fix travels in
// the place from step to step. Without a main task nothing is recorded.
QCoro::Task<> VisitProcessCubit::signOut() {
    const auto alive = lifetime();
    auto finding = LocationUtils::getCurrentLocation(true);
    const auto position = co_await std::move(finding);
    if (!alive) co_return;
    const auto& status = state().taskStatus;
    if (!status || !status->jdeVisitTaskVO) co_return;
    const MainTask& task = *status->jdeVisitTaskVO;
    const VisitSignRule rule{.isWhetherStore = task.isWhetherStore.value_or(0),
                             .limit = visitSignText(task.ruleSalesmanVisitDistance)};
    const std::string lat = position ? visitSignText(position->latitude) : std::string();
    const std::string lng = position ? visitSignText(position->longitude) : std::string();
    // With no fix the two coordinates are empty texts, and the check decides what follows from
    // that.
    co_await runSignStep(VisitUtils::checkSignOutLocation(rule, lat, lng), signOutPlace(position));
}

// Measures from the coordinates kept in the main task, not from the customer in the state as
// measureSignIn() does.
QCoro::Task<> VisitProcessCubit::measureSignOut(VisitSignPlace place) {
    const auto alive = lifetime();
    auto api = api_;
    if (!api || !state().taskStatus || !state().taskStatus->jdeVisitTaskVO) co_return;
    const MainTask task = *state().taskStatus->jdeVisitTaskVO;
    const VisitSignRule rule{.isWhetherStore = task.isWhetherStore.value_or(0),
                             .limit = visitSignText(task.ruleSalesmanVisitDistance)};
    auto measuring = visitSignDistance(api, visitSignText(task.locationLat), visitSignText(task.locationLng),
                                       place.lat, place.lng, alive);
    const auto distance = co_await std::move(measuring);
    if (!alive || distance.isLeft()) co_return;
    // The place goes on unchanged, so the punch records the very position that was measured.
    co_await runSignStep(VisitUtils::judgeSignOutDistance(rule, distance.right()), std::move(place));
}

// Records the sign-out as type 2. The customer's ids and coordinates come from the main task, and
// the salesman's position from the fix taken at sign-out; with no fix, empty texts are sent.
QCoro::Task<> VisitProcessCubit::punchOut(std::optional<LocationDesc> position,
                                          std::optional<QString> remark) {
    const auto alive = lifetime();
    auto api = api_;
    if (!api || !state().taskStatus || !state().taskStatus->jdeVisitTaskVO) co_return;
    const MainTask task = *state().taskStatus->jdeVisitTaskVO;
    VisitPunchInRecordReq request;
    request.id = task.id;
    request.type = 2;
    request.buyerLocationLat = task.locationLat;
    request.buyerLocationLng = task.locationLng;
    request.latitude = position ? visitSignText(position->latitude) : std::string();
    request.longitude = position ? visitSignText(position->longitude) : std::string();
    request.locationAddress = position ? visitSignText(position->address) : std::string();
    request.buyerId = task.comBuyerId;
    request.comBuyerId = task.comBuyerId;
    request.buyerUserId = task.buyerUserId;
    // isNewRule goes out together with a remark only, whereas punchIn() sets it in each request.
    if (remark) {
        request.isNewRule = 1;
        request.remark = remark->toStdString();
    }
    request.mainTaskRuleId = task.mainTaskRuleId;
    auto sending = visitPunchInRecord(*api, std::move(request));
    const auto answer = co_await std::move(sending);
    if (!erpGoesOnWith(answer, alive)) co_return;
    const std::optional<MainTask> closed =
        answer.right() ? answer.right()->jdeVisitTaskVO : std::optional<MainTask>();
    VisitEventHub::fire(ProcessDataRefreshEvent{});
    // Not waited for, so the photos are queued without a delay. load() moves its arguments into
    // the same three members they are copied from, which works because it takes them by value.
    auto reloading = load(comBuyerId_, mainTaskId_, mainTaskRuleId_);
    (void)reloading;  // runs on by itself
    if (closed) queuePhotos(*closed);
}

// The photos of a closed visit go into the upload table first; the uploader is asked only once
// they are there, and a failed insert names every photo so none is lost without a trace.
void VisitProcessCubit::queuePhotos(const MainTask& task) {
    std::vector<VisitImgModel> images;
    for (const auto& subTask : task.jdeVisitSubTaskVOList.value_or(List<JdeVisitSubTaskVO>{})) {
        // The rule type is needed to find a sub-task's images, so one without a type is passed
        // over.
        if (!subTask.subRuleType) continue;
        auto found =
            VisitTaskImagePathUtil::getVisitImages(visitSignText(subTask.customForms), subTask.id.value_or(0),
                                                   visitSignText(subTask.subTaskValue), *subTask.subRuleType);
        images.insert(images.end(), found.begin(), found.end());
    }
    const auto rows = toUploadFiles(images);
    // With no photos neither the upload table nor the uploader is touched.
    if (rows.empty()) return;
    const auto store = core_module::DI::tryGet<core_module::UploadFileStore>();
    bool stored = false;
    if (store) try {
            const auto ids = store->insertAll(rows);
            // Holds only if each row got an id above 0. For three rows, the ids 7, 0 and 9 count
            // as a failure, and so do just two ids. Without a store the flag stays false as well.
            stored = ids.size() == rows.size() &&
                     std::all_of(ids.begin(), ids.end(), [](std::int64_t id) { return id > 0; });
        } catch (const std::exception& e) {
            // Caught here so that a failing table does not break off the sign-out, which the
            // server has already accepted. The flag is still false, so the photos are listed
            // below.
            core_module::app_log::warn(
                QStringLiteral("visit photos not queued: %1").arg(QString::fromUtf8(e.what())));
        }
    if (!stored) {
        // Names all rows, even when only one of them got no id.
        for (const auto& row : rows)
            core_module::app_log::warn(QStringLiteral("visit photo not queued for upload: %1 (sub-task %2)")
                                           .arg(QString::fromStdString(row.path))
                                           .arg(QString::fromStdString(row.ext.value_or(""))));
        return;
    }
    (options_.fileSync ? *options_.fileSync : core_module::FileSyncManager::instance()).syncNow();
}

// Asks which visit is possible now and opens it as a new page. A status other than 3 leads
// straight to the task in the answer; status 3 leads to the rules on offer, where a single rule
// opens at once and several are shown as a list.
QCoro::Task<> VisitProcessCubit::chooseRuleAgain() {
    const auto [alive, api] = apiWhileOpen(lifetime(), api_);
    if (!api) co_return;
    TaskStatusReq request;
    // Zeros take the place of the current ids, so only the salesman's id is carried over into this
    // request.
    request.comBuyerId = "0";
    request.mainTaskId = 0;
    request.mainTaskRuleId = 0;
    request.salesmanId = zq_json_kit::Json(salesmanId_.toStdString());
    auto asking = getArriveStatus(*api, std::move(request));
    const auto answer = co_await std::move(asking);
    if (!alive) co_return;
    const auto s = erp_module::ErpTexts::current();
    if (answer.isLeft()) {
        showErpMessage(answer.left().message);
        co_return;
    }
    if (!answer.right()) {
        core_module::showToast(s.there_has_not_any_task_now());
        co_return;
    }
    const TaskStatusResp& status = *answer.right();
    const auto& task = status.jdeVisitTaskVO;
    const QString buyer = QString::number(task ? task->comBuyerId.value_or(0) : 0);
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) co_return;
    // An absent status also counts as different from 3. A missing task or rule id is passed to the
    // route as an empty text.
    if (status.arriveStatus != 3) {
        const QString taskId = task && task->id ? QString::number(*task->id) : QString();
        const QString ruleId =
            task && task->mainTaskRuleId ? QString::number(*task->mainTaskRuleId) : QString();
        auto pushed = navigator->push(visitProcessRoute(buyer, taskId, ruleId));
        (void)pushed;
        co_return;
    }
    const auto rules = status.mainTaskRuleEnableList.value_or(List<MainTaskRuleEnableListVO>{});
    // An empty list gets the same toast as an answer without any status.
    if (rules.empty()) {
        core_module::showToast(s.there_has_not_any_task_now());
        co_return;
    }
    if (rules.size() == 1) {
        auto pushed = navigator->push(visitProcessRoute(buyer, QString(), QString::number(rules.front().id)));
        (void)pushed;
        co_return;
    }
    // The rule's id travels as the code of its entry, so the choice can be turned into a route
    // without looking the rule up again.
    std::vector<BottomDialogTemp> entries;
    for (const auto& rule : rules)
        entries.push_back(
            BottomDialogTemp{.text = QString::fromStdString(rule.ruleName.value_or("")), .code = rule.id});
    // Captures the navigator and the buyer but not the cubit, so a choice made after the cubit has
    // closed still opens the visit.
    options_.chooseRule(std::move(entries), [navigator, buyer](const BottomDialogTemp& chosen) {
        auto pushed = navigator->push(visitProcessRoute(buyer, QString(), QString::number(chosen.code)));
        (void)pushed;
    });
}

}  // namespace erp_module
