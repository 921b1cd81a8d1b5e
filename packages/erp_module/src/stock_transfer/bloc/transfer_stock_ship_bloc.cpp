/*
 * Turns one transfer order into the request that ships it or the one that receives it. The
 * constructor seeds the state with the order's lines, then queues an init and one stock load per
 * warehouse; edits from the page land in maps keyed by line id, and sentDetail merges those maps
 * with detail_ when a request is built. Shipping and receiving share the isLoading flag as their
 * gate, while shipped_ records that only the receipt is left. Code that resumes after a wait
 * checks that the bloc is still alive before it touches a member.
 */
#include "erp_module/src/stock_transfer/bloc/transfer_stock_ship_bloc.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/bloc/state_text.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/component/pavu_confirm_dialog.h"
#include "core_module/src/ui/component/toast.h"
#include "data_module/src/helper/date_text.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/entity/goods_stock_entity.h"
#include "erp_module/src/entity/request_vo.h"
#include "erp_module/src/http/api_while_open.h"
#include "erp_module/src/http/erp_goods_api.h"
#include "erp_module/src/stock_transfer/api/erp_transfer_order_api.h"
#include "erp_module/src/stock_transfer/bloc/transfer_lines_stock.h"
#include "erp_module/src/stock_transfer/bloc/transfer_stock_order_create_or_edit_event.h"
#include "erp_module/src/stock_transfer/vo/transfer_receipt_shortfall.h"
#include "zq_http_kit/src/api_service.h"

