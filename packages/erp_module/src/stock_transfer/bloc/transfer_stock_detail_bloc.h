#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "erp_module/src/stock_transfer/bloc/transfer_stock_create_state.h"
#include "erp_module/src/text/erp_named_event.h"
#include "zq_json_kit/src/state_fields.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace zq_http_kit {
class ApiService;
}

namespace erp_module {

struct TransferStockOrderDetailEntity;

// The detail of one transfer order. The order compares by identity: a reload is a new state even
// when the server answers the same order.
struct TransferStockDetailState {
    PAVU_STATE(TransferStockDetailState);
    PAVU_FIELD(bool, isLoading) = true;
    PAVU_FIELD(std::optional<std::string>, errMsg);
    PAVU_FIELD(std::shared_ptr<const TransferStockOrderDetailEntity>, data);
    PAVU_FIELD(TransferStockMap, sourceGoodsStock);
    PAVU_FIELD(TransferStockMap, destinationGoodsStock);

    QString toString() const;
};

using TransferStockDetailLoadData = ErpNamedEvent<"TransferStockDetailEvent.loadData()">;
struct TransferStockDetailLoadGoodsStock {
    int64_t warehouseId = 0;
    bool operator==(const TransferStockDetailLoadGoodsStock&) const = default;
    QString toString() const;
};
struct TransferStockDetailChangeStatus {
    int64_t status = 0;  // the target state's code: 0 submits, 4 rejects
    bool operator==(const TransferStockDetailChangeStatus&) const = default;
    QString toString() const;
};
using TransferStockDetailSubmitApprove = ErpNamedEvent<"TransferStockDetailEvent.submitApprove()">;
using TransferStockDetailRevokeApproval = ErpNamedEvent<"TransferStockDetailEvent.revokeApproval()">;
using TransferStockDetailDelete = ErpNamedEvent<"TransferStockDetailEvent.delete()">;

using TransferStockDetailEvent =
    std::variant<TransferStockDetailLoadData, TransferStockDetailLoadGoodsStock,
                 TransferStockDetailChangeStatus, TransferStockDetailSubmitApprove,
                 TransferStockDetailRevokeApproval, TransferStockDetailDelete>;

// Loads one transfer order with the stock of its lines in both warehouses and runs its status
// actions and its deletion; reloads whenever the order is announced as changed.
class TransferStockDetailBloc
    : public core_module::BaseBloc<TransferStockDetailEvent, TransferStockDetailState> {
public:
    explicit TransferStockDetailBloc(int64_t id);
    ~TransferStockDetailBloc() override;

    int64_t id() const { return id_; }

private:
    QCoro::Task<> onLoadData(const TransferStockDetailLoadData& event);
    QCoro::Task<> onLoadGoodsStock(const TransferStockDetailLoadGoodsStock& event);
    QCoro::Task<> onChangeStatus(const TransferStockDetailChangeStatus& event);
    QCoro::Task<> onSubmitApprove(const TransferStockDetailSubmitApprove& event);
    QCoro::Task<> onDelete(const TransferStockDetailDelete& event);
    QCoro::Task<> onRevokeApproval(const TransferStockDetailRevokeApproval& event);

    enum class Action { submit, examine, destroy };
    // One action on the order; newStatus is written into the shown order on success.
    QCoro::Task<> act(Action action, std::optional<int64_t> changeStatus, std::optional<int64_t> newStatus);

    int64_t id_;
    std::shared_ptr<zq_http_kit::ApiService> api_;
};

}  // namespace erp_module
