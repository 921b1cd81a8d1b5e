#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "erp_module/src/entity/batch_entity.h"
#include "erp_module/src/entity/carrier_entity.h"
#include "erp_module/src/entity/transfer_stock_order_detail_entity.h"
#include "erp_module/src/stock_transfer/bloc/transfer_stock_create_state.h"
#include "erp_module/src/stock_transfer/vo/transfer_receipt_shortfall.h"
#include "erp_module/src/text/erp_named_event.h"
#include "zq_json_kit/src/state_fields.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zq_http_kit {
class ApiService;
}

namespace erp_module {

// Line maps are keyed by the line's id: two lines of one id share their entries.
using TransferShipLineKey = std::optional<int64_t>;
using TransferShipLineQuantities = std::map<TransferShipLineKey, core_module::QuantityElement>;
using TransferShipLineSerials = std::map<TransferShipLineKey, std::vector<std::string>>;
using TransferShipLineBatches = std::map<TransferShipLineKey, BatchEntity>;

// What the ship and receive page is about to send, line by line.
struct TransferStockShipState {
    PAVU_STATE(TransferStockShipState);
    PAVU_FIELD(std::optional<CarrierEntity>, carrier);
    PAVU_FIELD(std::vector<OrderGoodsInfoEntity>, items);
    PAVU_FIELD(TransferStockMap, sourceGoodsStock);
    PAVU_FIELD(TransferStockMap, destinationGoodsStock);
    PAVU_FIELD(TransferShipLineQuantities, itemQuantity);
    PAVU_FIELD(TransferShipLineSerials, itemSerials);
    PAVU_FIELD(TransferShipLineBatches, itemBatch);
    PAVU_FIELD(bool, isLoading) = false;

    QString toString() const;
};

using TransferStockShipInit = ErpNamedEvent<"TransferStockShipEvent.init()">;
struct TransferStockShipModifyCarrier {
    std::optional<CarrierEntity> data;
    bool operator==(const TransferStockShipModifyCarrier&) const = default;
    QString toString() const;
};
struct TransferStockShipModifyQty {
    OrderGoodsInfoEntity item;
    core_module::QuantityElement qty;
    bool operator==(const TransferStockShipModifyQty&) const = default;
    QString toString() const;
};
struct TransferStockShipModifyBatch {
    OrderGoodsInfoEntity item;
    BatchEntity batch;
    bool operator==(const TransferStockShipModifyBatch&) const = default;
    QString toString() const;
};
struct TransferStockShipModifySerials {
    OrderGoodsInfoEntity item;
    std::vector<std::string> serials;
    bool operator==(const TransferStockShipModifySerials&) const = default;
    QString toString() const;
};
struct TransferStockShipLoadGoodsStock {
    int64_t warehouseId = 0;
    bool operator==(const TransferStockShipLoadGoodsStock&) const = default;
    QString toString() const;
};
struct TransferStockShipShip {
    bool ignoreZeroQuantityGoods = false;
    bool continueReceived = false;
    bool operator==(const TransferStockShipShip&) const = default;
    QString toString() const;
};
struct TransferStockShipReceived {
    bool ignoreZeroQuantityGoods = false;
    bool operator==(const TransferStockShipReceived&) const = default;
    QString toString() const;
};

using TransferStockShipEvent =
    std::variant<TransferStockShipInit, TransferStockShipModifyCarrier, TransferStockShipModifyQty,
                 TransferStockShipModifyBatch, TransferStockShipModifySerials,
                 TransferStockShipLoadGoodsStock, TransferStockShipShip, TransferStockShipReceived>;

// Ships an approved transfer out of its source warehouse or receives one in transit into its
// destination, optionally both in one go. A ship or receipt asked for while one runs is ignored
// (a double tap must not ship twice); after a shipment went through, ship sends the receipt alone.
// A receipt whose quantities differ from the shipped ones names those lines and waits for Confirm.
class TransferStockShipBloc : public core_module::BaseBloc<TransferStockShipEvent, TransferStockShipState> {
public:
    explicit TransferStockShipBloc(TransferStockOrderDetailEntity detail);
    ~TransferStockShipBloc() override;

    const TransferStockOrderDetailEntity& detail() const { return detail_; }

    // The lines as sent: shipping replaces the shipped and received columns, receiving the received.
    static List<OrderGoodsInfoEntity> shippedLines(const TransferStockShipState& state, bool shipping);
    // The body of a shipment or (receipt) of the detail with the state's lines and carrier.
    static TransferStockOrderDetailEntity sentDetail(const TransferStockOrderDetailEntity& detail,
                                                     const TransferStockShipState& state, bool receipt,
                                                     bool ignoreZeroQuantityGoods);
    // The 1-based number of the first batch-managed line with a quantity and no batch.
    static std::optional<int> firstLineWithoutBatch(const TransferStockShipState& state);

private:
    void onModifyCarrier(const TransferStockShipModifyCarrier& event);
    void onModifyBatch(const TransferStockShipModifyBatch& event);
    void onModifySerials(const TransferStockShipModifySerials& event);
    void onModifyQty(const TransferStockShipModifyQty& event);
    QCoro::Task<> onLoadGoodsStock(const TransferStockShipLoadGoodsStock& event);
    QCoro::Task<> onShip(const TransferStockShipShip& event);
    QCoro::Task<> onReceived(const TransferStockShipReceived& event);
    void onInit(const TransferStockShipInit& event);

    QCoro::Task<> ship(TransferStockShipShip event);
    QCoro::Task<> receive();
    QCoro::Task<> askToShipWithoutZeroLines(std::string message, bool continueReceived);
    // The Warning naming each line received short of or over its shipment; true on Confirm.
    QCoro::Task<bool> confirmShortfall(std::vector<TransferLineShortfall> shortfalls);
    void setLoading(bool loading);
    void announceAndClose();

    TransferStockOrderDetailEntity detail_;
    std::shared_ptr<zq_http_kit::ApiService> api_;
    bool shipped_ = false;          // the shipment went through; only its receipt is left
    bool askingShortfall_ = false;  // the receipt's Warning is open
};

}  // namespace erp_module
