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

class QStackedWidget;
class QTabBar;
class QVBoxLayout;

namespace erp_module {

class CustomerDetailBloc;
class CustomerPhoneSource;
class CustomerVisit;
struct CustomerDetailState;

// The entries of the detail's "More" menu.
enum class CustomerDetailAction { approve, revokeApproval, activate, deactivate, remove };

// The menu's entries for the customer and the user's rights, in their order: the approval entry
// by audit status (neither for another status), the activation entry by state, then Delete.
std::vector<CustomerDetailAction> customerDetailMenu(const CustomerEntity& customer,
                                                     const service_module::OpenUserPermission& permission);
QString customerDetailActionLabel(CustomerDetailAction action);

// The detail's tabs: the Overview always, the sales orders with "sor_see", the visits with
// "crmVisitrecords_see".
enum class CustomerDetailTab { overview, transactions, visit };
std::vector<CustomerDetailTab> customerDetailTabs(const service_module::OpenUserPermission& permission);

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

// The customer's picture: the first of its photos that is an image, none without one.
std::optional<QString> customerDetailAvatar(const CustomerEntity& customer);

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
        // The "Transactions" tab's content over the page's bloc, from the router; made once.
        std::function<QWidget*(CustomerDetailBloc& bloc)> transactions;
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
    // The app bar's edit control, null without "customer_edit"; the avatar (tapped: its preview).
    QWidget* editControl() const { return edit_; }
    zu_devora_zar::SingleGestureDetector* avatarControl() const { return avatar_; }
    // The Overview as shown; empty with its empty view.
    const std::vector<CustomerOverviewRow>& overviewRows() const { return overviewRows_; }

    // The tab bar over the tab pages (null before the customer is shown), the tabs in its order.
    QTabBar* tabBar() const { return tabs_; }
    const std::vector<CustomerDetailTab>& tabs() const { return tabKinds_; }
    void selectTab(CustomerDetailTab tab);
    QWidget* transactionsTab() const { return transactions_; }
    // Only while its tab is shown.
    CustomerVisit* visitTab() const { return visitTab_; }

    // A menu entry chosen: Delete asks first.
    QCoro::Task<> act(CustomerDetailAction action);

    // The visit action: permission, the visit's status, then the visit page (a rule picked first
    // when several may start it).
    QCoro::Task<> visit();

private:
    static QCoro::Task<> visitOf(QPointer<CustomerDetailPage> self);
    void render(const CustomerDetailState& state);
    void buildContent();
    void showTab(int index);
    QWidget* buildHeader(const CustomerDetailState& state);
    QWidget* buildAvatar(const CustomerEntity& customer);
    void editCustomer();
    QWidget* buildVisitControl(bool enabled);
    QWidget* buildActions(const CustomerEntity& customer);
    QWidget* buildMenu(std::function<QCoro::Task<>()> close);
    QWidget* buildOverview(const CustomerDetailState& state);
    static QCoro::Task<> removeOf(QPointer<CustomerDetailPage> self);

    Options options_;
    std::unique_ptr<CustomerDetailBloc> bloc_;
    core_module::StreamSubscription states_;
    QStackedWidget* stack_ = nullptr;
    QWidget* loading_ = nullptr;
    QWidget* failed_ = nullptr;
    QWidget* content_ = nullptr;
    QVBoxLayout* headerBox_ = nullptr;
    QPointer<QWidget> header_;
    QVBoxLayout* overviewBox_ = nullptr;
    QPointer<QWidget> overview_;
    QTabBar* tabs_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    std::vector<CustomerDetailTab> tabKinds_;
    QWidget* transactions_ = nullptr;
    QVBoxLayout* visitBox_ = nullptr;
    CustomerVisit* visitTab_ = nullptr;
    QPointer<zu_devora_zar::SingleGestureDetector> visit_;
    QPointer<zu_devora_zar::SingleGestureDetector> call_;
    QPointer<zu_devora_zar::SingleGestureDetector> newSales_;
    QPointer<core_module::CustomPopup> more_;
    QPointer<QWidget> edit_;
    QPointer<zu_devora_zar::SingleGestureDetector> avatar_;
    std::vector<CustomerDetailAction> menu_;
    std::vector<CustomerOverviewRow> overviewRows_;
    std::unique_ptr<CustomerPhoneSource> phone_;
    QString nameText_;
    std::vector<std::pair<QString, QString>> figures_;
};

}  // namespace erp_module
