// The dev server's ERP documents store at 1,000, 3,000 and 10,000 kept sales orders of one day, as
// the program asks it over loopback (one kept-alive connection): the sales list's first page of
// 20, a save without a number, the next number the sales-order editor asks for when it opens, and
// the home's sales-order tiles; the sales list's statistics and one customer's first page at 50,000;
// the transfer list and the invoice balance under a date or amount filter at 50,000; the sales and
// delivery lists under one day of ten at 50,000.
// Beside them a bare server on the same loopback that keeps the same orders in an indexed map and
// answers the same page and save. Each figure is the wall time of one request and its answer.
#include "tools/devserver/dev_server.h"

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kListPath = "/api/business/saleOrder/recordForApp";
constexpr const char* kSavePath = "/api/business/saleOrder/saveForApp";
constexpr const char* kNumberPath = "/api/system/numberRule/getNextNumberByModule?module=sale_order";
const Json kFirstPage = {{"page", 1}, {"size", 20}, {"pageType", 1}};

// A sales order as the editor saves it without a number: a seeded customer and three lines.
Json unnumberedOrder() {
    Json lines = Json::array();
    for (int i = 0; i < 3; ++i)
        lines.push_back({{"goodsId", 501},
                         {"goodSpecificsInfoId", 9001 + i},
                         {"nums", "2"},
                         {"price", "1200"},
                         {"total", "2400"},
                         {"goodTaxAmount", "384"},
                         {"goodTaxRate", "16"},
                         {"taxSelectionType", "SINGLE_RATE"},
                         {"taxSelectionId", 7},
                         {"priceTaxIncluded", "2784"}});
    return {{"form",
             {{"id", nullptr},
              {"number", nullptr},
              {"goodPriceInTax", true},
              {"customerId", 30418},
              {"peopleId", 88},
              {"total", "7200"},
              {"actual", "8352"},
              {"warehouseId", 903}}},
            {"shippingAddress", Json::object()},
            {"info", std::move(lines)}};
}
const std::string& unnumberedOrderText() {
    static const std::string text = unnumberedOrder().dump();
    return text;
}

std::unique_ptr<httplib::Client> keptAliveClient(int port) {
    auto client = std::make_unique<httplib::Client>("127.0.0.1", port);
    client->set_keep_alive(true);
    client->set_tcp_nodelay(true);  // as the program's network does: no wait for the answer's ack
    return client;
}

std::string answered(const httplib::Result& res) {
    if (!res || res->status != 200) throw std::runtime_error("the server did not answer");
    return res->body;
}

// A dev server holding `orders` sales orders saved through it, one per size, kept for the run.
struct KeptOrders {
    devserver::DevServer server;
    std::unique_ptr<httplib::Client> client;

    explicit KeptOrders(int orders) {
        if (!server.setClock("2026-12-30 10:00:00") || server.start() <= 0)
            throw std::runtime_error("the dev server did not start");
        client = keptAliveClient(server.port());
        for (int i = 0; i < orders; ++i)
            answered(client->Post(kSavePath, unnumberedOrderText(), "application/json"));
    }
};
KeptOrders& keptOrders(int orders) {
    static std::map<int, std::unique_ptr<KeptOrders>> servers;
    auto& kept = servers[orders];
    if (!kept) kept = std::make_unique<KeptOrders>(orders);
    return *kept;
}

