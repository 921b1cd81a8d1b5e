/*
 * Runs the record, list and page converters on real HTTP answers from a loopback server. Each test
 * registers its payloads first, then sends requests and awaits a result that is either an error or
 * an optional value. The fixture routes logging into a recording logger, so a test can check both
 * the result and the error lines left behind. The last test also tracks which thread the
 * conversion runs on.
 */
#include "erp_json_support.h"

#include "core_base/src/di/di.h"
#include "erp_module/src/entity/transfer_stock_record_entity.h"
#include "erp_module/src/entity/warehouse_entity.h"
#include "erp_module/src/http/erp_request.h"
#include "erp_module/src/http/erp_response_converters.h"
#include "tests/support/await_task.h"
#include "zq_http_kit/src/api_client.h"
#include "zq_http_kit/src/api_service.h"
#include "zq_http_kit/src/request_builder.h"
#include "zq_logger_kit/src/app_logger.h"
#include "zq_logger_kit/src/recording_logger.h"

#include <httplib.h>

#include <thread>

namespace erp_module::test {
namespace {

// A loopback server answering each path with the standard envelope around its "info".
class EnvelopeServer {
public:
    // Binding comes before the thread starts, so the port is known by the time baseUrl() is used.
    // listen_after_bind() blocks, hence the thread of its own. The constructor waits until the
    // server reports running, so neither a request nor the destructor's stop() can come ahead of
    // the listening loop.
    EnvelopeServer() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    // stop() makes the blocking listen call return, which lets join() finish. Destroying a thread
    // that is still joinable would terminate the process.
    ~EnvelopeServer() {
        server_.stop();
        thread_.join();
    }
    // Serializes the envelope once, and both handlers hold their own copy of the text, so the
    // caller may change or drop info afterwards. The path answers GET and POST alike, because the
    // tests use both. Register a path before requesting it.
    void answer(const std::string& path, const Json& info) {
        const std::string body = Json{{"code", "1"}, {"message", "ok"}, {"info", info}}.dump();
        server_.Get(path, [body](const httplib::Request&, httplib::Response& res) {
            res.set_content(body, "application/json;charset=UTF-8");
        });
        server_.Post(path, [body](const httplib::Request&, httplib::Response& res) {
            res.set_content(body, "application/json;charset=UTF-8");
        });
    }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

class ErpResponseConvertersTest : public ErpJsonTest {
protected:
    // The logger goes into the DI container because the code under test is not handed one; the
    // fixture keeps its own pointer to the recorder to read the lines back.
    void SetUp() override {
        ErpJsonTest::SetUp();
        log = std::make_shared<zq_logger_kit::RecordingLogger>();
        core_module::DI::registerSingleton<zq_logger_kit::AppLogger>(
            std::make_shared<zq_logger_kit::AppLogger>(
                std::vector<std::shared_ptr<zq_logger_kit::AbsLogger>>{log}));
        api = std::make_unique<zq_http_kit::ApiClient>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{});
    }
    // The registration outlives the fixture object unless it is removed, and would carry over into
    // the next test.
    void TearDown() override { core_module::DI::unregister<zq_logger_kit::AppLogger>(); }

    // Keeps just the records of level "error", so lines of other levels do not disturb the counts
    // the tests expect.
    std::vector<std::string> errorLines() const {
        std::vector<std::string> lines;
        for (const auto& r : log->records)
            if (r.level == "error") lines.push_back(r.message.toStdString());
        return lines;
    }

