/*
 * Declares the events, state and logic class behind redeeming serial-tracked goods, shared by the
 * wide dialog and the narrow page. The views add a RedeemSerialEvent to the bloc, listen to its
 * stream of RedeemSerialState and draw what arrives. RedeemSerialPager derives the filtered rows,
 * the page and the total from a state, so those are not stored in it. RedeemSerialActions holds
 * the callbacks for confirming, booking and closing, handed in when the bloc is built.
 */
#pragma once

#include "data_module/src/entity/goods_entity.h"
#include "data_module/src/entity/member_entity.h"
#include "data_module/src/entity/serial_entity.h"
#include "pos_module/src/screen/redemption/redeem_member_bloc.h"
#include "zq_json_kit/src/state_fields.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace pos_module {

struct RedeemSerialInitEvent {
    data_module::GoodsEntity item;
    std::optional<data_module::MemberEntity> customer;
    std::vector<std::string> serials;
};
struct RedeemSerialAddEvent {
    std::string serial;
};
struct RedeemSerialRemoveEvent {
    std::string serial;
};
struct RedeemSerialCheckAllEvent {};
struct RedeemSerialClearAllCheckEvent {};
// Carries the whole list the select route answered with rather than a single number, and that list
// may be empty.
struct RedeemSerialModifyEvent {
    std::vector<std::string> serials;
};
struct RedeemSerialUpdateCustomerEvent {
    std::optional<data_module::MemberEntity> customer;
};
// Also the third template argument of RedeemMemberBloc, which gives the base class the event type
// for loading points.
struct RedeemSerialLoadCustomerPointEvent {
    int64_t memberId = 0;
};
struct RedeemSerialLoadSerialGoodsEvent {};
struct RedeemSerialRedeemEvent {};
struct RedeemSerialSetSearchTextEvent {
    QString text;
};
// Counts from 0, while the paginator reports pages from 1: its page 3 arrives here as 2.
struct RedeemSerialSetPageEvent {
    int page = 0;
};
using RedeemSerialEvent =
    std::variant<RedeemSerialInitEvent, RedeemSerialAddEvent, RedeemSerialRemoveEvent,
                 RedeemSerialUpdateCustomerEvent, RedeemSerialCheckAllEvent, RedeemSerialModifyEvent,
                 RedeemSerialClearAllCheckEvent, RedeemSerialLoadCustomerPointEvent,
                 RedeemSerialLoadSerialGoodsEvent, RedeemSerialRedeemEvent, RedeemSerialSetSearchTextEvent,
                 RedeemSerialSetPageEvent>;
QString redeemSerialEventText(const RedeemSerialEvent& event);

// The views keep a copy of the last state and compare chosen fields with the new one to decide
// what to rebuild. A new field that the table or the confirmed list shows has to join those
// comparisons, or its changes stay off the screen.
struct RedeemSerialState {
    PAVU_STATE(RedeemSerialState);
    PAVU_FIELD(data_module::GoodsEntity, item);
    PAVU_FIELD(std::optional<data_module::MemberEntity>, customer);
    PAVU_FIELD(int64_t, availablePoints) = 0;
    // The chosen numbers. The table ticks a row when its `number` equals one of these strings
    // exactly.
    PAVU_FIELD(std::vector<std::string>, serials);
    PAVU_FIELD(std::vector<data_module::SerialGoodsEntity>, serialGoods);
    PAVU_FIELD(QString, searchText);
    PAVU_FIELD(int, page) = 0;

    QString toString() const;
};

// What the serial table shows of a state, computed on every render.
struct RedeemSerialPager {
    // Also feeds the paginator's page size and the running row number, so all three have to use
    // this one constant.
    static constexpr int kPageSize = 6;
    static std::vector<data_module::SerialGoodsEntity> filteredSerialGoods(const RedeemSerialState& state);
    // The page shown (`page` held inside the pages there are) and its rows.
    static int shownPage(const RedeemSerialState& state, size_t filteredCount);
    static std::vector<data_module::SerialGoodsEntity> pageSerialGoods(const RedeemSerialState& state);
    static int64_t totalRedeemPoints(const RedeemSerialState& state);
};

// The SKU of the goods a serial number belongs to.
const data_module::GoodsSkuData* redeemSerialSkuOf(const data_module::GoodsEntity& goods, int64_t skuId);

// The callbacks take their arguments by value, so a coroutine behind them still owns its data
// after it suspends.
struct RedeemSerialActions {
    std::function<QCoro::Task<bool>(data_module::GoodsEntity fresh,
                                    std::vector<data_module::GoodsSkuData> changed)>
        confirmChange;
    std::function<QCoro::Task<bool>(data_module::MemberEntity customer, data_module::GoodsEntity goods,
                                    std::vector<data_module::SerialGoodsEntity> serialGoods,
                                    std::vector<std::string> serials)>
        book;
    std::function<void()> close;
};
RedeemSerialActions defaultRedeemSerialActions();

// The redemption of serial-tracked goods: the store's numbers of the goods, the chosen ones, the
// member and their points, and the booking after the number, zero-price and price checks.
class RedeemSerialBloc
    : public RedeemMemberBloc<RedeemSerialEvent, RedeemSerialState, RedeemSerialLoadCustomerPointEvent> {
public:
    explicit RedeemSerialBloc(RedeemSerialActions actions = defaultRedeemSerialActions());
    ~RedeemSerialBloc() override;

private:
    void onInit(const RedeemSerialInitEvent& event);
    void onAddSerial(const RedeemSerialAddEvent& event);
    void onRemoveSerial(const RedeemSerialRemoveEvent& event);
    void onUpdateCustomer(const RedeemSerialUpdateCustomerEvent& event);
    void onCheckAll(const RedeemSerialCheckAllEvent& event);
    void onModify(const RedeemSerialModifyEvent& event);
    void onClearAllCheck(const RedeemSerialClearAllCheckEvent& event);
    // Like onRedeem this returns a task, so it can wait for a result without blocking the UI
    // thread.
    QCoro::Task<> onLoadSerialGoods(const RedeemSerialLoadSerialGoodsEvent& event);
    QCoro::Task<> onRedeem(const RedeemSerialRedeemEvent& event);
    void onSetSearchText(const RedeemSerialSetSearchTextEvent& event);
    void onSetPage(const RedeemSerialSetPageEvent& event);

    RedeemSerialActions actions_;
};

}  // namespace pos_module