void BM_DevServerOrderListPage(benchmark::State& state) {
    auto& kept = keptOrders(static_cast<int>(state.range(0)));
    const std::string body = kFirstPage.dump();
    for (auto _ : state) {
        const auto page = answered(kept.client->Post(kListPath, body, "application/json"));
        benchmark::DoNotOptimize(page.data());
    }
}
BENCHMARK(BM_DevServerOrderListPage)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_DevServerOrderSave(benchmark::State& state) {
    auto& kept = keptOrders(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const auto saved = answered(kept.client->Post(kSavePath, unnumberedOrderText(), "application/json"));
        benchmark::DoNotOptimize(saved.data());
    }
}
BENCHMARK(BM_DevServerOrderSave)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_DevServerNextOrderNumber(benchmark::State& state) {
    auto& kept = keptOrders(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const auto number = answered(kept.client->Get(kNumberPath));
        benchmark::DoNotOptimize(number.data());
    }
}
BENCHMARK(BM_DevServerNextOrderNumber)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The home's sales-order tiles, from counts kept as orders change (what was shipped, invoiced and
// paid of each), not from a walk of the kept orders.
void BM_DevServerHomeOrderTiles(benchmark::State& state) {
    auto& kept = keptOrders(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const auto tiles = answered(
            kept.client->Post("/api/datacenter/sales/getAppSalesOrderStat", "{}", "application/json"));
        benchmark::DoNotOptimize(tiles.data());
    }
}
BENCHMARK(BM_DevServerHomeOrderTiles)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Arg(50000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The sales list's statistics and its filtered first page at 50,000 kept orders: the whole list's
// from sums kept as orders change, one customer's from the orders indexed under that customer (the
// customer of every other order is another, so a walk of every order would show).
void keepOtherCustomersOrders(KeptOrders& kept, int orders) {
    auto order = unnumberedOrder();
    order["form"]["customerId"] = 30419;
    const auto text = order.dump();
    for (int i = 0; i < orders; ++i) answered(kept.client->Post(kSavePath, text, "application/json"));
}
KeptOrders& twoCustomersOrders(int orders) {
    static std::map<int, std::unique_ptr<KeptOrders>> servers;
    auto& kept = servers[orders];
    if (!kept) {
        kept = std::make_unique<KeptOrders>(orders / 2);
        keepOtherCustomersOrders(*kept, orders - orders / 2);
    }
    return *kept;
}
const Json kOneCustomer = {{"page", 1}, {"size", 20}, {"pageType", 1}, {"customerIdList", {30418}}};

void BM_DevServerOrderStatistics(benchmark::State& state) {
    auto& kept = twoCustomersOrders(static_cast<int>(state.range(0)));
    const std::string body = state.range(1) ? kOneCustomer.dump() : kFirstPage.dump();
    for (auto _ : state) {
        const auto figures =
            answered(kept.client->Post("/api/business/saleOrder/statisticsForApp", body, "application/json"));
        benchmark::DoNotOptimize(figures.data());
    }
}
BENCHMARK(BM_DevServerOrderStatistics)
    ->Args({50000, 0})
    ->Args({50000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_DevServerCustomerOrderListPage(benchmark::State& state) {
    auto& kept = twoCustomersOrders(static_cast<int>(state.range(0)));
    const std::string body = kOneCustomer.dump();
    for (auto _ : state) {
        const auto page = answered(kept.client->Post(kListPath, body, "application/json"));
        benchmark::DoNotOptimize(page.data());
    }
}
BENCHMARK(BM_DevServerCustomerOrderListPage)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The receipt list's totals at 50,000 receipts saved on account (each receipt's figures worked out
// as it is kept; the totals pass every receipt through the list's filter).
void BM_DevServerReceiptTotals(benchmark::State& state) {
    static std::unique_ptr<KeptOrders> kept;
    if (!kept) {
        kept = std::make_unique<KeptOrders>(0);
        const Json line = {{"accountId", 5501}, {"money", "12.50"}, {"settle", ""}};
        const Json receipt = {{"form",
                               {{"id", nullptr},
                                {"customerId", 30418},
                                {"customerType", 1},
                                {"time", "2026-12-30 10:15:00"},
                                {"exchangeRate", "1"},
                                {"magnifyNum", 1},
                                {"total", "12.50"}}},
                              {"info", Json::array({line})}};
        const auto text = receipt.dump();
        for (int64_t i = 0; i < state.range(0); ++i)
            answered(kept->client->Post("/api/business/receiptOrder/save", text, "application/json"));
    }
    const std::string body = Json{{"page", 1}, {"size", 30}}.dump();
    for (auto _ : state) {
        const auto totals = answered(
            kept->client->Post("/api/business/receiptOrder/getTotalAmount", body, "application/json"));
        benchmark::DoNotOptimize(totals.data());
    }
}
BENCHMARK(BM_DevServerReceiptTotals)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The transfer list at 50,000 kept transfers, half of them dated in the filter's days: its first
// page and its cost sum under a date range (each kept transfer's time looked at once), and the cost
// sum of the plain filter (from sums kept as transfers change). The invoice list's balance due at
// 50,000 kept invoices under an amount range.
KeptOrders& keptTransfersAndInvoices(int documents) {
    static std::map<int, std::unique_ptr<KeptOrders>> servers;
    auto& kept = servers[documents];
    if (kept) return *kept;
    kept = std::make_unique<KeptOrders>(0);
    for (int i = 0; i < documents; ++i) {
        const std::string time = i % 2 ? "2026-12-29 09:00:00" : "2026-12-30 09:00:00";
        const Json transfer = {
            {"form",
             {{"id", nullptr},
              {"time", time},
              {"outWarehouseId", 903},
              {"inWarehouseId", 904},
              {"examine", 0},
              {"cost", "12.50"}}},
            {"info", {{{"id", nullptr}, {"goodsId", 5605}, {"goodSpecificsInfoId", 56051}, {"nums", "1"}}}}};
        answered(
            kept->client->Post("/api/business/transfersOrder/save", transfer.dump(), "application/json"));
        const std::string actual = i % 2 ? "99.50" : "1500.00";
        const Json invoice = {
            {"form",
             {{"id", nullptr}, {"customerId", 30418}, {"time", time}, {"total", actual}, {"actual", actual}}},
            {"info", Json::array()}};
        answered(
            kept->client->Post("/api/business/fnSaleOrderInvoice/save", invoice.dump(), "application/json"));
    }
    return *kept;
}
const Json kTransferDays = {{"startTime", "2026-12-30 00:00:00"},
                            {"endTime", "2026-12-30 23:59:59"},
                            {"inWarehouseIds", nullptr},
                            {"outWarehouseIds", nullptr},
                            {"examine", nullptr},
                            {"userId", nullptr},
                            {"appKeyWord", ""}};

void BM_DevServerTransferListOfDays(benchmark::State& state) {
    auto& kept = keptTransfersAndInvoices(static_cast<int>(state.range(0)));
    Json body = kTransferDays;
    if (state.range(1) == 0) body["page"] = 1, body["size"] = 20;
    if (state.range(1) == 2) body["startTime"] = nullptr, body["endTime"] = nullptr;
    const char* path = state.range(1) == 0 ? "/api/business/transfersOrder/record"
                                           : "/api/business/transfersOrder/recordCostSum";
    const std::string text = body.dump();
    for (auto _ : state) {
        const auto answer = answered(kept.client->Post(path, text, "application/json"));
        benchmark::DoNotOptimize(answer.data());
    }
}
BENCHMARK(BM_DevServerTransferListOfDays)
    ->Args({50000, 0})
    ->Args({50000, 1})
    ->Args({50000, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_DevServerInvoiceBalanceOfAmounts(benchmark::State& state) {
    auto& kept = keptTransfersAndInvoices(static_cast<int>(state.range(0)));
    const std::string body = Json{
        {"accountPeriodId", ""}, {"customerId", Json::array()}, {"expire", false}, {"maxAmount", "1500"},
        {"minAmount", "1000"},   {"nucleus", nullptr},          {"page", 1},       {"size", 30},
        {"appKeyWord", ""}}.dump();
    for (auto _ : state) {
        const auto answer = answered(
            kept.client->Post("/api/business/fnSaleOrderInvoice/getTotalAmount", body, "application/json"));
        benchmark::DoNotOptimize(answer.data());
    }
}
BENCHMARK(BM_DevServerInvoiceBalanceOfAmounts)->Arg(50000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The sales and delivery lists at 50,000 kept orders and 50,000 kept deliveries, dated over ten days,
// under one day: the first page and the statistics or amount sum (read from the kept documents of
// that day alone, found by their time).
KeptOrders& keptOrdersAndDeliveriesOfTenDays(int documents) {
    static std::map<int, std::unique_ptr<KeptOrders>> servers;
    auto& kept = servers[documents];
    if (kept) return *kept;
    kept = std::make_unique<KeptOrders>(0);
    for (int i = 0; i < documents; ++i) {
        const std::string time = "2026-12-2" + std::to_string(i % 10) + " 09:00:00";
        auto order = unnumberedOrder();
        order["form"]["time"] = time;
        answered(kept->client->Post(kSavePath, order.dump(), "application/json"));
        const Json delivery = {{"form",
                                {{"id", nullptr},
                                 {"time", time},
                                 {"customerId", 30418},
                                 {"warehouseId", 903},
                                 {"examine", false},
                                 {"total", "8352"},
                                 {"actual", "8352"}}},
                               {"info", Json::array()}};
        answered(
            kept->client->Post("/api/business/saleOutboundOrder/save", delivery.dump(), "application/json"));
    }
    return *kept;
}
const Json kOneDay = {{"startTime", "2026-12-25 00:00:00"}, {"endTime", "2026-12-25 23:59:59"}};

void BM_DevServerSalesListOfADay(benchmark::State& state) {
    auto& kept = keptOrdersAndDeliveriesOfTenDays(static_cast<int>(state.range(0)));
    Json body =
        state.range(1) == 0 ? Json{{"page", 1}, {"size", 20}} : Json{{"page", nullptr}, {"size", nullptr}};
    for (const auto& [key, value] : kOneDay.items()) body[key] = value;
    body["orderStatusList"] = Json::array();
    const char* path = state.range(1) == 0 ? kListPath : "/api/business/saleOrder/statisticsForApp";
    const std::string text = body.dump();
    for (auto _ : state) {
        const auto answer = answered(kept.client->Post(path, text, "application/json"));
        benchmark::DoNotOptimize(answer.data());
    }
}
BENCHMARK(BM_DevServerSalesListOfADay)
    ->Args({50000, 0})
    ->Args({50000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_DevServerDeliveryListOfADay(benchmark::State& state) {
    auto& kept = keptOrdersAndDeliveriesOfTenDays(static_cast<int>(state.range(0)));
    Json body = {{"page", 1},
                 {"size", 30},
                 {"customerId", nullptr},
                 {"warehouseList", nullptr},
                 {"userId", Json::array()},
                 {"examine", nullptr},
                 {"check", ""},
                 {"nucleus", nullptr},
                 {"invoice", nullptr},
                 {"appKeyWord", nullptr}};
    for (const auto& [key, value] : kOneDay.items()) body[key] = value;
    const char* path = state.range(1) == 0 ? "/api/business/saleOutboundOrder/record"
                                           : "/api/business/saleOutboundOrder/getTotalAmount";
    const std::string text = body.dump();
    for (auto _ : state) {
        const auto answer = answered(kept.client->Post(path, text, "application/json"));
        benchmark::DoNotOptimize(answer.data());
    }
}
BENCHMARK(BM_DevServerDeliveryListOfADay)
    ->Args({50000, 0})
    ->Args({50000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The plain anchor: the orders by id in a map, a page of the newest 20 (their heads) in the same
// envelope, and a save that numbers the order from a counter and keeps it.
struct BareOrders {
    httplib::Server server;
    std::thread thread;
    std::mutex mutex;
    std::map<int64_t, Json> orders;
    int64_t nextId = 1;
    int port = 0;
    std::unique_ptr<httplib::Client> client;

    int64_t keep(Json order) {
        const int64_t id = nextId++;
        auto& form = order["form"];
        form["id"] = id;
        form["number"] = "SO20261230" + std::to_string(id);
        form["orderStatus"] = 5;
        orders.emplace(id, std::move(order));
        return id;
    }
    explicit BareOrders(int count) {
        for (int i = 0; i < count; ++i) keep(unnumberedOrder());
        server.Post("/api/business/saleOrder/recordForApp", [this](const httplib::Request& req,
                                                                   httplib::Response& res) {
            const Json body = Json::parse(req.body);
            const int64_t size = body.value("size", 20);
            std::lock_guard lock(mutex);
            Json rows = Json::array();
            for (auto it = orders.rbegin(); it != orders.rend() && int64_t(rows.size()) < size; ++it)
                rows.push_back(it->second["form"]);
            const Json info = {{"total", orders.size()}, {"data", std::move(rows)}};
            res.set_content(Json{{"code", "1"}, {"message", "success"}, {"info", info}}.dump(),
                            "application/json");
        });
        server.Post("/api/business/saleOrder/saveForApp",
                    [this](const httplib::Request& req, httplib::Response& res) {
                        Json order = Json::parse(req.body);
                        std::lock_guard lock(mutex);
                        keep(std::move(order));
                        res.set_content(Json{{"code", "1"}, {"message", "success"}, {"info", true}}.dump(),
                                        "application/json");
                    });
        server.set_tcp_nodelay(true);
        port = server.bind_to_any_port("127.0.0.1");
        // the socket listens once bound: a request before the loop starts waits for it
        thread = std::thread([this] { server.listen_after_bind(); });
        client = keptAliveClient(port);
    }
    ~BareOrders() {
        server.stop();
        thread.join();
    }
};
BareOrders& bareOrders(int count) {
    static std::map<int, std::unique_ptr<BareOrders>> servers;
    auto& bare = servers[count];
    if (!bare) bare = std::make_unique<BareOrders>(count);
    return *bare;
}

void BM_AnchorIndexedMapPage(benchmark::State& state) {
    auto& bare = bareOrders(static_cast<int>(state.range(0)));
    const std::string body = kFirstPage.dump();
    for (auto _ : state) {
        const auto page = answered(bare.client->Post(kListPath, body, "application/json"));
        benchmark::DoNotOptimize(page.data());
    }
}
BENCHMARK(BM_AnchorIndexedMapPage)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_AnchorIndexedMapSave(benchmark::State& state) {
    auto& bare = bareOrders(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const auto saved = answered(bare.client->Post(kSavePath, unnumberedOrderText(), "application/json"));
        benchmark::DoNotOptimize(saved.data());
    }
}
BENCHMARK(BM_AnchorIndexedMapSave)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
