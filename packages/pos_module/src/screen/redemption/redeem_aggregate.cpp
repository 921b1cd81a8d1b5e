/*
 * Turns chosen goods into an order paid with a customer's points and submits it. The factories
 * make the lines, by quantity or by serial number, and the constructor stamps them with running
 * totals and creates the settlement. submit() then works in a fixed order: server time, order,
 * shift, customer, save, and the local follow-up. buildOrder() leaves the drawn number in a member
 * that afterSave() needs to advance the local sequence. When a save ends without a network answer,
 * the order is looked up by its sub number before it counts as failed.
 */
#include "pos_module/src/screen/redemption/redeem_aggregate.h"

#include "core_base/src/base/app_log.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/calculator_core.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "data_module/src/api/upload_api.h"
#include "data_module/src/domain/aggregate/settlement_aggregate.h"
#include "data_module/src/domain/exception/pricing_failure.h"
#include "data_module/src/domain/policy/finance_utils.h"
#include "data_module/src/domain/policy/goods_item_either.h"
#include "data_module/src/domain/policy/order_line_builder.h"
#include "data_module/src/domain/policy/tax_line_snapshot_mapper.h"
#include "data_module/src/domain/repository/order_number.h"
#include "data_module/src/domain/value_object/local_date_time.h"
#include "data_module/src/entity/goods_entity.h"
#include "data_module/src/entity/order_entity.h"
#include "data_module/src/entity/page_entity.h"
#include "data_module/src/entity/payment_result_entity.h"
#include "data_module/src/entity/pos_desk_tab.h"
#include "data_module/src/entity/serial_entity.h"
#include "data_module/src/helper/pricing_arithmetic.h"
#include "data_module/src/repository/payment_method_repository.h"
#include "data_module/src/vo/orders_vo.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/api/checkout_api.h"
#include "pos_module/src/api/pos_api.h"
#include "pos_module/src/api/vo/order_list_vo.h"
#include "pos_module/src/helper/pos_storage_provider.h"
#include "pos_module/src/helper/utils/local_date_time_qt.h"
#include "pos_module/src/repository/order_repository.h"
#include "pos_module/src/repository/pos_session.h"
#include "pos_module/src/repository/pos_session_ids.h"
#include "pos_module/src/screen/settlement/checkout_service.h"
#include "service_module/src/pos/open_store_payment.h"
#include "service_module/src/user/user_open_service.h"
#include "zq_http_kit/src/api_service.h"

#include <nlohmann/json.hpp>

#include <QDateTime>

#include <algorithm>
#include <stdexcept>
#include <unordered_set>
#include <utility>

