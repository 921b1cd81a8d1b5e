#pragma once

#include "erp_module/src/entity/invoice_relation_record_entity.h"
#include "erp_module/src/entity/receive_payment_detail_entity.h"
#include "erp_module/src/sales_document/bloc/sale_document_detail_bloc.h"
#include "erp_module/src/text/erp_named_event.h"
#include "zq_json_kit/src/state_fields.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <variant>

namespace erp_module {

class RemoteConfigManager;

inline constexpr int64_t kReceiptDraft = 0;
inline constexpr int64_t kReceiptPendingApproval = 5;
inline constexpr int64_t kReceiptApproved = 10;
inline constexpr int64_t kReceiptRejected = 11;
inline constexpr int64_t kReceiptVoided = 25;

struct ReceivePaymentDetailState {
    PAVU_STATE(ReceivePaymentDetailState);
    PAVU_FIELD(bool, loading) = true;
    PAVU_FIELD(std::optional<ReceivePaymentDetailEntity>, data);
    PAVU_FIELD(List<InvoiceRelationRecordEntity>, relationList);

    // "ReceivePaymentDetailState(loading: true, data: null, relationList: [])"
    QString toString() const;
};

using ReceivePaymentDetailLoadData = ErpNamedEvent<"ReceivePaymentDetailEvent.loadData()">;
using ReceivePaymentDetailLoadRelationList = ErpNamedEvent<"ReceivePaymentDetailEvent.loadRelationList()">;
using ReceivePaymentDetailApprove = ErpNamedEvent<"ReceivePaymentDetailEvent.approve()">;
using ReceivePaymentDetailReject = ErpNamedEvent<"ReceivePaymentDetailEvent.reject()">;
using ReceivePaymentDetailSubmit = ErpNamedEvent<"ReceivePaymentDetailEvent.submit()">;
// The void reason.
struct ReceivePaymentDetailDoVoid {
    QString data;
    bool operator==(const ReceivePaymentDetailDoVoid&) const = default;
    QString toString() const {
        return QStringLiteral("ReceivePaymentDetailEvent.doVoid(data: %1)").arg(data);
    }
};
using ReceivePaymentDetailDelete = ErpNamedEvent<"ReceivePaymentDetailEvent.delete()">;
using ReceivePaymentDetailRevokeApproval = ErpNamedEvent<"ReceivePaymentDetailEvent.revokeApproval()">;

using ReceivePaymentDetailEvent =
    std::variant<ReceivePaymentDetailLoadData, ReceivePaymentDetailLoadRelationList,
                 ReceivePaymentDetailApprove, ReceivePaymentDetailReject, ReceivePaymentDetailSubmit,
                 ReceivePaymentDetailDoVoid, ReceivePaymentDetailDelete, ReceivePaymentDetailRevokeApproval>;

// One payment receipt with its related documents, and its actions. Each action runs under the
// loading overlay; a success toasts, tells the receipt list and reloads the receipt (delete leaves
// the page). A submit that the business configuration approves at once goes on to the approval;
// when that fails the receipt was still submitted, so the list hears of it and it reloads.
class ReceivePaymentDetailBloc
    : public SaleDocumentDetailBloc<ReceivePaymentDetailEvent, ReceivePaymentDetailState> {
public:
    // Unset parts: the application's.
    struct Options {
        std::shared_ptr<RemoteConfigManager> config;
    };
    explicit ReceivePaymentDetailBloc(int64_t id, Options options = {});
    ~ReceivePaymentDetailBloc() override;

private:
    QCoro::Task<> onLoadData(const ReceivePaymentDetailLoadData& event);
    QCoro::Task<> onLoadRelationList(const ReceivePaymentDetailLoadRelationList& event);
    QCoro::Task<> onApprove(const ReceivePaymentDetailApprove& event);
    QCoro::Task<> onReject(const ReceivePaymentDetailReject& event);
    QCoro::Task<> onSubmit(const ReceivePaymentDetailSubmit& event);
    QCoro::Task<> onDoVoid(const ReceivePaymentDetailDoVoid& event);
    QCoro::Task<> onDelete(const ReceivePaymentDetailDelete& event);
    QCoro::Task<> onRevokeApproval(const ReceivePaymentDetailRevokeApproval& event);

    // The examine of an approval (1) or its revocation (0).
    QCoro::Task<Outcome> examine(int64_t type);
    // Toast, the list told, the receipt reloaded.
    void succeeded();
    void reload();

    std::shared_ptr<RemoteConfigManager> config_;
};

}  // namespace erp_module
