#pragma once

#include "core_base/src/base/stream.h"
#include "erp_module/src/entity/main_task_rule_enable_list_vo.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace erp_module {

class CustomerDetailBloc;
struct CustomerDetailState;

// "Customer Details": the customer's photo, name, its actions and key figures. Starts a visit from
// "Visit" (with "crmAppVss_add", for an active and approved customer).
class CustomerDetailPage : public QWidget {
    Q_OBJECT
public:
    struct Options {
        // The visit rule picked among several (its id), none when the choice was dropped. By
        // default the "Task" sheet, whose choice opens the visit.
        std::function<QCoro::Task<std::optional<int64_t>>(std::vector<MainTaskRuleEnableListVO> rules)>
            chooseRule;
    };

    explicit CustomerDetailPage(int64_t id, Options options = {}, QWidget* parent = nullptr);
    ~CustomerDetailPage() override;

    CustomerDetailBloc* bloc() const { return bloc_.get(); }
    // Null without the permission or before the customer is shown.
    zu_devora_zar::SingleGestureDetector* visitControl() const { return visit_; }
    QString nameText() const { return nameText_; }
    // The figures as shown, label and value: "Receivables", "Available Credit" (with credit
    // limits), "Sales Amount".
    std::vector<std::pair<QString, QString>> figures() const { return figures_; }

    // The visit action: permission, the visit's status, then the visit page (a rule picked first
    // when several may start it).
    QCoro::Task<> visit();

private:
    static QCoro::Task<> visitOf(QPointer<CustomerDetailPage> self);
    void render(const CustomerDetailState& state);
    QWidget* buildHeader(const CustomerDetailState& state);
    QWidget* buildVisitControl(bool enabled);

    Options options_;
    std::unique_ptr<CustomerDetailBloc> bloc_;
    core_module::StreamSubscription states_;
    QVBoxLayout* body_ = nullptr;
    QPointer<QWidget> shown_;
    QPointer<zu_devora_zar::SingleGestureDetector> visit_;
    QString nameText_;
    std::vector<std::pair<QString, QString>> figures_;
};

}  // namespace erp_module
