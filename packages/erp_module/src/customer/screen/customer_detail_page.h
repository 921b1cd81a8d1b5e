#pragma once

#include "core_base/src/base/stream.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "erp_module/src/entity/custom_field_entity.h"
#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/main_task_rule_enable_list_vo.h"
#include "service_module/src/user/open_user_permission.h"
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
class CustomerPhoneSource;
struct CustomerDetailState;

// The entries of the detail's "More" menu.
enum class CustomerDetailAction { approve, revokeApproval, activate, deactivate, remove };

// The menu's entries for the customer and the user's rights, in their order: the approval entry
// by audit status (neither for another status), the activation entry by state, then Delete.
std::vector<CustomerDetailAction> customerDetailMenu(const CustomerEntity& customer,
                                                     const service_module::OpenUserPermission& permission);
QString customerDetailActionLabel(CustomerDetailAction action);

// One row of the Overview: label over value, with the map icon for an address.
struct CustomerOverviewRow {
    QString label;
    QString value;
    bool navigates = false;
    bool operator==(const CustomerOverviewRow&) const = default;
};

// The non-empty rows of the Overview in their order; custom fields by key, empty values skipped.
std::vector<CustomerOverviewRow> customerOverviewRows(const CustomerEntity& customer,
                                                      const std::vector<CustomFieldEntity>& customFields);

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
        // Opens the sales order editor for the customer ("New Sales"), from the router.
        std::function<void(const CustomerEntity& customer)> newSales;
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
    // The header's actions; null when not shown.
    zu_devora_zar::SingleGestureDetector* callControl() const { return call_; }
    zu_devora_zar::SingleGestureDetector* newSalesControl() const { return newSales_; }
    core_module::CustomPopup* moreControl() const { return more_; }
    // The Overview as shown; empty with its empty view.
    const std::vector<CustomerOverviewRow>& overviewRows() const { return overviewRows_; }

    // A menu entry chosen: Delete asks first.
    QCoro::Task<> act(CustomerDetailAction action);

    // The visit action: permission, the visit's status, then the visit page (a rule picked first
    // when several may start it).
    QCoro::Task<> visit();

private:
    static QCoro::Task<> visitOf(QPointer<CustomerDetailPage> self);
    void render(const CustomerDetailState& state);
    QWidget* buildHeader(const CustomerDetailState& state);
    QWidget* buildVisitControl(bool enabled);
    QWidget* buildActions(const CustomerEntity& customer);
    QWidget* buildMenu(std::function<QCoro::Task<>()> close);
    QWidget* buildOverview(const CustomerDetailState& state);
    static QCoro::Task<> removeOf(QPointer<CustomerDetailPage> self);

    Options options_;
    std::unique_ptr<CustomerDetailBloc> bloc_;
    core_module::StreamSubscription states_;
    QVBoxLayout* body_ = nullptr;
    QPointer<QWidget> shown_;
    QPointer<zu_devora_zar::SingleGestureDetector> visit_;
    QPointer<zu_devora_zar::SingleGestureDetector> call_;
    QPointer<zu_devora_zar::SingleGestureDetector> newSales_;
    QPointer<core_module::CustomPopup> more_;
    std::vector<CustomerDetailAction> menu_;
    std::vector<CustomerOverviewRow> overviewRows_;
    std::unique_ptr<CustomerPhoneSource> phone_;
    QString nameText_;
    std::vector<std::pair<QString, QString>> figures_;
};

}  // namespace erp_module
