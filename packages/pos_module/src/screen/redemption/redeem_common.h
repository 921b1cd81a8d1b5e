#pragma once

// What both redeem dialogs share: the overlay of a running redemption, the goods' name in the
// messages, the member's points, the goods re-read and the zero-price switch.

#include "data_module/src/domain/value_object/sku_item.h"
#include "data_module/src/entity/goods_entity.h"
#include "data_module/src/entity/member_entity.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QLabel;

namespace pos_module {

// The loading overlay of one redemption: down again however the redemption ends.
class RedeemLoadingOverlay {
public:
    RedeemLoadingOverlay() = default;
    RedeemLoadingOverlay(const RedeemLoadingOverlay&) = delete;
    RedeemLoadingOverlay& operator=(const RedeemLoadingOverlay&) = delete;
    ~RedeemLoadingOverlay() { dismiss(); }
    void show();
    void dismiss();

private:
    bool shown_ = false;
};

// "Total Points: <points> Pts" in the theme colour, on a rich-text label.
void showRedeemTotalPoints(QLabel* label, int64_t points);

// The goods' name, "--" without one.
QString redeemGoodsName(const data_module::GoodsEntity& goods);

// How the redemption states word their goods and member in a log line: by name.
struct RedeemStateNames {
    QString operator()(const data_module::GoodsEntity& goods) const { return redeemGoodsName(goods); }
    QString operator()(const data_module::MemberEntity& member) const {
        return QString::fromStdString(member.name);
    }
};

// The member's available points (0 without an account); a failure is toasted and gives 0.
QCoro::Task<int64_t> loadRedeemAvailablePoints(int64_t memberId);
// A redeem state with the chosen customer; one without an account has no points. The id whose
// points are to be read, none without an account.
template <class State>
std::optional<int64_t> chooseRedeemCustomer(State& state, std::optional<data_module::MemberEntity> customer) {
    const bool known = customer && customer->id && *customer->id != 0;
    state.customer = std::move(customer);
    if (!known) state.availablePoints = 0;
    return known ? state.customer->id : std::nullopt;
}
// The member's points into a redeem state; false, and the state as it was, when they are for a member
// no longer chosen.
template <class State>
bool takeRedeemPoints(State& state, int64_t memberId, int64_t points) {
    if (memberId != 0 && (!state.customer || state.customer->id != memberId)) return false;
    state.availablePoints = points;
    return true;
}
// The goods as the server has it now (page 1 of size 1 by its SPU id); none when it is gone. A
// failure is toasted and answers an empty optional in `failed`.
struct RedeemFreshGoods {
    bool failed = false;
    std::optional<data_module::GoodsEntity> goods;
};
QCoro::Task<RedeemFreshGoods> rereadRedeemGoods(data_module::GoodsEntity goods);
// Whether the company allows selling at price 0.
QCoro::Task<bool> redeemZeroPriceAllowed();
// Asks the cashier to go on with the changed lines of the goods as the server has it now; true only
// on a confirm.
QCoro::Task<bool> confirmRedeemPriceChange(data_module::GoodsEntity fresh,
                                           std::vector<data_module::SkuItem> lines);
// The redeem dialog goes.
void closeRedeemDialog();
// A booked redemption: the records are read again, the overlay goes, the cashier is told and the
// dialog closes.
void finishRedemption(RedeemLoadingOverlay& overlay, const data_module::GoodsEntity& goods,
                      const std::function<void()>& close);

}  // namespace pos_module
