#pragma once

// The order of one points redemption: a POS sale of one goods paid for with the member's points.
// Built by the redemption dialogs, submitted once, then dropped; the order only ever goes to the
// server at once, it is never stored for the upload.

#include "core_base/src/base/either.h"
#include "core_base/src/value_object/quantity_element.h"
#include "data_module/src/domain/exception/domain_exception.h"
#include "data_module/src/domain/repository/order_number.h"
#include "data_module/src/domain/value_object/sku_item.h"
#include "data_module/src/entity/member_entity.h"
#include "data_module/src/entity/redeem_config_entity.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QDateTime;

namespace data_module {
class SettlementAggregate;
struct GoodsEntity;
struct GoodsSkuData;
struct OrdersVo;
struct SerialGoodsEntity;
}  // namespace data_module

namespace pos_module {

struct RedeemAggregateOptions {
    // The local time now: the order's moment without a server time, the sub-number's date and the
    // day of the order sequence. The system clock when empty.
    std::function<QDateTime()> clock;
    std::string deviceNo;  // the device's identifier in the order number and its sequence
};

class RedeemAggregate {
public:
    using Options = RedeemAggregateOptions;
    using Made = core_module::Either<data_module::GoodsException, RedeemAggregate>;

    // Stamps every line as a redemption line carrying the amount and points totals up to and
    // including itself (not its own share); the aggregate's totals are those of the last line.
    RedeemAggregate(std::optional<data_module::RedeemConfigEntity> config, data_module::MemberEntity customer,
                    std::vector<data_module::SkuItem> lines, Options options = {});
    RedeemAggregate(RedeemAggregate&&) noexcept;
    RedeemAggregate& operator=(RedeemAggregate&&) noexcept;
    ~RedeemAggregate();

    // Goods without serial numbers: one line of the SKU at the quantity.
    static Made fromSku(data_module::MemberEntity customer, const data_module::GoodsEntity& goods,
                        core_module::QuantityElement quantity, const data_module::GoodsSkuData& sku,
                        Options options = {});
    // Serial goods: one line per SKU of the chosen numbers, in the order the SKUs are first met. A
    // number chosen twice counts once; one without a record or without a SKU of the goods is left out.
    static Made fromSerials(data_module::MemberEntity customer, const data_module::GoodsEntity& goods,
                            const std::vector<data_module::SerialGoodsEntity>& serials,
                            const std::vector<std::string>& chosen, Options options = {});

    // Sends a made redemption (submit()); goods data that made none is toasted as a failed
    // redemption and nothing is sent.
    static QCoro::Task<bool> submitMade(Made made);
    // Sends the order under the loading overlay; true once the server holds it. Every failure is
    // toasted here and answers false; an unexpected error closes the overlay and passes on.
    QCoro::Task<bool> submit();
    // The order body at the server's time (the local clock's without one). Takes an order number
    // and a sub-number (the counter advances). Throws a PricingFailure when a line's tax selection
    // is not usable.
    QCoro::Task<data_module::OrdersVo> buildOrder(std::optional<std::string> serverTime);

    const data_module::MemberEntity& customer() const { return customer_; }
    const std::vector<data_module::SkuItem>& skuList() const { return skuList_; }
    const data_module::SettlementAggregate& settlement() const { return *settlement_; }
    const std::string& pointDeductAmount() const { return pointDeductAmount_; }
    int64_t pointDeductPoints() const { return pointDeductPoints_; }
    std::optional<int64_t> pointDeductRuleId() const { return pointDeductRuleId_; }

private:
    QDateTime now() const;
    QCoro::Task<bool> afterSave(data_module::OrdersVo order);
    QCoro::Task<bool> savedAfterAll(std::string subNumber);

    data_module::MemberEntity customer_;
    std::vector<data_module::SkuItem> skuList_;
    std::unique_ptr<data_module::SettlementAggregate> settlement_;
    std::string pointDeductAmount_ = "0";
    data_module::DrawnOrderNumber drawnNumber_;  // the order's number, for the counter's advance
    int64_t pointDeductPoints_ = 0;
    std::optional<int64_t> pointDeductRuleId_;
    Options options_;
};

}  // namespace pos_module
