#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "core_base/src/bloc/data_loading_status.h"
#include "core_base/src/value_object/quantity_element.h"
#include "data_module/src/domain/value_object/local_date_time.h"
#include "data_module/src/entity/order_detail_form_entity.h"
#include "pos_module/src/screen/refund/mto/mto_refund_preparation.h"
#include "pos_module/src/screen/refund/refund_cubit.h"
#include "pos_module/src/screen/refund/refund_serial.h"
#include "pos_module/src/screen/refund/refund_state.h"
#include "zq_json_kit/src/state_fields.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace core_module {
class PageRouteInfo;
}

namespace pos_module {

class OrderRepository;

// Bundle item id to the serial numbers chosen to come back with it.
using RefundSubSerialMap = std::map<int64_t, std::vector<std::string>>;

// The refund being edited on the narrow refund page: only the ticked lines, their refund
// quantities and the totals of what goes back.
struct PosRefundEditState {
    PAVU_STATE(PosRefundEditState);
    PAVU_FIELD(data_module::LocalDateTime, time);                            // the refund date
    PAVU_FIELD(std::optional<data_module::OrderDetailEntity>, orderDetail);  // the lines being refunded only
    PAVU_FIELD(std::optional<data_module::OrderDetailEntity>,
               oldOrderDetail);  // the order as loaded, every line
    PAVU_FIELD(core_module::DataLoadingStatus, pageStatus) = core_module::DataLoadingStatus::loading;
    PAVU_FIELD(std::optional<int64_t>, refundType);  // 1 return and refund, 2 refund only; none counts as 1
    PAVU_FIELD(std::string, totalRefundQty) = "0";
    PAVU_FIELD(std::string, couponRefundAmount) = "0";
    PAVU_FIELD(std::string, totalRefundAmount) = "0";
    PAVU_FIELD(RefundSubSerialMap, subSerialMap);

    // "PosRefundEditState(time: 2024-03-05T09:00:00, pageStatus: ...)"
    QString toString() const;
};

struct PosRefundEditSubmit {};
struct PosRefundRemoveGoodsEvent {
    int index = 0;  // the line's position in the list
};
struct PosRefundChangeQuantityEvent {
    int index = 0;
    core_module::QuantityElement quantity;
};
// The serial selector's answer for one line: the whole list, ticked and unticked.
struct PosRefundSelectSerialEvent {
    std::vector<RefundSerial> serials;
    int64_t lineId = 0;
};
struct PosRefundChangeRefundTypeEvent {
    int64_t refundType = 1;
};
struct PosRefundChangeOrderDateEvent {
    data_module::LocalDateTime time;
};
struct PosRefundRemoveSubSerialEvent {
    int64_t itemId = 0;
    std::string serial;
};
struct PosRefundModifySubSerialEvent {
    int64_t itemId = 0;
    std::vector<std::string> serials;
};

using PosRefundEditEvent =
    std::variant<PosRefundEditSubmit, PosRefundRemoveGoodsEvent, PosRefundChangeQuantityEvent,
                 PosRefundSelectSerialEvent, PosRefundChangeRefundTypeEvent, PosRefundChangeOrderDateEvent,
                 PosRefundRemoveSubSerialEvent, PosRefundModifySubSerialEvent>;

// What the bloc reaches outside itself; each empty entry takes the application's own.
struct PosRefundEditBlocParams {
    std::shared_ptr<OrderRepository> repository;            // default: DI's, else one over DI's ApiService
    std::function<data_module::LocalDateTime()> serverNow;  // default: POSRemoteConfigManager's
    std::function<QCoro::Task<bool>(std::string companyId)> isFutureDateAllowed;  // default: the sync worker
    MtoRefundPreparationCoordinator::ShowDialog showPreparationDialog;            // default: the dialog
    std::function<void(core_module::PageRouteInfo)> push;  // default: the navigator, not awaited
    std::optional<std::string> companyId;                  // default: the signed-in user's
};

// The state holder of the narrow refund edit page: loads the order keeping the ticked lines at
// their sold quantity with every sold serial number ticked, takes the page's changes, and on
// submit checks the refund, runs the made-to-order step on copies of the lines and opens the
// refund payment with every line of the order (those not edited at 0). The state's order is never
// changed by a submit.
class PosRefundEditBloc : public core_module::BaseBloc<PosRefundEditEvent, PosRefundEditState> {
public:
    // `serverTime`: a date-time text; absent or unreadable, the device's clock.
    explicit PosRefundEditBloc(std::optional<QString> serverTime, PosRefundEditBlocParams params = {});
    ~PosRefundEditBloc() override;

    // The order and its ticked lines (line ids as text, in order); started once by the page.
    QCoro::Task<> loadOrder(QString orderId, std::optional<QStringList> goodsQtyMap);

    // The serial choices of each line; none for a line without sold serial numbers.
    const RefundSerialMap& lineSerials() const { return lineSerials_; }
    bool hasPreparationDraft() const { return preparationDraft_.has_value(); }

    // Exact sums over the lines with a refund quantity above 0.
    static RefundTotals refundTotals(const data_module::OrderDetailEntity* order);
    // A promotion line going back in part of a unit.
    static bool isFractionalPromotionLine(const data_module::OrderDetailInfoList& line);
    static bool isBundledSaleLine(const data_module::OrderDetailInfoList& line);
    // The sold serial numbers of a line, all ticked, with the line's specification.
    static std::optional<std::vector<RefundSerial>> soldSerials(const data_module::OrderDetailInfoList& line);
    // The order as loaded carrying the refund: each edited line in its place, every other line at 0.
    static data_module::OrderDetailEntity withEveryLine(
        data_module::OrderDetailEntity refund, const std::optional<data_module::OrderDetailEntity>& loaded);

private:
    QCoro::Task<> onSubmit(const PosRefundEditSubmit& event);
    void onRemove(const PosRefundRemoveGoodsEvent& event);
    void onChangeQuantity(const PosRefundChangeQuantityEvent& event);
    void onSelectSerial(const PosRefundSelectSerialEvent& event);
    void onChangeRefundType(const PosRefundChangeRefundTypeEvent& event);
    void onChangeOrderDate(const PosRefundChangeOrderDateEvent& event);
    void onRemoveSubSerial(const PosRefundRemoveSubSerialEvent& event);
    void onModifySubSerial(const PosRefundModifySubSerialEvent& event);

    // The state with these lines and their totals.
    void emitLines(std::optional<std::vector<data_module::OrderDetailInfoList>> lines);
    // The first refusal of the submit's checks; none when the refund may go on.
    QCoro::Task<std::optional<QString>> checkSubmit(data_module::OrderDetailEntity copy,
                                                    data_module::LocalDateTime time,
                                                    RefundSubSerialMap subSerials);
    // The copy with the serial choices and the bundle items' numbers written in.
    data_module::OrderDetailEntity withChosenSerials(data_module::OrderDetailEntity copy,
                                                     const RefundSerialMap& lineSerials,
                                                     const RefundSubSerialMap& subSerials) const;

    PosRefundEditBlocParams params_;
    RefundSerialMap lineSerials_;
    std::optional<MtoRefundPreparationDraft> preparationDraft_;
    uint64_t loads_ = 0;
};

}  // namespace pos_module
