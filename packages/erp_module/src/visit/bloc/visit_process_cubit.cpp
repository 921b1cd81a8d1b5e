#include "erp_module/src/visit/bloc/visit_process_cubit.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/component/toast.h"
#include "erp_module/src/entity/location_desc.h"
#include "erp_module/src/entity/request_vo.h"
#include "erp_module/src/http/erp_base_api.h"
#include "erp_module/src/location/service/location_utils.h"
#include "erp_module/src/visit/api/erp_visit_process_api.h"
#include "erp_module/src/visit/screen/visit_sub_task_routes.h"
#include "erp_module/src/visit/service/visit_sub_task_opener.h"
#include "service_module/src/user/user_open_service.h"
#include "zq_http_kit/src/api_service.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace erp_module {

namespace {

QString visitProcessSalesmanId() {
    const auto users = core_module::DI::tryGet<service_module::UserOpenService>();
    return users ? users->salesmanId() : QString();
}

// A whole number, a decimal number cut towards zero, or nothing.
std::optional<int64_t> visitProcessWholeNumber(const QString& text) {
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

QString visitProcessText(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text) : QStringLiteral("null");
}

void visitProcessToast(const std::string& message) {
    core_module::showToast(QString::fromStdString(message));
}

}  // namespace

bool VisitProcessState::operator==(const VisitProcessState& other) const {
    const bool sameMember = memberInfo.has_value() == other.memberInfo.has_value() &&
                            (!memberInfo || memberInfo->toJson() == other.memberInfo->toJson());
    return taskStatus == other.taskStatus && sameMember && lat == other.lat && lng == other.lng &&
           address == other.address;
}

QString VisitProcessState::toString() const {
    const QString status = !taskStatus ? QStringLiteral("null")
                           : taskStatus->arriveStatus
                               ? QStringLiteral("arriveStatus ") + QString::number(*taskStatus->arriveStatus)
                               : QStringLiteral("arriveStatus null");
    const QString member = !memberInfo      ? QStringLiteral("null")
                           : memberInfo->id ? QString::number(*memberInfo->id)
                                            : QStringLiteral("no id");
    return QStringLiteral("VisitProcessState(taskStatus: ") + status + QStringLiteral(", memberInfo: ") +
           member + QStringLiteral(", lat: ") + visitProcessText(lat) + QStringLiteral(", lng: ") +
           visitProcessText(lng) + QStringLiteral(", address: ") + visitProcessText(address) +
           QLatin1Char(')');
}

VisitProcessCubit::VisitProcessCubit()
    : BaseCubit(VisitProcessState{}),
      api_(core_module::DI::tryGet<zq_http_kit::ApiService>()),
      salesmanId_(visitProcessSalesmanId()) {
    addressAction_ = [this](const JdeVisitSubTaskVO& subTask) {
        auto opening = openAddAddress(subTask);
        (void)opening;  // runs on by itself
    };
}

VisitProcessCubit::~VisitProcessCubit() {
    if (!isClosed()) close();
}

TaskStatusReq VisitProcessCubit::taskRequest() const {
    TaskStatusReq request;
    request.comBuyerId = comBuyerId_.toStdString();
    request.mainTaskId = visitProcessWholeNumber(mainTaskId_);
    request.mainTaskRuleId = visitProcessWholeNumber(mainTaskRuleId_);
    request.salesmanId = zq_json_kit::Json(salesmanId_.toStdString());
    return request;
}

QCoro::Task<> VisitProcessCubit::load(QString comBuyerId, QString mainTaskId, QString mainTaskRuleId) {
    comBuyerId_ = std::move(comBuyerId);
    mainTaskId_ = std::move(mainTaskId);
    mainTaskRuleId_ = std::move(mainTaskRuleId);
    const auto alive = lifetime();
    std::optional<LocationDesc> position;
    const auto& tracked = LocationUtils::trackedLocation();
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
    co_await std::move(task);
    co_await std::move(customer);
}