namespace pos_module {

namespace {

using core_module::DI;
using data_module::OrdersVo;
using data_module::PosInfoVo;
using data_module::SkuItem;
using data_module::SkuVoItem;

// Goes onto the lines and the form and also filters the lookup in savedAfterAll(), so a stored
// order is found only while these agree.
constexpr int64_t kRedeemOrderType = 2;

// Closes the overlay however the submit ends, an exception included.
struct RedeemOverlay {
    RedeemOverlay() { core_module::ToastUtils::showLoading(); }
    ~RedeemOverlay() { core_module::ToastUtils::dismissLoading(); }
    // A copy would have a destructor of its own and dismiss the overlay a second time.
    RedeemOverlay(const RedeemOverlay&) = delete;
    RedeemOverlay& operator=(const RedeemOverlay&) = delete;
};

void redeemToast(const std::string& message) {
    core_module::ToastUtils::showMsg(QString::fromStdString(message));
}

// Keeps the first of equal serials and the given order: B, A, B becomes B, A. The set only answers
// whether a serial is new; the vector holds the order.
std::vector<std::string> redeemUniqueSerials(const std::vector<std::string>& serials) {
    std::vector<std::string> kept;
    std::unordered_set<std::string> seen;
    for (const auto& serial : serials)
        if (seen.insert(serial).second) kept.push_back(serial);
    return kept;
}

// The server's time as the order's moment; a text that is there but no time is an error.
std::optional<QDateTime> redeemServerMoment(const std::optional<std::string>& serverTime) {
    // A missing or empty time is no error: buildOrder() then falls back on its own clock.
    if (!serverTime || serverTime->empty()) return std::nullopt;
    core_module::app_log::info(QString::fromStdString("下单时服务器时间：" + *serverTime));
    const auto parsed = data_module::parseIsoDateTime(*serverTime);
    if (!parsed) throw std::runtime_error("unreadable server time: " + *serverTime);
    return toQDateTime(*parsed);
}

// Joins two views of one line: the tax and final amounts come from the priced result, the
// quantity, serials and points from the goods line. Both arguments must describe the same line,
// which buildOrder() ensures by using one index.
PosInfoVo redeemOrderLine(const SkuItem& line, const SkuVoItem& priced) {
    PosInfoVo order = data_module::posInfoVoFromSkuItem(line);
    order.originPriceIncludingTax = priced.originPriceIncludingTax.text();
    order.priceIncludingTax = priced.priceIncludingTax.text();
    order.finalPriceTaxIncluded = priced.totalAmount.text();
    order.finalPriceIncludingTax = priced.finalPriceIncludingTax.text();
    order.nums = line.quantity;
    // This total is original price times quantity, 2.5 times 3 being 7.5; the priced total goes
    // into finalPriceTaxIncluded instead.
    order.total = data_module::pricing::multiplyAt(line.originPrice, line.quantity.toJson(), 18);
    order.discountAmount = "0";
    order.goodTaxRate = line.saleTaxRate;
    order.taxTypeId = line.saleTaxType ? std::optional<int64_t>(line.saleTaxType->id) : std::nullopt;
    order.taxType = line.saleTaxType;
    order.serial = redeemUniqueSerials(line.serials);
    order.goodTaxAmount = priced.taxAmount.text();
    order.originGoodTaxAmount = priced.taxAmount.text();
    order.taxableAmount = priced.taxableAmount.text();
    order.orderType = line.orderType;
    order.pointRedeemEnabled = line.pointRedeemEnabled;
    order.pointDeductPoints = line.pointDeductPoints;
    order.pointDeductAmount = line.pointDeductAmount;
    order.pointDeductRuleId = line.pointDeductRuleId;
    // Comes last, when the order line is already filled. A failed mapping leaves by exception, so
    // such a line is not returned.
    data_module::orThrow(data_module::TaxLineSnapshotMapper::applyToSkuLine(priced, line, order));
    return order;
}

// The money side of a redemption is 0: the first method carries it, none without methods.
QCoro::Task<std::vector<data_module::SettlementVo>> redeemSettlementList(int64_t storeId) {
    // A local of the coroutine, so the repository stays alive while its reading is awaited.
    data_module::PaymentMethodRepository payments;
    auto reading = payments.getLocalStorePayments(storeId);
    const auto methods = co_await std::move(reading);
    std::vector<data_module::SettlementVo> lines;
    if (!methods.empty()) lines.push_back(checkoutSettlementLine(methods.front(), "0"));
    co_return lines;
}

}  // namespace

// Points are worked out for each line's own amount and then summed, not taken from the grand
// total; where pointsFor() rounds, the two ways can differ.
RedeemAggregate::RedeemAggregate(std::optional<data_module::RedeemConfigEntity> config,
                                 data_module::MemberEntity customer, std::vector<SkuItem> lines,
                                 Options options)
    : customer_(std::move(customer)), options_(std::move(options)) {
    pointDeductRuleId_ = config ? std::optional<int64_t>(config->ruleId) : std::nullopt;
    core_module::CalculatorCore total("0", 0);
    skuList_.reserve(lines.size());
    for (const auto& line : lines) {
        const std::string amount =
            core_module::CalculatorCore(line.originPrice, 0).multiply(line.quantity.toJson()).exactText();
        total.add(amount);
        pointDeductPoints_ += data_module::RedeemConfigEntity::pointsFor(amount, config);
        // each line carries the totals so far, itself included, as the server reads them
        data_module::SkuItemOverrides stamp;
        // Lines of 10 times 2 and 5 times 1 are stamped with the amounts 20 and 25, so the last
        // line carries the same totals as the order. Changing the order of the lines changes their
        // stamps.
        stamp.pointRedeemEnabled = 1;
        stamp.pointDeductRuleId = pointDeductRuleId_;
        stamp.pointDeductAmount = total.exactText();
        stamp.pointDeductPoints = pointDeductPoints_;
        stamp.orderType = kRedeemOrderType;
        skuList_.push_back(line.copyWith(stamp));
    }
    pointDeductAmount_ = total.exactText();
    // Has to follow the loop, because the settlement is created from the stamped lines.
    settlement_ = std::make_unique<data_module::SettlementAggregate>(skuList_);
}

// Moving and destroying the aggregate can delete the settlement behind its unique_ptr, which needs
// the complete type; it is included here. The same pointer makes the aggregate movable but not
// copyable.
RedeemAggregate::RedeemAggregate(RedeemAggregate&&) noexcept = default;
RedeemAggregate& RedeemAggregate::operator=(RedeemAggregate&&) noexcept = default;
RedeemAggregate::~RedeemAggregate() = default;

RedeemAggregate::Made RedeemAggregate::fromSku(data_module::MemberEntity customer,
                                               const data_module::GoodsEntity& goods,
                                               core_module::QuantityElement quantity,
                                               const data_module::GoodsSkuData& sku, Options options) {
    // Goods that can't become a line come back as the Left, with no aggregate made; submitMade()
    // turns that into a message.
    auto line = data_module::GoodsItemEither::fromSkuData(goods, sku);
    if (line.isLeft()) return core_module::Left{line.left()};
    data_module::SkuItemOverrides counted;
    counted.quantity = quantity;
    std::vector<SkuItem> lines{line.right().copyWith(counted)};
    return core_module::Right{RedeemAggregate(goods.spuData->redeemConfig, std::move(customer),
                                              std::move(lines), std::move(options))};
}

// Makes one line per sku out of the chosen numbers. If S1 and S3 belong to one sku and S2 to
// another, the result is a line of quantity 2 and one of quantity 1. The lines follow the order in
// which each sku was first met.
RedeemAggregate::Made RedeemAggregate::fromSerials(data_module::MemberEntity customer,
                                                   const data_module::GoodsEntity& goods,
                                                   const std::vector<data_module::SerialGoodsEntity>& serials,
                                                   const std::vector<std::string>& chosen, Options options) {
    struct SkuSerials {
        // Points into goods.skuData and doubles as the sku's identity when groups are searched. It
        // is valid only as long as goods is, so the groups stay inside this function.
        const data_module::GoodsSkuData* sku;
        std::vector<std::string> numbers;
    };
    std::vector<SkuSerials> groups;
    // Repeated numbers are dropped before grouping, so a serial chosen twice counts as one unit.
    for (const auto& number : redeemUniqueSerials(chosen)) {
        const auto record = std::find_if(serials.begin(), serials.end(),
                                         [&](const auto& serial) { return serial.number == number; });
        // A number without a record is skipped without an error, as is one whose sku is not among
        // the goods, so the quantities can add up to less than the numbers chosen.
        if (record == serials.end() || !goods.skuData) continue;
        const auto& skus = *goods.skuData;
        const auto sku = std::find_if(skus.begin(), skus.end(), [&](const auto& candidate) {
            return candidate.skuId == std::optional<int64_t>(record->goodSpecificsInfoId);
        });
        if (sku == skus.end()) continue;
        auto group =
            std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.sku == &*sku; });
        // Inserting may move the vector's storage, so the iterator returned by insert() replaces
        // the old one before it is used.
        if (group == groups.end()) group = groups.insert(groups.end(), SkuSerials{&*sku, {}});
        group->numbers.push_back(number);
    }
    std::vector<SkuItem> lines;
    for (const auto& group : groups) {
        auto line = data_module::GoodsItemEither::fromSkuData(goods, *group.sku);
        if (line.isLeft()) return core_module::Left{line.left()};
        data_module::SkuItemOverrides counted;
        // The quantity is taken from the group itself, so it equals the number of serials on the
        // line.
        counted.quantity = core_module::QuantityElement::from(static_cast<int64_t>(group.numbers.size()));
        counted.serials = group.numbers;
        lines.push_back(line.right().copyWith(counted));
    }
    // Goods without spuData count as having no configuration, which leaves the order's rule id
    // empty.
    std::optional<data_module::RedeemConfigEntity> config =
        goods.spuData ? goods.spuData->redeemConfig : std::nullopt;
    return core_module::Right{
        RedeemAggregate(std::move(config), std::move(customer), std::move(lines), std::move(options))};
}

