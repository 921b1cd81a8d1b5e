/*
 * Turns an order into a whole-order refund and opens the refund payment page for it. Both entry
 * points at the end forward to refundWholeOrder(), which works in a fixed order: fill the refund
 * quantities, await the preparation step, stamp the date, then push the route. An absent order, a
 * refused step and an unconfirmed one each end the coroutine before a route is built, so no page
 * opens.
 */
#include "pos_module/src/screen/refund/refund_whole_order.h"

#include "pos_module/src/manager/pos_remote_config_manager.h"
#include "pos_module/src/screen/refund/pay/refund_pay_route_args.h"

#include "core_base/src/base/app_log.h"
#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"

#include <chrono>
#include <cstdio>

namespace pos_module {

namespace {

// "yyyy-MM-dd"
std::string wholeOrderDate(data_module::LocalDateTime time) {
    // Flooring to days drops the time of day, so 2024-03-05 23:59 gives "2024-03-05"; the padded
    // fields keep months and days at two digits.
    const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(time)};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

// Tries the caller's clock first, then the registered POSRemoteConfigManager, and falls back to
// localNow() when neither is there.
data_module::LocalDateTime wholeOrderServerNow(const WholeOrderRefundOptions& options) {
    if (options.serverNow) return options.serverNow();
    if (const auto manager = core_module::DI::tryGet<POSRemoteConfigManager>()) return manager->serverNow();
    return data_module::localNow();
}

}  // namespace

QCoro::Task<> refundWholeOrder(std::optional<data_module::OrderDetailEntity> detail, int64_t refundType,
                               WholeOrderRefundOptions options) {
    if (!detail) co_return;
    // Works on a copy of the lines, so detail keeps its own until the step is confirmed; an order
    // without a line list prepares an empty one.
    std::vector<data_module::OrderDetailInfoList> lines =
        detail->infoList.value_or(std::vector<data_module::OrderDetailInfoList>{});
    for (auto& line : lines) line.returnNums = line.nums;
    auto preparing =
        MtoRefundPreparationCoordinator::prepare(std::move(lines), std::nullopt, options.showDialog);
    auto prepared = co_await std::move(preparing);
    if (prepared.isLeft()) {
        core_module::app_log::error(QStringLiteral("整单退款失败 ") +
                                    QString::fromStdString(prepared.left()));
        co_return;
    }
    auto result = std::move(prepared).right();
    if (!result.outcome.isConfirmed) co_return;
    // An order that came without a line list keeps it absent instead of taking the step's.
    if (detail->infoList) detail->infoList = std::move(result.lines);
    data_module::RefundPaymentParameter param{.orderDetail = std::move(*detail),
                                              .refundDate = wholeOrderDate(wholeOrderServerNow(options)),
                                              .isWholeOrder = true,
                                              .refundType = refundType};
    auto route = refundPayRoute(std::move(param));
    if (options.push) {
        options.push(std::move(route));
        co_return;
    }
    if (const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>()) {
        auto pushing = navigator->push(std::move(route));
        (void)pushing;  // the payment page runs on by itself
    }
}

QCoro::Task<> prepareMtoRefund(std::optional<data_module::OrderDetailEntity> detail, int64_t refundType) {
    auto refunding = refundWholeOrder(std::move(detail), refundType);
    co_await std::move(refunding);
}

QCoro::Task<> startWholeOrderRefund(std::optional<data_module::OrderDetailEntity> detail) {
    auto refunding = refundWholeOrder(std::move(detail), 1);
    co_await std::move(refunding);
}

}  // namespace pos_module
