#pragma once

#include "erp_module/src/entity/invoice_info_entity.h"
#include "erp_module/src/entity/invoice_relation_record_entity.h"
#include "erp_module/src/http/erp_goods_api.h"
#include "erp_module/src/sales_document/bloc/sale_document_detail_bloc.h"
#include "erp_module/src/text/erp_named_event.h"
#include "zq_json_kit/src/state_fields.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <variant>

namespace zq_http_kit {
class ApiService;
}

namespace erp_module {

struct InvoiceDetailRefreshEvent;

inline constexpr int64_t kInvoicePendingApproval = 5;
inline constexpr int64_t kInvoiceApproved = 10;
inline constexpr int64_t kInvoiceVoided = 25;
inline constexpr int64_t kInvoiceEtimsNotPushed = 1;
inline constexpr int64_t kInvoiceEtimsCompleted = 2;
inline constexpr int64_t kInvoiceEtimsFailed = 3;
inline constexpr int64_t kInvoiceEtimsSubmitting = 4;

struct InvoiceDetailState {
    PAVU_STATE(InvoiceDetailState);
    PAVU_FIELD(bool, loading) = true;
    PAVU_FIELD(std::optional<InvoiceInfoEntity>, data);
    PAVU_FIELD(std::optional<QString>,
               customerCurrencySymbol);  // the form's code until the customer's symbol comes
    PAVU_FIELD(List<InvoiceRelationRecordEntity>, relationList);
    PAVU_FIELD(bool, showEtims) = false;

    // "InvoiceDetailState(loading: true, data: null, customerCurrencySymbol: null, relationList: [],
    // showEtims: false)"
    QString toString() const;
};

using InvoiceDetailLoadData = ErpNamedEvent<"InvoiceDetailEvent.loadData()">;
struct InvoiceDetailLoadCustomerInfo {
    int64_t id = 0;
    bool operator==(const InvoiceDetailLoadCustomerInfo&) const = default;
    QString toString() const;
};
using InvoiceDetailLoadRelationList = ErpNamedEvent<"InvoiceDetailEvent.loadRelationList()">;
using InvoiceDetailApproved = ErpNamedEvent<"InvoiceDetailEvent.approved()">;
struct InvoiceDetailVoid {
    QString reason;
    bool operator==(const InvoiceDetailVoid&) const = default;
    QString toString() const;
};
using InvoiceDetailDelete = ErpNamedEvent<"InvoiceDetailEvent.delete()">;
using InvoiceDetailRevokeApproval = ErpNamedEvent<"InvoiceDetailEvent.revokeApproval()">;
using InvoiceDetailPushEtims = ErpNamedEvent<"InvoiceDetailEvent.pushEtims()">;
using InvoiceDetailLoadEtimsStatus = ErpNamedEvent<"InvoiceDetailEvent.loadEtimsStatus()">;

using InvoiceDetailEvent =
    std::variant<InvoiceDetailLoadData, InvoiceDetailLoadCustomerInfo, InvoiceDetailLoadRelationList,
                 InvoiceDetailApproved, InvoiceDetailVoid, InvoiceDetailDelete, InvoiceDetailRevokeApproval,
                 InvoiceDetailPushEtims, InvoiceDetailLoadEtimsStatus>;

// One sales invoice with its customer's currency symbol, its related documents and whether eTIMS
// is on, and its actions. Each action runs under the loading overlay; approve, revoke and push
// reload the invoice, void and delete leave the page. The editor's InvoiceDetailRefreshEvent for
// this id reloads the invoice.
class InvoiceDetailBloc : public SaleDocumentDetailBloc<InvoiceDetailEvent, InvoiceDetailState> {
public:
    explicit InvoiceDetailBloc(int64_t id);
    ~InvoiceDetailBloc() override;

private:
    QCoro::Task<> onLoadData(const InvoiceDetailLoadData& event);
    QCoro::Task<> onLoadEtimsStatus(const InvoiceDetailLoadEtimsStatus& event);
    QCoro::Task<> onLoadCustomerInfo(const InvoiceDetailLoadCustomerInfo& event);
    QCoro::Task<> onApproved(const InvoiceDetailApproved& event);
    QCoro::Task<> onLoadRelationList(const InvoiceDetailLoadRelationList& event);
    QCoro::Task<> onDelete(const InvoiceDetailDelete& event);
    QCoro::Task<> onVoid(const InvoiceDetailVoid& event);
    QCoro::Task<> onRevokeApproval(const InvoiceDetailRevokeApproval& event);
    QCoro::Task<> onPushEtims(const InvoiceDetailPushEtims& event);
    void onRefresh(const InvoiceDetailRefreshEvent& event);
    void onReceiptChanged();

    // The credit check before an approval; true when the approval may go on.
    QCoro::Task<bool> creditLimitAllows();
    // After approve or revoke: the invoice reloads and the list hears of it.
    void examined();
    // After void or delete: the list hears of it and the page goes.
    void left();
};

}  // namespace erp_module