// A clock given in the options replaces the system time, for the order's moment as well as for the
// day key of the sequence.
QDateTime RedeemAggregate::now() const {
    return options_.clock ? options_.clock() : QDateTime::currentDateTime();
}

// Fills the form from the session, the drawn numbers, the settlement and the priced lines. It
// throws when no number can be drawn, when the server's time can't be read or when pricing fails.
// Members are used after each co_await, so the aggregate must stay alive until the task is done.
QCoro::Task<OrdersVo> RedeemAggregate::buildOrder(std::optional<std::string> serverTime) {
    const int64_t storeId = sessionStoreId();
    const auto session = DI::tryGet<PosSession>();
    const auto users = DI::tryGet<service_module::UserOpenService>();

    data_module::OrderNumberContext context;
    context.companyId = session ? session->companyId() : std::string();
    context.storeId = storeId;
    context.deviceNo = options_.deviceNo;
    // The number is drawn with the same clock as the rest of the order; without one the context
    // keeps its default.
    if (options_.clock) context.clock = options_.clock;
    auto drawing = data_module::drawOrderNumber(std::move(context));
    auto drawn = co_await std::move(drawing);
    if (drawn.isLeft()) throw std::runtime_error("no order number: " + drawn.left().message);
    // Kept for afterSave(), which passes it on only if the saved order still carries this number.
    drawnNumber_ = drawn.right();
    const std::string number = drawn.right().number;
    auto taking = PosStorageProvider::nextSubNumber(storeId, now());
    const std::string subNumber = co_await std::move(taking);

    const auto server = redeemServerMoment(serverTime);
    // The server's time wins over the local clock, and both the day and the creation time below
    // come from this one moment.
    const QDateTime moment = server ? *server : now();

    const auto& a = *settlement_;
    data_module::OrdersFormVo form;
    form.userId = users ? std::optional<int64_t>(users->userId()) : std::nullopt;
    form.enterpriseId = session ? session->enterpriseId() : std::nullopt;
    form.cashierName = users ? users->userName().toStdString() : std::string();
    form.retailerId = storeId;
    form.customer = customer_;
    form.customerId = customer_.id;
    form.number = number;
    form.subNumber = subNumber;
    form.time = moment.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    form.gmtCreate = moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
    // An empty server time is passed on as none, not as an empty text.
    form.serverTime = server ? serverTime : std::nullopt;
    form.status = std::string(data_module::code(data_module::POSDeskTab::orders));
    form.total = a.totalAmount();
    form.promotionDiscountAmount = a.promotionDiscountAmount();
    form.excludingTaxDiscount = a.discountAmount();
    form.discount = data_module::pricing::atScale(a.discountAmount(), 18);
    form.actual = a.payableAmount();
    form.changeAmount = "0";
    form.isTaxFree = 0;
    form.orderType = kRedeemOrderType;
    form.pointDeductRuleId = pointDeductRuleId_;
    form.pointDeductPoints = pointDeductPoints_;
    form.pointDeductAmount = pointDeductAmount_;

    // Pricing gets the same discount as the form, so the lines and the order's head rest on one
    // figure. A failure leaves by exception and reaches the catch in submit().
    const std::vector<SkuVoItem> priced =
        data_module::orThrow(data_module::FinanceUtils::calculateSkuVoList(skuList_, a.discountAmount()));
    std::vector<PosInfoVo> lines;
    std::string tax = "0";
    // Lines and prices are paired by position; testing both sizes keeps the index valid for either
    // list.
    for (std::size_t i = 0; i < skuList_.size() && i < priced.size(); ++i) {
        lines.push_back(redeemOrderLine(skuList_[i], priced[i]));
        // The sum is kept with 9 as the scale argument and brought to 18 once after the loop.
        // Taxes of 0.5 and 0.25 put 0.75 into both tax fields of the form.
        tax = data_module::pricing::addAt(tax, priced[i].taxAmount.text(), 9);
    }
    form.taxAmount = data_module::pricing::atScale(tax, 18);
    form.originGoodTaxAmount = form.taxAmount;

    auto listing = redeemSettlementList(storeId);
    auto settlementList = co_await std::move(listing);

    OrdersVo order;
    order.form = std::move(form);
    order.posInfoList = std::move(lines);
    order.settlementList = std::move(settlementList);
    co_return order;
}