    // Declared ahead of the client, so it is destroyed after it.
    EnvelopeServer server;
    std::shared_ptr<zq_logger_kit::RecordingLogger> log;
    std::unique_ptr<zq_http_kit::ApiClient> api;
};

TEST_F(ErpResponseConvertersTest, ARecordAListAndAPageConvert) {
    // The record case serves the first element of the same seed array that the list case serves
    // whole. The counts 3 and 2 below are fixed, so changing the rows of these seeds means
    // changing them too.
    server.answer("/record", seedJson("crm_app_goods_warehouse.json")[0]);
    server.answer("/list", seedJson("crm_app_goods_warehouse.json"));
    server.answer("/page", seedJson("transfers_order_record.json"));

    auto record = pavu_test::await(
        api->get<WarehouseEntity>("/record").converter(&convertErpRecord<WarehouseEntity>).execute());
    ASSERT_TRUE(record.isRight() && record.right());
    EXPECT_EQ(record.right()->stock, QuantityElement(125000, false));

    auto list = pavu_test::await(
        api->get<List<WarehouseEntity>>("/list").converter(&convertErpList<WarehouseEntity>).execute());
    ASSERT_TRUE(list.isRight() && list.right());
    EXPECT_EQ(list.right()->size(), 3u);

    auto page = pavu_test::await(api->get<PageEntity<TransferStockRecordEntity>>("/page")
                                     .converter(&convertErpPage<TransferStockRecordEntity>)
                                     .execute());
    ASSERT_TRUE(page.isRight() && page.right());
    EXPECT_EQ(page.right()->dataOrEmpty().size(), 2u);
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(ErpResponseConvertersTest, PayloadsThatDoNotConvertFailWithTheDefaultCodeAndOneLineNamingTheType) {
    // One bad element among good ones is enough to fail the whole list.
    server.answer("/listWithText", parseJson(R"([{"id":1},"x"])"));
    server.answer("/recordAsText", Json("not a warehouse"));
    server.answer("/pageWithBadRecord",
                  parseJson(R"({"total":2,"size":20,"current":1,"data":[{"id":1},3]})"));
    // The data is empty here, so the counter sent as text is the sole cause of the failure.
    server.answer("/pageWithTextCounter", parseJson(R"({"total":"2","data":[]})"));
    struct Case {
        const char* path;
        std::function<zq_http_kit::ApiResult<int>(zq_http_kit::ApiClient&)> run;
        const char* type;
    };
    // Reduces results of different value types to one, so that a single function type fits the
    // table. An error passes through unchanged; a success becomes 1 with a value and 0 without.
    auto asInt = [](auto result) -> zq_http_kit::ApiResult<int> {
        if (result.isLeft()) return core_module::Left<zq_http_kit::APIError>{result.left()};
        return core_module::Right<std::optional<int>>{result.right() ? 1 : 0};
    };
    const Case cases[] = {
        {"/listWithText",
         [&](zq_http_kit::ApiClient& c) {
             return asInt(pavu_test::await(c.get<List<WarehouseEntity>>("/listWithText")
                                               .converter(&convertErpList<WarehouseEntity>)
                                               .execute()));
         },
         "List<WarehouseEntity>"},
        {"/recordAsText",
         [&](zq_http_kit::ApiClient& c) {
             return asInt(pavu_test::await(c.get<WarehouseEntity>("/recordAsText")
                                               .converter(&convertErpRecord<WarehouseEntity>)
                                               .execute()));
         },
         "WarehouseEntity"},
        {"/pageWithBadRecord",
         [&](zq_http_kit::ApiClient& c) {
             return asInt(pavu_test::await(c.get<PageEntity<WarehouseEntity>>("/pageWithBadRecord")
                                               .converter(&convertErpPage<WarehouseEntity>)
                                               .execute()));
         },
         "PageEntity<WarehouseEntity>"},
        {"/pageWithTextCounter",
         [&](zq_http_kit::ApiClient& c) {
             return asInt(pavu_test::await(c.get<PageEntity<WarehouseEntity>>("/pageWithTextCounter")
                                               .converter(&convertErpPage<WarehouseEntity>)
                                               .execute()));
         },
         "PageEntity<WarehouseEntity>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The recorder is shared by all rows. Without clearing it, the second row would find two
        // lines instead of one.
        log->records.clear();
        auto result = c.run(*api);
        // A failed ASSERT leaves the whole test, so later rows do not run; left() is read only
        // once the result is known to be an error.
        ASSERT_TRUE(result.isLeft());
        EXPECT_EQ(result.left().code, zq_http_kit::kDefaultErrorCode);
        const auto lines = errorLines();
        ASSERT_EQ(lines.size(), 1u);
        // The type is matched together with the words on both sides, so "WarehouseEntity" cannot
        // pass on a line about "List<WarehouseEntity>". The detail after the colon is left open.
        EXPECT_NE(lines[0].find(std::string("ERP answer of type ") + c.type + " does not convert: "),
                  std::string::npos);
    }
}

TEST_F(ErpResponseConvertersTest, ANullPayloadIsASuccessWithoutValue) {
    // The envelope still carries code "1" with a null info, so all three shapes must come back as
    // Right holding an empty optional, with nothing logged.
    server.answer("/nothing", Json());
    auto record = pavu_test::await(
        api->get<WarehouseEntity>("/nothing").converter(&convertErpRecord<WarehouseEntity>).execute());
    auto list = pavu_test::await(
        api->get<List<WarehouseEntity>>("/nothing").converter(&convertErpList<WarehouseEntity>).execute());
    auto page = pavu_test::await(api->get<PageEntity<WarehouseEntity>>("/nothing")
                                     .converter(&convertErpPage<WarehouseEntity>)
                                     .execute());
    ASSERT_TRUE(record.isRight() && list.isRight() && page.isRight());
    EXPECT_FALSE(record.right() || list.right() || page.right());
    EXPECT_TRUE(errorLines().empty());
}

// The list pages' post reads a page of many rows on the pool, where the window does not wait for
// it; a page that does not convert is still one line of the window thread's log.
TEST_F(ErpResponseConvertersTest, AListPagesRecordsAreReadOffTheWindowsThread) {
    Json rows = Json::array();
    for (int i = 0; i < 5000; ++i) rows.push_back({{"id", i}, {"name", "Store " + std::to_string(i)}});
    server.answer("/page", {{"total", 5000}, {"size", 5000}, {"current", 1}, {"data", rows}});
    // The first answer has already been serialized, so this extra row reaches only the second
    // path: 5000 good records followed by the number 3.
    rows.push_back(3);
    server.answer("/pageWithBadRecord", {{"total", 5001}, {"size", 5001}, {"current", 1}, {"data", rows}});
    zq_http_kit::ApiService service(server.baseUrl(), {});
    // The test's own thread plays the window thread.
    const auto window = std::this_thread::get_id();
    // Filled on another thread without a lock; the test reads it only after await has returned for
    // the request concerned.
    std::vector<std::thread::id> readOn;
    // Wraps the real converter to note the thread it runs on. It also counts the conversions, one
    // entry per call.
    const auto reader = [&](const Json& payload) {
        readOn.push_back(std::this_thread::get_id());
        return convertErpPage<WarehouseEntity>(payload);
    };

    auto page = pavu_test::await(
        erpCancellablePost<PageEntity<WarehouseEntity>>(service, "/page", Json::object(), reader, nullptr));
    ASSERT_TRUE(page.isRight() && page.right());
    EXPECT_EQ(page.right()->dataOrEmpty().size(), 5000u);
    // The ids run from 0 to 4999, so this last name shows that the page arrived complete and in
    // order.
    EXPECT_EQ(page.right()->dataOrEmpty().back().name, std::optional<std::string>("Store 4999"));
    ASSERT_EQ(readOn.size(), 1u);
    EXPECT_NE(readOn[0], window);
    EXPECT_TRUE(errorLines().empty());

    auto bad = pavu_test::await(erpCancellablePost<PageEntity<WarehouseEntity>>(
        service, "/pageWithBadRecord", Json::object(), reader, nullptr));
    ASSERT_TRUE(bad.isLeft());
    EXPECT_EQ(bad.left().code, zq_http_kit::kDefaultErrorCode);
    // The list was not cleared, so two entries mean one conversion per request, and index 1
    // belongs to the failing page.
    ASSERT_EQ(readOn.size(), 2u);
    EXPECT_NE(readOn[1], window);
    const auto lines = errorLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("ERP answer of type PageEntity<WarehouseEntity> does not convert: "),
              std::string::npos)
        << lines[0];
}

}  // namespace
}  // namespace erp_module::test
