#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/jde_visit_sub_task_vo.h"
#include "erp_module/src/entity/location_desc.h"
#include "erp_module/src/entity/task_status_resp.h"
#include "erp_module/src/ui/bottom_single_choose_dialog.h"
#include "erp_module/src/visit/vo/visit_sign_rules.h"
#include "zq_json_kit/src/state_fields.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zq_http_kit {
class ApiService;
}
namespace core_module {
class FileSyncManager;
}

namespace erp_module {

struct MainTask;
struct TaskStatusReq;

// What the visit page shows: the visit's task status, the visited customer, and the salesman's
// position with its address as found at the load (or the customer's reload).
struct VisitProcessState {
    PAVU_STATE_OWN_EQUALITY(VisitProcessState);
    // Compared by identity: every answer of the server is a new status.
    PAVU_FIELD(std::shared_ptr<const TaskStatusResp>, taskStatus);
    PAVU_FIELD(std::optional<CustomerEntity>, memberInfo);  // compared field by field, not by id alone
    PAVU_FIELD(std::optional<std::string>, lat);
    PAVU_FIELD(std::optional<std::string>, lng);
    PAVU_FIELD(std::optional<std::string>, address);

    bool operator==(const VisitProcessState& other) const;
    // "VisitProcessState(taskStatus: arriveStatus 0, memberInfo: 30460, lat: ..., lng: ..., address: ...)"
    QString toString() const;
};

// The data of one visit of the signed-in salesman at a customer: loads the task and the customer
// (each answer applied on its own, in either order) and opens the sub-tasks.
class VisitProcessCubit : public core_module::BaseCubit<VisitProcessState> {
public:
    // The ways out of the sign steps; the program's dialogs and uploader unless replaced.
    struct Options {
        // "Tip" with the text; true after Confirm.
        std::function<QCoro::Task<bool>(QString text)> confirm;
        // The location-anomaly dialog of the step at the position; true after Confirm.
        std::function<QCoro::Task<bool>(VisitSignStep step, QString lat, QString lng)> anomaly;
        // The rule to visit by, of several ("code" the rule's id).
        std::function<void(std::vector<BottomDialogTemp> rules, BottomDialogChoice onChoice)> chooseRule;
        core_module::FileSyncManager* fileSync = nullptr;
    };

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

    void setOptions(Options options);
    // Replaces the shown address (and, with coordinates, the position) of the salesman.
    void updateAddress(std::string address);
    void setAddress(std::string address) { updateAddress(std::move(address)); }
    // A fresh fix with its address: "Location success" or "Location failed"; a fix with an address
    // replaces the shown address, and with coordinates the position with it.
    QCoro::Task<> relocate();
    // The salesman's fresh position, judged against the visit rule, then the punch-in (perhaps
    // after a dialog or the notes page). Completes when the step has ended or waits on the user.
    QCoro::Task<> signIn();
    // The same for the punch-out, from a fresh position.
    QCoro::Task<> signOut();
    QCoro::Task<> punchIn(std::optional<QString> remark);
    QCoro::Task<> punchOut(std::optional<LocationDesc> position, std::optional<QString> remark);
    // After the server refused the rule: the rules of the salesman, a new visit page for the one chosen.
    QCoro::Task<> chooseRuleAgain();
    QCoro::Task<> startNextVisit() { return chooseRuleAgain(); }
    QCoro::Task<> openAddressSubTask(std::optional<JdeVisitSubTaskVO> subTask) {
        return openAddAddress(std::move(subTask));
    }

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
    // Where a sign step punches from: the sign-in from the shown position, the sign-out from its
    // fresh fix.
    struct VisitSignPlace {
        bool signIn = true;
        std::optional<LocationDesc> position;  // the sign-out's fix
        QString lat;
        QString lng;
        QString address;
    };
    VisitSignPlace signInPlace() const;
    static VisitSignPlace signOutPlace(std::optional<LocationDesc> position);
    // One step of a sign-in or sign-out; a measured distance runs the step it is judged to.
    QCoro::Task<> runSignStep(VisitSignStep step, VisitSignPlace place);
    QCoro::Task<> punch(VisitSignPlace place, std::optional<QString> remark);
    QCoro::Task<> measureSignIn(VisitSignPlace place);
    QCoro::Task<> measureSignOut(VisitSignPlace place);
    // The customer's address page from the sign-in's tip, with the visit's address sub-task.
    void openSignInAddress();
    void openNotes(QString warning, QString location, std::function<void(QString)> onNotes);
    void queuePhotos(const MainTask& task);

    std::function<void(const JdeVisitSubTaskVO&)> addressAction_;
    Options options_;
};

}  // namespace erp_module