QCoro::Task<bool> RedeemAggregate::submitMade(Made made) {
    // The reason inside the Left is not shown; the user gets the general text that the redemption
    // failed.
    if (made.isLeft()) {
        const auto s = pos_module::PosTexts::current();
        core_module::ToastUtils::showMsg(s.redeem() + QStringLiteral(" ") + s.failed());
        co_return false;
    }
    // Moved into this coroutine's frame, because submit() keeps using the aggregate's members
    // while it is suspended.
    auto aggregate = std::move(made.right());
    auto submitting = aggregate.submit();
    co_return co_await std::move(submitting);
}

// Gives true only after the order was saved or found on the server. The failures handled here show
// a message and give false; other exceptions go on to the caller.
QCoro::Task<bool> RedeemAggregate::submit() {
    // Lives in the coroutine's frame, so the overlay stays up across each wait and goes when the
    // frame's locals are destroyed.
    const RedeemOverlay overlay;
    const auto api = DI::get<zq_http_kit::ApiService>();
    auto asking = getServerTime(*api);
    const auto time = co_await std::move(asking);
    // Stops before buildOrder(), so no order number is drawn when the server can't be asked for
    // its time.
    if (time.isLeft()) {
        redeemToast(time.left().message);
        co_return false;
    }
    const std::optional<std::string> serverTime = time.right();

    // Still empty after the try block only if the one handled failure occurred, which is how the
    // code below recognises it.
    std::optional<OrdersVo> built;
    try {
        auto building = buildOrder(serverTime);
        built = co_await std::move(building);
    } catch (const data_module::PricingFailure& failure) {
        // Only the need to sync the tax contract becomes a message of its own; the other kinds of
        // pricing failure are thrown on.
        if (failure.kind() != data_module::PricingFailure::Kind::taxContractSyncRequired) throw;
    }
    if (!built) {
        core_module::ToastUtils::showMsg(pos_module::PosTexts::current().tax_contract_sync_required());
        co_return false;
    }

    // The order is moved into each step and comes back from it, so built must not be read after
    // this line.
    auto attaching = checkoutAttachShift(std::move(*built));
    OrdersVo order = co_await std::move(attaching);

    auto pushing = checkoutPushCustomer(std::move(order));
    auto pushed = co_await std::move(pushing);
    if (pushed.isLeft()) {
        redeemToast(pushed.left().message);
        co_return false;
    }
    order = std::move(pushed).right();
    // Set after the customer push, because the order that comes back replaces the earlier one.
    order.form->validInventory = 1;

    const std::string number = order.form->number.value_or("");
    // The same JSON is logged and then moved into the save, so the log line has to come first.
    auto body = order.toJson();
    core_module::app_log::info(
        QString::fromStdString("兑换商品：订单号: " + number + " meta " + body.dump()));
    auto saving = data_module::saveOrder(*api, std::move(body), checkoutTimeout());
    const auto saved = co_await std::move(saving);
    if (saved.isRight()) {
        auto finishing = afterSave(std::move(order));
        co_return co_await std::move(finishing);
    }
    // the answer may be lost after the server stored the order: a retry would book it twice
    if (saved.left().code == zq_http_kit::kNoNetworkCode) {
        // Reached only for the no-network code, which leaves the outcome open; other errors go
        // straight to the message below.
        auto looking = savedAfterAll(order.form->subNumber.value_or(""));
        const bool found = co_await std::move(looking);
        if (found) {
            auto finishing = afterSave(std::move(order));
            co_return co_await std::move(finishing);
        }
    }
    // Also reached when the lookup finds nothing, so the user sees the error of the save and not
    // that of the lookup.
    redeemToast(saved.left().message);
    co_return false;
}

