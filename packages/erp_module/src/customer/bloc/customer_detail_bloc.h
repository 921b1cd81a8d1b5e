#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "erp_module/src/customer/bloc/customer_events.h"
#include "erp_module/src/entity/custom_field_entity.h"
#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/sale_statistics_entity.h"
#include "erp_module/src/http/erp_goods_api.h"
#include "zq_json_kit/src/state_fields.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zq_http_kit {
class ApiService;
struct APIError;
}  // namespace zq_http_kit

namespace erp_module {

class RemoteConfigManager;

enum class CustomerDetailPageState { loading, init, error };

struct CustomerDetailState {
    PAVU_STATE_OWN_EQUALITY(CustomerDetailState);
    PAVU_FIELD(CustomerDetailPageState, pageState) = CustomerDetailPageState::loading;
    PAVU_FIELD(std::optional<CustomerEntity>, customer);  // compared field by field, not by id alone
    PAVU_FIELD(std::optional<SaleInvoiceStatEntity>, stat);
    PAVU_FIELD(bool, customerCredit) = false;  // the company works with credit limits
    PAVU_FIELD(std::optional<std::string>, error);
    PAVU_FIELD(std::vector<CustomFieldEntity>, customFields);

    bool operator==(const CustomerDetailState& other) const;
    // "CustomerDetailState(pageState: init, customer: 30460, stat: 1250.5, customerCredit: true, error: null,
    // customFields: 1)"
    QString toString() const;
};

// Everything the page loads at once: the customer, its figures, the configuration, the custom fields.
struct CustomerLoadDataEvent {};
// The customer again, alone.
struct CustomerLoadCustomerInfoEvent {};
// The shown customer replaced.
struct CustomerModifyEvent {
    CustomerEntity customer;
};

// Approves a pending customer, or revokes the approval of an approved one.
struct CustomerApprovedEvent {};
// Activates an inactive customer, or deactivates an active one.
struct CustomerEnableEvent {};
// (CustomerDeleteEvent with the customer's id, from customer_events.h, deletes it.)

using CustomerDetailEvent =
    std::variant<CustomerLoadDataEvent, CustomerLoadCustomerInfoEvent, CustomerModifyEvent,
                 CustomerApprovedEvent, CustomerEnableEvent, CustomerDeleteEvent>;

// One customer's detail: loads it with its figures and follows the customer events of EventHub.
class CustomerDetailBloc : public core_module::BaseBloc<CustomerDetailEvent, CustomerDetailState> {
public:
    explicit CustomerDetailBloc(int64_t customerId);
    ~CustomerDetailBloc() override;

    int64_t customerId() const { return customerId_; }
    // The signed-in user's salesman id; empty without one.
    const QString& salesmanId() const { return salesmanId_; }

private:
    QCoro::Task<> loadData(const CustomerLoadDataEvent& event);
    QCoro::Task<> handleLoadCustomerInfo(const CustomerLoadCustomerInfoEvent& event);
    void handleModify(const CustomerModifyEvent& event);
    QCoro::Task<> handleApproved(const CustomerApprovedEvent& event);
    QCoro::Task<> handleEnable(const CustomerEnableEvent& event);
    QCoro::Task<> handleDelete(const CustomerDeleteEvent& event);
    // A refused action: the customer check, else the server's message.
    static void handleActionFailure(const zq_http_kit::APIError& error);
    using Call = std::function<QCoro::Task<ErpResult<zq_json_kit::Json>>(zq_http_kit::ApiService&, int64_t)>;
    // One change of this customer's record; true when the server took it (a failure has been shown).
    QCoro::Task<bool> act(Call call);
    // A copy of the shown customer that shares nothing with it, for the announcement.
    CustomerEntity shownCustomerCopy() const;
    // A customer that is gone: its message, the lists told, back to the list or the dashboard.
    static bool handleCustomerUnavailable(const zq_http_kit::APIError& error);

    int64_t customerId_;
    QString salesmanId_;
    std::shared_ptr<zq_http_kit::ApiService> api_;
    std::shared_ptr<RemoteConfigManager> config_;
};

}  // namespace erp_module