namespace erp_module {

namespace {

// A shipment refused with this code leads to a question about the zero lines; other failures only
// show their message.
constexpr const char* kTransferShipZeroQuantityCode = "400006071";
// Values of the form's examine: onInit prefills differently for the first two, and a receipt is
// sent with the third.
constexpr int64_t kTransferShipApproved = 1;
constexpr int64_t kTransferShipInTransit = 2;
constexpr int64_t kTransferShipCompleted = 3;

// A line without goodsData counts as not tracked, so its quantity is a plain number rather than a
// count of serials.
bool transferShipSerialTracked(const OrderGoodsInfoEntity& line) {
    return line.goodsData && line.goodsData->serialGoodStatus;
}

bool transferShipBatchManaged(const OrderGoodsInfoEntity& line) {
    return line.goodsData && line.goodsData->batch;
}

// Empty both when nothing is stored and when the stored text yields no formatted date, so callers
// need only one check.
std::optional<std::string> transferShipDateText(const std::optional<std::string>& stored) {
    if (!stored) return std::nullopt;
    const auto text =
        data_module::formatDateEnUs(QString::fromStdString(*stored), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return text ? std::optional<std::string>(text->toStdString()) : std::nullopt;
}

// Looks up without inserting, which operator[] would do. An empty result means the line has no
// entry, which is different from an entered 0.
template <class T>
std::optional<T> transferShipEntry(const std::map<TransferShipLineKey, T>& map,
                                   const TransferShipLineKey& key) {
    const auto it = map.find(key);
    return it == map.end() ? std::nullopt : std::optional<T>(it->second);
}

}  // namespace

// The carrier prints as its id and the lines as their count, which keeps the text short for large
// orders.
QString TransferStockShipState::toString() const {
    return core_module::stateText(
        *this,
        core_module::StateWords{
            [](const CarrierEntity& carrier) {
                return carrier.id ? QString::number(*carrier.id) : QStringLiteral("null");
            },
            [](const std::vector<OrderGoodsInfoEntity>& items) { return QString::number(items.size()); },
        });
}

QString TransferStockShipModifyCarrier::toString() const {
    return QStringLiteral("TransferStockShipEvent.modifyCarrier(data: %1)")
        .arg(data && data->id ? QString::number(*data->id) : QStringLiteral("null"));
}
// A line without an id prints as 0, here and in the batch and serials texts.
QString TransferStockShipModifyQty::toString() const {
    return QStringLiteral("TransferStockShipEvent.modifyQty(item: %1, qty: %2)")
        .arg(item.id.value_or(0))
        .arg(qty.toString());
}
QString TransferStockShipModifyBatch::toString() const {
    return QStringLiteral("TransferStockShipEvent.modifyBatch(item: %1, batch: %2)")
        .arg(item.id.value_or(0))
        .arg(QString::fromStdString(batch.number.value_or("null")));
}
QString TransferStockShipModifySerials::toString() const {
    return QStringLiteral("TransferStockShipEvent.modifySerials(item: %1, serials: %2)")
        .arg(item.id.value_or(0))
        .arg(serials.size());
}
QString TransferStockShipLoadGoodsStock::toString() const {
    return QStringLiteral("TransferStockShipEvent.loadGoodsStock(warehouseId: %1)").arg(warehouseId);
}
QString TransferStockShipShip::toString() const {
    return QStringLiteral("TransferStockShipEvent.ship(ignoreZeroQuantityGoods: %1, continueReceived: %2)")
        .arg(ignoreZeroQuantityGoods ? "true" : "false", continueReceived ? "true" : "false");
}
QString TransferStockShipReceived::toString() const {
    return QStringLiteral("TransferStockShipEvent.received(ignoreZeroQuantityGoods: %1)")
        .arg(ignoreZeroQuantityGoods ? "true" : "false");
}

// The base is initialised before the members, so the lines are copied out of detail before detail_
// takes it over by move. Reading detail.info after that move would find it emptied.
TransferStockShipBloc::TransferStockShipBloc(TransferStockOrderDetailEntity detail)
    : BaseBloc(TransferStockShipState{.items = detail.info.value_or(List<OrderGoodsInfoEntity>{})}),
      detail_(std::move(detail)),
      api_(core_module::DI::tryGet<zq_http_kit::ApiService>()) {
    on<TransferStockShipModifyCarrier>(&TransferStockShipBloc::onModifyCarrier);
    on<TransferStockShipModifyBatch>(&TransferStockShipBloc::onModifyBatch);
    on<TransferStockShipModifySerials>(&TransferStockShipBloc::onModifySerials);
    on<TransferStockShipModifyQty>(&TransferStockShipBloc::onModifyQty);
    on<TransferStockShipLoadGoodsStock>(&TransferStockShipBloc::onLoadGoodsStock);
    on<TransferStockShipShip>(&TransferStockShipBloc::onShip);
    on<TransferStockShipReceived>(&TransferStockShipBloc::onReceived);
    on<TransferStockShipInit>(&TransferStockShipBloc::onInit);
    const auto& form = detail_.form;
    // Queued only after the handlers are registered. A missing form or warehouse id asks for the
    // stock of warehouse 0.
    add(TransferStockShipInit{});
    add(TransferStockShipLoadGoodsStock{form ? form->outWarehouseId.value_or(0) : 0});
    add(TransferStockShipLoadGoodsStock{form ? form->inWarehouseId.value_or(0) : 0});
}

// Closing here, while the members still exist, covers a bloc its owner has not closed; the check
// prevents a second close.
TransferStockShipBloc::~TransferStockShipBloc() {
    if (!isClosed()) close();
}

// Fills the maps the page starts from, according to the order's status. An approved order proposes
// the ordered quantities, one in transit proposes what was shipped, and with another status or no
// form the state stays as constructed, carrier included.
void TransferStockShipBloc::onInit(const TransferStockShipInit&) {
    const auto examine = detail_.form ? detail_.form->examine : std::nullopt;
    auto next = state();
    if (examine == kTransferShipApproved) {
        // Serial-tracked and batch-managed lines get no proposal: their goods must be picked
        // first, and the missing entry shows that nothing was chosen.
        for (const auto& line : next.items)
            if (!transferShipSerialTracked(line) && !transferShipBatchManaged(line))
                next.itemQuantity[line.id] = line.nums;
    } else if (examine == kTransferShipInTransit) {
        // The receipt starts from the shipped columns alone, so entries made earlier must not
        // survive for lines that have none.
        next.itemQuantity.clear();
        next.itemSerials.clear();
        next.itemBatch.clear();
        for (const auto& line : next.items) {
            // For a serial-tracked line the quantity is the number of shipped serials: three
            // serials give 3. Without a serial list the quantity is built from no value instead of
            // from a count of 0.
            if (transferShipSerialTracked(line)) {
                const auto serials = line.outSerial.value_or(List<std::string>{});
                next.itemSerials[line.id] = serials;
                next.itemQuantity[line.id] =
                    line.outSerial ? core_module::QuantityElement::from(static_cast<int64_t>(serials.size()))
                                   : core_module::QuantityElement::from(std::nullopt);
            } else {
                next.itemQuantity[line.id] =
                    line.outWarehouseNums.value_or(core_module::QuantityElement::from(std::nullopt));
            }
            // The shipped batch is carried over so that the receipt names the same one; its due
            // date goes into maturityTime.
            if (line.outBatch) {
                BatchEntity batch;
                batch.number = line.outBatch->batch;
                batch.productionDate = line.outBatch->productionDate;
                batch.maturityTime = line.outBatch->dueDate;
                batch.createByUser = false;
                next.itemBatch[line.id] = std::move(batch);
            }
        }
    } else {
        return;
    }
    next.carrier = detail_.shippingAddress;
    emit(std::move(next));
}

void TransferStockShipBloc::onModifyCarrier(const TransferStockShipModifyCarrier& event) {
    emitWith(&TransferStockShipState::carrier, event.data);
}

void TransferStockShipBloc::onModifyBatch(const TransferStockShipModifyBatch& event) {
    auto next = state();
    next.itemBatch[event.item.id] = event.batch;
    emit(std::move(next));
}

// Serials and quantity change in one state, so the quantity cannot drift from the list: picking
// four serials sets 4, clearing them sets 0.
void TransferStockShipBloc::onModifySerials(const TransferStockShipModifySerials& event) {
    auto next = state();
    next.itemSerials[event.item.id] = event.serials;
    next.itemQuantity[event.item.id] =
        core_module::QuantityElement::from(static_cast<int64_t>(event.serials.size()));
    emit(std::move(next));
}

void TransferStockShipBloc::onModifyQty(const TransferStockShipModifyQty& event) {
    auto next = state();
    next.itemQuantity[event.item.id] = event.qty;
    emit(std::move(next));
}

QCoro::Task<> TransferStockShipBloc::onLoadGoodsStock(const TransferStockShipLoadGoodsStock& event) {
    const auto alive = lifetime();
    // The request is built from the lines as they are now; the answer is stored in the state as it
    // is after the wait.
    auto loading = loadTransferLinesStock(api_, state().items, event.warehouseId, alive);
    auto stock = co_await std::move(loading);
    // A failed load leaves the stock map as it was, and the page goes on without it.
    if (!alive || !stock) co_return;
    // Read again after the wait, because quantities or batches may have been edited meanwhile and
    // an older copy would undo them.
    auto next = state();
    // The answer carries no side of its own, so the warehouse id decides: the form's source
    // warehouse fills the source map, another id the destination map.
    const bool source = detail_.form && detail_.form->outWarehouseId == event.warehouseId;
    (source ? next.sourceGoodsStock : next.destinationGoodsStock) = std::move(*stock);
    emit(std::move(next));
}

// Merges the entries into copies of the lines, leaving the state alone. With 5 entered, shipping
// sets shipped and received to 5; receiving sets only received, so the line's shipped quantity
// stays available for the shortfall comparison.
List<OrderGoodsInfoEntity> TransferStockShipBloc::shippedLines(const TransferStockShipState& state,
                                                               bool shipping) {
    List<OrderGoodsInfoEntity> lines;
    lines.reserve(state.items.size());
    for (const auto& line : state.items) {
        const auto quantity = transferShipEntry(state.itemQuantity, line.id);
        const auto serials = transferShipEntry(state.itemSerials, line.id);
        const auto batch = transferShipEntry(state.itemBatch, line.id);
        OrderGoodsInfoChanges changes;
        if (shipping) changes.outWarehouseNums = quantity;
        changes.receiptNums = quantity;
        changes.serial = serials;
        if (batch) {
            changes.batch = batch->number;
            changes.productionDate = transferShipDateText(batch->productionDate);
            changes.dueDate = transferShipDateText(batch->maturityTime);
        }
        lines.push_back(line.copyWith(changes));
    }
    return lines;
}

// Works on a copy, so detail_ stays as loaded and a failed request can be built afresh. No
// carrier, or one without an id, is sent as an empty carrierId; without a form there is no header
// to change.
TransferStockOrderDetailEntity TransferStockShipBloc::sentDetail(const TransferStockOrderDetailEntity& detail,
                                                                 const TransferStockShipState& state,
                                                                 bool receipt, bool ignoreZeroQuantityGoods) {
    TransferStockOrderDetailChanges changes;
    if (detail.form) {
        const auto& carrier = state.carrier;
        TransferStockOrderDetailFormChanges header;
        header.carrierId = carrier && carrier->id ? std::to_string(*carrier->id) : std::string();
        if (receipt) header.examine = kTransferShipCompleted;
        changes.form = detail.form->copyWith(header);
    }
    changes.info = shippedLines(state, !receipt);
    changes.ignoreZeroQuantityGoods = ignoreZeroQuantityGoods;
    auto sent = detail.copyWith(changes);
    sent.shippingAddress.reset();  // only the carrier's id travels, in the header
    return sent;
}

// Lines that pass still count, so the number matches the position on the page: a plain line, a
// batch-managed one with quantity 0 and a batch-managed one with quantity 4 but no batch give 3. A
// line with no quantity entry passes as well.
std::optional<int> TransferStockShipBloc::firstLineWithoutBatch(const TransferStockShipState& state) {
    int number = 0;
    for (const auto& line : state.items) {
        ++number;
        if (!transferShipBatchManaged(line) || state.itemBatch.contains(line.id)) continue;
        const auto quantity = transferShipEntry(state.itemQuantity, line.id);
        if (quantity && *quantity > 0) return number;
    }
    return std::nullopt;
}

// Raised before a request and lowered when the operation ends; while it is up, new ship and
// receive events are dropped but edits are still accepted.
void TransferStockShipBloc::setLoading(bool loading) {
    emitWith(&TransferStockShipState::isLoading, loading);
}

// The event goes out before the page is popped, and callers do nothing with the bloc afterwards,
// since the pop may end it. Without a navigator the event is still fired.
void TransferStockShipBloc::announceAndClose() {
    const int64_t orderId = detail_.form ? detail_.form->id.value_or(0) : 0;
    core_module::EventHub::fire(TransferStockOrderCreateOrEditEvent{orderId});
    if (const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>()) navigator->pop();
}

QCoro::Task<> TransferStockShipBloc::onShip(const TransferStockShipShip& event) {
    if (state().isLoading) co_return;  // one shipment at a time
    // Reached when the shipment succeeded but the receipt after it failed. Shipping again would
    // send the goods out twice, so the same button now retries the receipt.
    if (shipped_) {
        auto receiving = receive();
        co_await std::move(receiving);
        co_return;
    }
    auto shipping = ship(event);
    co_await std::move(shipping);
}

QCoro::Task<> TransferStockShipBloc::onReceived(const TransferStockShipReceived&) {
    // isLoading is still off while the Warning is open, so a second flag is needed to keep another
    // tap from opening a second one.
    if (state().isLoading || askingShortfall_) co_return;
    const auto alive = lifetime();
    // a receipt short of (or over) what was shipped is sent only once the user saw what differs
    const auto shortfalls = transferReceiptShortfalls(shippedLines(state(), false));
    if (!shortfalls.empty()) {
        askingShortfall_ = true;
        auto asking = confirmShortfall(shortfalls);
        const bool confirmed = co_await std::move(asking);
        if (!alive) co_return;
        askingShortfall_ = false;
        if (!confirmed) co_return;
    }
    auto receiving = receive();
    co_await std::move(receiving);
}

QCoro::Task<bool> TransferStockShipBloc::confirmShortfall(std::vector<TransferLineShortfall> shortfalls) {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    // With no way to ask, the answer counts as no, so a differing receipt is not sent unseen.
    if (!navigator) co_return false;
    const core_module::PavuConfirmDialog dialog{.title = erp_module::ErpTexts::current().warning(),
                                                .content = transferShortfallQuestion(shortfalls)};
    auto showing = navigator->showDialog([dialog] { return dialog.build(); });
    const auto answer = co_await std::move(showing);
    co_return answer && answer->toBool();
}

// The event is taken by value because continueReceived is read after the wait, when the caller's
// reference may no longer hold.
QCoro::Task<> TransferStockShipBloc::ship(TransferStockShipShip event) {
    // Checked before loading starts, so this early return has no flag to lower.
    if (const auto line = firstLineWithoutBatch(state())) {
        core_module::showToast(erp_module::ErpTexts::current().tip_item_without_batch().replace(
            QLatin1String("%s"), QString::number(*line)));
        co_return;
    }
    const auto [alive, api] = apiWhileOpen(lifetime(), api_);
    if (!api) co_return;
    setLoading(true);
    // The body is fixed before the wait; edits made while the request runs do not reach it.
    auto body = sentDetail(detail_, state(), false, event.ignoreZeroQuantityGoods);
    auto request = transfersOrderOutWarehouse(*api, std::move(body));
    const auto result = co_await std::move(request);
    if (!alive) co_return;
    if (result.isLeft()) {
        // Must come before the question: confirming it adds a new ship event, which onShip would
        // drop while isLoading is on.
        setLoading(false);
        const auto& error = result.left();
        if (error.code == kTransferShipZeroQuantityCode) {
            auto asking = askToShipWithoutZeroLines(error.message, event.continueReceived);
            co_await std::move(asking);
        } else {
            core_module::showToast(QString::fromStdString(error.message));
        }
        co_return;
    }
    // Set before the receipt is tried, so that if the receipt fails the next ship event sends only
    // the receipt.
    shipped_ = true;
    const int64_t orderId = detail_.form ? detail_.form->id.value_or(0) : 0;
    if (event.continueReceived) {
        // Announced already here because receive announces only on success; otherwise a failed
        // receipt would hide the shipment from listeners.
        core_module::EventHub::fire(TransferStockOrderCreateOrEditEvent{orderId});
        auto receiving = receive();  // part of this operation: isLoading stays on
        co_await std::move(receiving);
        co_return;
    }
    setLoading(false);
    core_module::showToast(erp_module::ErpTexts::current().operation_successful());
    announceAndClose();
}

QCoro::Task<> TransferStockShipBloc::askToShipWithoutZeroLines(std::string message, bool continueReceived) {
    const auto alive = lifetime();
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) co_return;
    const core_module::PavuConfirmDialog dialog{.title = erp_module::ErpTexts::current().warning(),
                                                .content = QString::fromStdString(message)};
    auto showing = navigator->showDialog([dialog] { return dialog.build(); });
    const auto answer = co_await std::move(showing);
    if (!alive) co_return;
    // A dismissed dialog counts as no. On yes the shipment goes through the event queue again and
    // passes all checks of a first attempt, keeping the wish to receive afterwards.
    if (answer && answer->toBool())
        add(TransferStockShipShip{.ignoreZeroQuantityGoods = true, .continueReceived = continueReceived});
}

// Used for a receipt alone and for the second half of a shipment, where isLoading is already on.
// It does not ask about shortfalls; onReceived does that beforehand.
QCoro::Task<> TransferStockShipBloc::receive() {
    const auto [alive, api] = apiWhileOpen(lifetime(), api_);
    if (!api) co_return;
    setLoading(true);
    auto body = sentDetail(detail_, state(), true, false);
    auto request = transfersOrderReceived(*api, std::move(body));
    const auto result = co_await std::move(request);
    if (!alive) co_return;
    // Lowered before the result is examined, so a failure leaves the page ready for another try
    // with its entries intact.
    setLoading(false);
    if (result.isLeft()) {
        core_module::showToast(QString::fromStdString(result.left().message));
        co_return;
    }
    core_module::showToast(erp_module::ErpTexts::current().operation_successful());
    announceAndClose();
}

}  // namespace erp_module