QCoro::Task<> VisitProcessCubit::reloadTask() {
    auto reloading = applyTaskAnswer(taskRequest());
    co_await std::move(reloading);
}

QCoro::Task<> VisitProcessCubit::reloadCustomer(QString comBuyerId) {
    const auto alive = lifetime();
    auto finding = LocationUtils::getCurrentLocation(true);
    auto position = co_await std::move(finding);
    if (!alive) co_return;
    auto reloading = applyCustomerAnswer(comBuyerId.toStdString(), std::move(position));
    co_await std::move(reloading);
}

QCoro::Task<> VisitProcessCubit::applyTaskAnswer(TaskStatusReq request) {
    const auto alive = lifetime();
    auto api = api_;
    if (!api) co_return;
    auto asking = getTaskInfoNew(*api, std::move(request));
    const auto answer = co_await std::move(asking);
    if (!alive) co_return;
    if (answer.isLeft()) {
        visitProcessToast(answer.left().message);
        co_return;
    }
    auto next = state();
    next.taskStatus = answer.right() ? std::make_shared<const TaskStatusResp>(*answer.right()) : nullptr;
    emit(std::move(next));
}

QCoro::Task<> VisitProcessCubit::applyCustomerAnswer(std::string id, std::optional<LocationDesc> position) {
    const auto alive = lifetime();
    auto api = api_;
    if (!api) co_return;
    std::optional<std::string> lat = position ? position->latitude : std::nullopt;
    std::optional<std::string> lng = position ? position->longitude : std::nullopt;
    auto asking = getCustomerById(*api, std::move(id), lat, lng);
    const auto answer = co_await std::move(asking);
    if (!alive) co_return;
    if (answer.isLeft()) {
        visitProcessToast(answer.left().message);
        co_return;
    }
    auto next = state();
    next.memberInfo = answer.right();
    next.lat = lat.value_or("");
    next.lng = lng.value_or("");
    next.address = position ? position->address.value_or("") : std::string();
    emit(std::move(next));
}

void VisitProcessCubit::tapSubTask(const JdeVisitSubTaskVO& subTask) {
    const auto& status = state().taskStatus;
    if (!status) return;
    const int64_t arriveStatus = status->arriveStatus.value_or(0);
    if (status->arriveStatus == 2 || status->arriveStatus == 3) {
        core_module::showToast(core_module::S::current().cant_operate_until_you_finish_signing_in());
        return;
    }
    const auto& task = status->jdeVisitTaskVO;
    const QString buyerName = QString::fromStdString(task ? task->buyerName.value_or("") : std::string());
    VisitUtils::openSubTask(comBuyerId_, buyerName, arriveStatus, subTask, [this, subTask] {
        if (addressAction_) addressAction_(subTask);
    });
}

QCoro::Task<> VisitProcessCubit::openAddAddress(std::optional<JdeVisitSubTaskVO> subTask) {
    const auto alive = lifetime();
    auto api = api_;
    if (!api) co_return;
    auto finding = LocationUtils::getCurrentLocation(false);
    const auto position = co_await std::move(finding);
    if (!alive) co_return;
    auto asking =
        getCustomerById(*api, comBuyerId_.toStdString(), position ? position->latitude : std::nullopt,
                        position ? position->longitude : std::nullopt);
    const auto answer = co_await std::move(asking);
    if (!alive) co_return;
    if (answer.isLeft()) {
        visitProcessToast(answer.left().message);
        co_return;
    }
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) co_return;
    AddAddressFromTaskArgs args;
    args.buyerInfo = answer.right().value_or(CustomerEntity{});
    args.nowSubTask = std::move(subTask);
    if (state().taskStatus) args.arriveStatus = state().taskStatus->arriveStatus;
    auto pushed = navigator->push(addAddressFromTaskRoute(std::move(args)));
    (void)pushed;
}

}  // namespace erp_module