// The units leave the local stock only now that the server holds the order.
QCoro::Task<bool> RedeemAggregate::afterSave(OrdersVo order) {
    const int64_t storeId = sessionStoreId();
    // If the order came back with another number than the one drawn, an empty DrawnOrderNumber
    // goes in its place, so the drawn one is not reported as used.
    auto advancing = OrderRepository::incrementOrderSequence(
        storeId, options_.deviceNo, data_module::orderDayKey(now()),
        order.form->number == drawnNumber_.number ? drawnNumber_ : data_module::DrawnOrderNumber{});
    const auto failure = co_await std::move(advancing);
    // Only logged, since the order is already stored: giving false here would report a completed
    // redemption as failed.
    if (failure)
        core_module::app_log::warn(QStringLiteral("兑换商品 订单序号未更新 ") +
                                   QString::fromStdString(order.form->number.value_or("")));
    auto marking = checkoutMarkSerialsSold(skuList_, storeId);
    co_await std::move(marking);
    co_return true;
}

QCoro::Task<bool> RedeemAggregate::savedAfterAll(std::string subNumber) {
    // An empty sub number can't identify an order, so the server isn't asked.
    if (subNumber.empty()) co_return false;
    const auto api = DI::get<zq_http_kit::ApiService>();
    OrderListVo query;
    query.subNumberList = std::vector<std::string>{subNumber};
    query.orderType = kRedeemOrderType;
    query.retailerIdList = std::vector<std::string>{std::to_string(sessionStoreId())};
    auto asking = orderRecord(*api, std::move(query));
    const auto page = co_await std::move(asking);
    // A failed lookup or a missing page counts as not found, and submit() then reports the save's
    // error.
    if (page.isLeft() || !page.right()) co_return false;
    // The sub number is compared once more on each returned order, so the answer doesn't rest on
    // the server's filter alone.
    for (const auto& found : page.right()->data)
        if (found.subNumber == std::optional<std::string>(subNumber)) co_return true;
    co_return false;
}

}  // namespace pos_module
