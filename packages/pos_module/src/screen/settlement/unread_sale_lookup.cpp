/*
 * Gathers a store's recent sales from the local sync worker and the server, and tells which of
 * them could be the cart's interrupted sale. storeLastSales reads the local sales first, adds the
 * server's unless their number is already listed, and sorts the result. saleMatchesCart compares a
 * sale with the cart by content, ownSaleOf by number. A source that fails gives an empty list, so
 * a caller can't tell a failed read from a store without sales.
 */
#include "pos_module/src/screen/settlement/unread_sale_lookup.h"

#include "core_base/src/base/app_log.h"
#include "core_base/src/di/di.h"
#include "core_base/src/helper/decimal.h"
#include "data_module/src/entity/order_detail_entity.h"
#include "data_module/src/entity/order_entity.h"
#include "data_module/src/sync_worker/abs_sync_worker.h"
#include "data_module/src/sync_worker/message/app_db_messages.h"
#include "data_module/src/vo/orders_vo.h"
#include "pos_module/src/api/vo/order_list_vo.h"
#include "pos_module/src/repository/order_repository.h"
#include "zq_http_kit/src/api_service.h"

#include <QString>

#include <algorithm>
#include <map>
#include <set>

namespace pos_module {

namespace {

// Each item once, its quantities added up, in item order.
std::vector<SaleLine> summedLines(std::vector<SaleLine> lines) {
    // The map adds up repeated items and orders them by id, so lists that differ only in order or
    // splitting become equal: (7,1), (3,2), (7,4) gives (3,2), (7,5).
    std::map<int64_t, int64_t> byItem;
    for (const auto& line : lines) byItem[line.item] += line.quantity;
    std::vector<SaleLine> summed;
    for (const auto& [item, quantity] : byItem) summed.push_back({item, quantity});
    return summed;
}

// A template because local and server lines are different types that share these field names.
template <class Line>
SaleLine saleLineOf(const Line& line) {
    // A SKU id of 0 counts as missing, like an absent one: SKU 0 with goods 12 gives item 12. A
    // line with neither id becomes item 0.
    const auto sku = line.goodSpecificsInfoId.value_or(0);
    return {.item = sku != 0 ? sku : line.goodsId.value_or(0), .quantity = line.nums.value};
}

QCoro::Task<std::vector<StoreLastSale>> storeWaitingSales(int64_t storeId) {
    std::vector<StoreLastSale> sales;
    const auto worker = core_module::DI::tryGet<data_module::AbsSyncWorker>();
    if (!worker) co_return sales;
    data_module::OrderQueryAllByStoreIdMessage query;
    query.storeId = storeId;
    query.includePosInfoList = true;  // the lines the cart is compared with
    auto listing = worker->sendMessage<std::vector<data_module::JsonMap>>(std::move(query));
    const auto orders = co_await std::move(listing);
    if (orders.isLeft() || !orders.right()) co_return sales;
    for (const auto& map : *orders.right()) {
        const auto order = data_module::OrdersVo::fromJson(map.json());
        // An order that can't be parsed, or has no form, is left out; the others are still listed.
        if (order.isLeft() || !order.right().form) continue;
        const auto& form = *order.right().form;
        // Absent texts become empty. An empty amount later keeps the sale from matching a cart.
        StoreLastSale sale{.number = form.number.value_or(std::string()),
                           .time = form.gmtCreate.value_or(std::string()),
                           .amount = form.actual.value_or(std::string()),
                           .waiting = true};
        for (const auto& line : order.right().posInfoList.value_or(std::vector<data_module::PosInfoVo>{}))
            sale.lines.push_back(saleLineOf(line));
        sales.push_back(std::move(sale));
    }
    co_return sales;
}

QCoro::Task<std::vector<StoreLastSale>> serverSales(int64_t storeId, std::optional<std::string> number) {
    std::vector<StoreLastSale> sales;
    // Without a registered repository one is built over the registered ApiService; with neither,
    // the server adds nothing.
    auto repository = core_module::DI::tryGet<OrderRepository>();
    if (!repository) {
        const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
        if (!api) co_return sales;
        repository = std::make_shared<OrderRepository>(api);
    }
    OrderListVo query;
    query.retailerIdList = std::vector<std::string>{std::to_string(storeId)};
    // With a number the same query is narrowed to that sale; without one it asks for the store's
    // list.
    if (number) query.numberList = std::vector<std::string>{*number};
    auto request = repository->getOrderRecord(std::move(query));
    const auto page = co_await std::move(request);
    if (page.isLeft()) {
        core_module::app_log::warn(QStringLiteral("最近订单无法读取 ") +
                                   QString::fromStdString(page.left().message));
        co_return sales;
    }
    if (!page.right()) co_return sales;
    for (const auto& order : page.right()->data) {
        // The second field stands in only when the first is absent, not when it is present but
        // empty. The waiting flag keeps its default of false, which marks the sale as the
        // server's.
        StoreLastSale sale{.number = order.number.value_or(std::string()),
                           .time = order.gmtCreate.value_or(order.timeStr.value_or(std::string())),
                           .amount = order.actual.value_or(order.amount.value_or(std::string()))};
        for (const auto& line : order.infoList.value_or(std::vector<data_module::OrderDetailInfoList>{}))
            sale.lines.push_back(saleLineOf(line));
        sales.push_back(std::move(sale));
    }
    co_return sales;
}

}  // namespace

bool saleMatchesCart(const StoreLastSale& sale, const std::vector<SaleLine>& cartLines,
                     const std::string& cartAmount) {
    // Missing data must not count as a match: an empty amount would parse as zero and equal a free
    // cart, and empty lines would equal an empty cart.
    if (sale.lines.empty() || sale.amount.empty()) return false;
    // Amounts are compared as decimals, so "12.5" and "12.50" are the same.
    if (core_module::compare(core_module::parseDecimalOrZero(sale.amount),
                             core_module::parseDecimalOrZero(cartAmount)) != 0)
        return false;
    return summedLines(sale.lines) == summedLines(cartLines);
}

std::optional<std::size_t> ownSaleOf(const std::vector<StoreLastSale>& sales,
                                     const UnreadSaleIdentity& cart) {
    // The empty number is refused because sales without a number are listed with an empty one and
    // would be found here.
    if (!cart.numberKept || cart.number.empty()) return std::nullopt;
    // The first hit is the newest only because the list comes sorted newest first.
    for (std::size_t i = 0; i < sales.size(); ++i)
        if (sales[i].number == cart.number) return i;
    return std::nullopt;
}

QCoro::Task<std::vector<StoreLastSale>> storeLastSales(int64_t storeId, bool online,
                                                       std::optional<std::string> number) {
    auto waitingRead = storeWaitingSales(storeId);
    auto sales = co_await std::move(waitingRead);
    if (online) {
        // Numbers already listed. Inserting tests and records in one step, so with A stored here,
        // A and B on the server's page and B fetched again by number, the result holds A as
        // waiting and B once.
        std::set<std::string> stored;
        for (const auto& sale : sales) stored.insert(sale.number);
        auto serverRead = serverSales(storeId, std::nullopt);
        auto server = co_await std::move(serverRead);
        // The kept sale may lie beyond the first page, so it is also asked for by its number.
        if (number && !number->empty()) {
            auto ownRead = serverSales(storeId, number);
            for (auto& sale : co_await std::move(ownRead)) server.push_back(std::move(sale));
        }
        // a sale being uploaded may be in both: it is shown once, as still waiting
        for (auto& sale : server)
            if (stored.insert(sale.number).second) sales.push_back(std::move(sale));
    }
    // The time texts run from year to second with fixed widths, so comparing them as text orders
    // them by time; an empty time goes last. Being stable, the sort keeps a waiting sale before a
    // server sale of the same second.
    std::stable_sort(sales.begin(), sales.end(),
                     [](const StoreLastSale& a, const StoreLastSale& b) { return a.time > b.time; });
    co_return sales;
}

}  // namespace pos_module
