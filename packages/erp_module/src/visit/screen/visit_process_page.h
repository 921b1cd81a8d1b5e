#pragma once

#include "core_base/src/base/stream.h"
#include "core_module/src/router/route.h"
#include "erp_module/src/visit/screen/visit_process_route.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace erp_module {

class VisitProcessCubit;
struct VisitProcessState;

// "Visit": the customer card, the sign-in block, the visit's sub-tasks under "Routine Task" and
// the sign-out block. It reloads the task on ProcessDataRefreshEvent and the customer on
// EditMemberRefreshEvent. An active Sign In or Sign Out runs its step.
class VisitProcessPage : public QWidget {
    Q_OBJECT
public:
    VisitProcessPage(QString mainTaskId, QString comBuyerId, QString mainTaskRuleId,
                     QWidget* parent = nullptr);
    ~VisitProcessPage() override;

    VisitProcessCubit* cubit() const { return cubit_.get(); }
    // Null while the card is empty (customer or task status not there yet).
    QWidget* customerCard() const { return customerCard_; }
    // One per shown sub-task, in order: named by the sub-task, with the properties "required" and
    // "complete".
    std::vector<zu_devora_zar::SingleGestureDetector*> subTaskRows() const;
    QWidget* signInButton() const { return signIn_; }
    QWidget* signOutButton() const { return signOut_; }
    zu_devora_zar::SingleGestureDetector* relocationRow(bool signIn) const {
        return signIn ? signInRelocation_ : signOutRelocation_;
    }

private:
    void render(const VisitProcessState& state);
    QWidget* buildCustomerCard(const VisitProcessState& state);
    QWidget* buildSubTasks(const VisitProcessState& state);
    QWidget* buildSignSection(const VisitProcessState& state, int kind);

    QString comBuyerId_;
    std::unique_ptr<VisitProcessCubit> cubit_;
    core_module::StreamSubscription states_;
    core_module::StreamSubscription taskRefreshes_;
    core_module::StreamSubscription customerRefreshes_;
    QVBoxLayout* sections_ = nullptr;
    QPointer<QWidget> shown_;
    QPointer<QWidget> customerCard_;
    std::vector<QPointer<zu_devora_zar::SingleGestureDetector>> rows_;
    QPointer<QWidget> signIn_;
    QPointer<QWidget> signOut_;
    QPointer<zu_devora_zar::SingleGestureDetector> signInRelocation_;
    QPointer<zu_devora_zar::SingleGestureDetector> signOutRelocation_;
};

}  // namespace erp_module
