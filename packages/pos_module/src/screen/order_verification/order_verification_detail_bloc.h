#pragma once

#include "core_base/src/bloc/base_bloc.h"
#include "core_module/src/ui/table/pluto_column.h"
#include "data_module/src/entity/order_channel_entity.h"
#include "zq_json_kit/src/state_fields.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace pos_module {

// Status codes of a channel order.
inline constexpr int64_t kChannelOrderPending = 1;
inline constexpr int64_t kChannelOrderCompleted = 3;

// One entry of an information block of the detail.
struct OrderVerificationGridData {
    QString label;
    QString value;
    bool operator==(const OrderVerificationGridData&) const = default;
};

// The serial numbers entered, by line id.
using OrderVerificationSerials = std::map<int64_t, std::vector<std::string>>;

// The table's columns (by identity) and rows (entry by entry), as both channel order states hash them.
std::size_t orderVerificationGridHash(const std::optional<core_module::PlutoColumnList>& columnList,
                                      const std::optional<QList<QVariantMap>>& rowsMaps);

// The table's columns compare by identity, the loaded order by its content.
struct OrderVerificationDetailState {
    PAVU_STATE(OrderVerificationDetailState);
    PAVU_FIELD(bool, isLoading) = true;
    PAVU_FIELD(std::optional<data_module::OrderChannelDetailEntity>, data);
    PAVU_FIELD(std::vector<OrderVerificationGridData>, basicInformation);
    PAVU_FIELD(std::vector<OrderVerificationGridData>, customerDetail);
    PAVU_FIELD(QString, verificationCode);
    PAVU_FIELD(QString, note);
    PAVU_FIELD(OrderVerificationSerials, serials);
    PAVU_FIELD(std::optional<core_module::PlutoColumnList>, columnList);
    PAVU_FIELD(std::optional<QList<QVariantMap>>, rowsMaps);

    std::size_t hash() const;
    QString toString() const;
};

struct OrderVerificationDetailLoadDataEvent {};
struct OrderVerificationDetailVerificationCodeChangedEvent {
    QString text;
};
struct OrderVerificationDetailNoteChangedEvent {
    QString text;
};
struct OrderVerificationDetailModifySerialEvent {
    int64_t lineId = 0;
    std::vector<std::string> serials;
};
struct OrderVerificationDetailSubmitEvent {};
struct OrderVerificationDetailPrintEvent {};
struct OrderVerificationDetailShareEvent {};

using OrderVerificationDetailEvent =
    std::variant<OrderVerificationDetailVerificationCodeChangedEvent, OrderVerificationDetailNoteChangedEvent,
                 OrderVerificationDetailSubmitEvent, OrderVerificationDetailShareEvent,
                 OrderVerificationDetailPrintEvent, OrderVerificationDetailLoadDataEvent,
                 OrderVerificationDetailModifySerialEvent>;

// Fired on EventHub once an order is verified; the list reloads on it.
struct OrderVerificationCompleteEvent {
    int64_t saleOrderId = 0;
};

// What the serial entry of a line asks: the numbers entered so far, the caption and the most that
// may be entered. Answers nothing when closed without confirming.
struct OrderVerificationSerialQuery {
    std::vector<std::string> current;
    QString caption;
    int64_t maximum = 0;
};

// The ways out of the detail; each left empty takes the application's own.
struct OrderVerificationDetailActions {
    std::function<QCoro::Task<std::optional<std::vector<std::string>>>(OrderVerificationSerialQuery)>
        inputSerials;
    std::function<void()> close;
};

// One channel order: loads it, takes the code, notes and serial numbers, and verifies it.
class OrderVerificationDetailBloc
    : public core_module::BaseBloc<OrderVerificationDetailEvent, OrderVerificationDetailState> {
public:
    OrderVerificationDetailBloc(int64_t id, bool canEditor, OrderVerificationDetailActions actions = {});
    ~OrderVerificationDetailBloc() override;

    int64_t id() const { return id_; }
    bool canEditor() const { return canEditor_; }

    // The line at a grid row of the loaded order, null outside it.
    const data_module::OrderChannelDetailProductDetails* lineAt(int rowIdx) const;
    // Whether the row opens the line's verified serial list: a completed order's serial line.
    bool opensSerialList(int rowIdx) const;
    // The "Enter" button of a grid row.
    QCoro::Task<> enterSerials(int rowIdx);

private:
    void onVerificationCodeChanged(const OrderVerificationDetailVerificationCodeChangedEvent& event);
    void onNoteChanged(const OrderVerificationDetailNoteChangedEvent& event);
    QCoro::Task<> onSubmit(const OrderVerificationDetailSubmitEvent& event);
    QCoro::Task<> onShare(const OrderVerificationDetailShareEvent& event);
    QCoro::Task<> onPrint(const OrderVerificationDetailPrintEvent& event);
    QCoro::Task<> onLoadData(const OrderVerificationDetailLoadDataEvent& event);
    void onModifySerial(const OrderVerificationDetailModifySerialEvent& event);

    core_module::PlutoColumnList buildColumns();

    int64_t id_;
    bool canEditor_;
    OrderVerificationDetailActions actions_;
};

// The two information blocks of a loaded order (or of none).
std::vector<OrderVerificationGridData> orderVerificationBasicInformation(
    const data_module::OrderChannelDetailEntity* order);
std::vector<OrderVerificationGridData> orderVerificationCustomerDetail(
    const data_module::OrderChannelDetailEntity* order);
// Whether the line is tracked by serial number.
bool isSerialChannelLine(const data_module::OrderChannelDetailProductDetails& line);
// What is left to verify of the line: none unless the server's counts can be meant (ordered at
// least 0, verified from 0 to what was ordered), so no count past the order is ever sent.
std::optional<int64_t> verificationRemainder(const data_module::OrderChannelDetailProductDetails& line);

}  // namespace pos_module
