#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "erp_module/src/other_stock/bloc/other_stock_detail_view_model.h"
#include "erp_module/src/other_stock/vo/other_stock_vo.h"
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

using OtherStockDetailStarted = ErpNamedEvent<"OtherStockDetailEvent.started()">;
using OtherStockDetailReload = ErpNamedEvent<"OtherStockDetailEvent.reload()">;
using OtherStockDetailApprove = ErpNamedEvent<"OtherStockDetailEvent.approve()">;
using OtherStockDetailRevokeApproval = ErpNamedEvent<"OtherStockDetailEvent.revokeApproval()">;
using OtherStockDetailDeleteOrder = ErpNamedEvent<"OtherStockDetailEvent.deleteOrder()">;

using OtherStockDetailEvent =
    std::variant<OtherStockDetailStarted, OtherStockDetailReload, OtherStockDetailApprove,
                 OtherStockDetailRevokeApproval, OtherStockDetailDeleteOrder>;

// Every state is made new: a loading state carries neither the document nor an error, so a reload
// clears what was shown. The document compares by identity: each load is a new state.
struct OtherStockDetailState {
    PAVU_STATE(OtherStockDetailState);
    PAVU_FIELD(bool, loading) = false;
    PAVU_FIELD(std::shared_ptr<const OtherStockDetailViewModel>, data);
    PAVU_FIELD(std::optional<QString>, errorMessage);

    QString toString() const;
};

// One other stock-in or stock-out document with its party; approves it, revokes the approval and
// deletes it. A change of approval reloads the document; a delete tells the lists and leaves.
class OtherStockDetailBloc : public core_module::BaseBloc<OtherStockDetailEvent, OtherStockDetailState> {
public:
    OtherStockDetailBloc(OtherStockDocumentType type, int64_t id);
    ~OtherStockDetailBloc() override;

    const OtherStockDocumentType& type() const { return type_; }
    int64_t id() const { return id_; }

private:
    QCoro::Task<> onStarted(const OtherStockDetailStarted& event);
    QCoro::Task<> onReload(const OtherStockDetailReload& event);
    QCoro::Task<> onApprove(const OtherStockDetailApprove& event);
    QCoro::Task<> onRevokeApproval(const OtherStockDetailRevokeApproval& event);
    QCoro::Task<> onDeleteOrder(const OtherStockDetailDeleteOrder& event);

    QCoro::Task<> load();
    // 1 approves, 0 revokes.
    QCoro::Task<> examine(int64_t changeStatus);
    QCoro::Task<OtherStockPartyResult> partyOf(OtherStockOrderDetailForm form);

    OtherStockDocumentType type_;
    int64_t id_;
    std::shared_ptr<zq_http_kit::ApiService> api_;
};

}  // namespace erp_module
