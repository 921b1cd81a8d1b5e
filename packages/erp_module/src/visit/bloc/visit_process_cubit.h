#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/jde_visit_sub_task_vo.h"
#include "erp_module/src/entity/task_status_resp.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace zq_http_kit {
class ApiService;
}

namespace erp_module {

struct LocationDesc;
struct TaskStatusReq;

// What the visit page shows: the visit's task status, the visited customer, and the salesman's
// position with its address as found at the load (or the customer's reload).
struct VisitProcessState {
    // Compared by identity: every answer of the server is a new status.
    std::shared_ptr<const TaskStatusResp> taskStatus;
    std::optional<CustomerEntity> memberInfo;  // compared field by field, not by id alone
    std::optional<std::string> lat;
    std::optional<std::string> lng;
    std::optional<std::string> address;

    bool operator==(const VisitProcessState& other) const;
    // "VisitProcessState(taskStatus: arriveStatus 0, memberInfo: 30460, lat: ..., lng: ..., address: ...)"
    QString toString() const;
};

// The data of one visit of the signed-in salesman at a customer: loads the task and the customer
// (each answer applied on its own, in either order) and opens the sub-tasks.
class VisitProcessCubit : public core_module::BaseCubit<VisitProcessState> {
public:
    VisitProcessCubit();
    ~VisitProcessCubit() override;

    // Completes when both answers were applied (or failed with a toast).
    QCoro::Task<> load(QString comBuyerId, QString mainTaskId, QString mainTaskRuleId);
    QCoro::Task<> reloadTask();
    // With a fresh position.
    QCoro::Task<> reloadCustomer(QString comBuyerId);
    // A sub-task row's tap: nothing before the status came, a toast before the sign-in, else the
    // sub-task's page.
    void tapSubTask(const JdeVisitSubTaskVO& subTask);

    // The customer's address page, for the sub-task or without one: the customer's record is asked
    // anew from the current position, then the page is pushed with it, the sub-task and the visit's
    // status. A refused request toasts.
    QCoro::Task<> openAddAddress(std::optional<JdeVisitSubTaskVO> subTask);
    // What the customer-address sub-task runs; openAddAddress unless replaced.
    void setAddressAction(std::function<void(const JdeVisitSubTaskVO&)> action) {
        addressAction_ = std::move(action);
    }

    const QString& salesmanId() const { return salesmanId_; }
    const QString& comBuyerId() const { return comBuyerId_; }
    const QString& mainTaskId() const { return mainTaskId_; }
    const QString& mainTaskRuleId() const { return mainTaskRuleId_; }

private:
    TaskStatusReq taskRequest() const;
    QCoro::Task<> applyTaskAnswer(TaskStatusReq request);
    QCoro::Task<> applyCustomerAnswer(std::string id, std::optional<LocationDesc> position);

    std::shared_ptr<zq_http_kit::ApiService> api_;
    QString salesmanId_;
    QString comBuyerId_;
    QString mainTaskId_;
    QString mainTaskRuleId_;
    std::function<void(const JdeVisitSubTaskVO&)> addressAction_;
};

}  // namespace erp_module
