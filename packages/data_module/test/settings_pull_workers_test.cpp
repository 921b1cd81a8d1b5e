// The settings workers (business flags, payment methods, receipt templates, devices, number rule,
// categories, account data) run as the worker manager runs them, over real app, enterprise and
// store files against tools/devserver.

#include "core_base/src/di/di.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/db/app_database.h"
#include "data_module/src/db/enterprise_database.h"
#include "data_module/src/db/store_database.h"
#include "data_module/src/entity/receipt_entity.h"
#include "data_module/src/sync_worker/worker/category_worker.h"
#include "data_module/src/sync_worker/worker/company_config_worker.h"
#include "data_module/src/sync_worker/worker/device_worker.h"
#include "data_module/src/sync_worker/worker/enterprise_company_application_userinfo_worker.h"
#include "data_module/src/sync_worker/worker/order_rule_worker.h"
#include "data_module/src/sync_worker/worker/payment_worker.h"
#include "data_module/src/sync_worker/worker/receipt_template_worker.h"
#include "data_module/src/sync_worker/worker_manager/worker_manager.h"
#include "data_module/test/db_test_fixture.h"
#include "data_module/test/sync_test_support.h"
#include "tests/support/await_task.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_service.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <set>

namespace data_module {
namespace {

using json::Json;
using pavu_test::await;
using zq_database_kit::Database;

// Drives the settings workers through successful, failed, held and stopped requests and compares
// the database rows left behind. The fixture opens a store, an enterprise and an app database,
// points ApiService at a local DevServer, and builds a WorkerManager whose context names the
// store, company and user. A test may queue one-time answers, failures or holds on the server,
// then awaits the worker's job and reads the tables. The server has to be listening before its
// base URL is handed to ApiService, and a queued fault has to be in place before the job starts.
constexpr int64_t kSettingsStoreId = 311;
constexpr int64_t kSettingsUserId = 42;
constexpr const char* kSettingsCompanyId = "1870";
// The paths serve both to aim faults at a request and to count the requests received, so they must
// match exactly what the workers send.
constexpr const char* kSettingsConfigPath = "/api/pos/posPull/getBusinessConfig";
constexpr const char* kSettingsPayTypePath = "/api/user/posUserRetailStore/getStorePayType";
constexpr const char* kPrintConfigPath = "/api/base/printConfig/getConfigByType";
constexpr const char* kSettingsDevicePath = "/api/user/posDeviceMapping/list";
constexpr const char* kSettingsRulePath = "/api/pos/posPull/getDocNumberRule";
constexpr const char* kCategoryPath = "/api/base/storeGoods/categoryTree";
constexpr const char* kUserInfoPath = "/api/user/user/getUserAllComPermissionDataWithCache";
// Both templates are fetched from the same path, and only this module value in the query tells
// them apart. In the receipt table the refund template has type 0 and the sale template type 1.
constexpr const char* kRefundModule = "sale_order_return_invoice";
constexpr const char* kSaleModule = "sale_order_invoice";

// Expectations are read from the server's default seed directory, so editing a seed moves the
// served answer and the expected value together. A missing file ends in a parse exception.
Json settingsSeed(const char* file) {
    std::ifstream in(devserver::DevServer::defaultSeedDir() / file);
    return Json::parse(in);
}

// Wraps a payload the way the server answers a successful call. A null info is kept as an explicit
// null, which some tests use as an answer without content.
std::string settingsEnvelope(const Json& info) {
    return Json{{"code", "1"}, {"message", "ok"}, {"info", info}}.dump();
}

// The template a print configuration seed carries, as the receipt table stores it.
Json storedTemplateOf(const char* file) {
    // The template is JSON held as text inside the seed, so it is parsed twice. Passing it through
    // ReceiptEntity leaves the fields and defaults that the entity itself writes, which is the
    // form to compare against.
    const auto text = settingsSeed(file)["templateValue"].get<std::string>();
    return ReceiptEntity::fromJson(Json::parse(text)).toJson();
}

// Each call makes new worker instances, so nothing a worker remembers carries over unless a test
// keeps the returned list.
std::vector<std::shared_ptr<AbsWorker>> settingsWorkers() {
    return {std::make_shared<CompanyConfigWorker>(),
            std::make_shared<PaymentWorker>(),
            std::make_shared<ReceiptTemplateWorker>(),
            std::make_shared<DeviceWorker>(),
            std::make_shared<OrderRuleWorker>(),
            std::make_shared<CategoryWorker>(),
            std::make_shared<EnterpriseCompanyApplicationUserinfoWorker>()};
}

// Owns the server and the three databases for one test. Tests read the tables through the same
// connections that the workers write to, so a committed change is visible without reopening a
// file.
class SettingsPullWorkersTest : public testing::DbTest {
public:
    void SetUp() override {
        DbTest::SetUp();
        initDataJsonConvert();
        ASSERT_GT(server.start(), 0);
        // The interceptor list is empty, so requests reach the server as the workers and the
        // service build them.
        core_module::DI::registerSingleton<zq_http_kit::ApiService>(std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{}));
        store = std::make_shared<StoreDatabase>();
        ASSERT_TRUE(store->openAt(root() / "database_prod" / "12" / "store_311.db"));
        enterprise = std::make_shared<EnterpriseDatabase>();
        ASSERT_TRUE(enterprise->openAt(root() / "database_prod" / "12" / "enterprise_12.db"));
        // The enterprise database is reachable in two ways, through DI and through the manager's
        // context. A test that wants to run without it has to take away both.
        core_module::DI::registerSingleton<EnterpriseDatabase>(enterprise);
        app = std::make_shared<AppDatabase>("pos_user_prod.db");
        app->open();
    }
    void TearDown() override {
        // Held answers go out first, so no request is still parked on the server when the service
        // and the server are taken down.
        server.releaseHeld();
        // DI holds a shared reference, so it has to let go as well before the reset below can
        // release the last one held here.
        core_module::DI::unregister<EnterpriseDatabase>();
        core_module::DI::unregister<zq_http_kit::ApiService>();  // its kept-alive connection goes
        store.reset();
        enterprise.reset();
        app->close();
        server.stop();
        DbTest::TearDown();
    }

    // Each call creates a new manager from a new context, so stopping one manager does not affect
    // a later run with the same databases.
    std::shared_ptr<WorkerManager> managerFor(std::vector<std::shared_ptr<AbsWorker>> workers) {
        WorkerManagerContext context;
        context.appDatabase = app;
        context.storeDatabase = store;
        context.enterpriseDatabase = enterprise;
        context.storeId = kSettingsStoreId;
        context.companyId = kSettingsCompanyId;
        context.companyName = "Pavu Retail";
        context.userId = kSettingsUserId;
        return WorkerManager::create(context, std::move(workers));
    }

    // Every worker's job once, as a cycle starts them; true when all of them answered true.
    bool runAll(const std::vector<std::shared_ptr<AbsWorker>>& workers, bool force = false) {
        auto manager = managerFor(workers);
        bool all = true;
        // The await stands on the left of && so that it runs for each worker. The other way round,
        // the first failure would short-circuit and the remaining workers would never start.
        for (const auto& worker : workers) all = await(worker->run(manager, force)) && all;
        return all;
    }
    bool runOne(const std::shared_ptr<AbsWorker>& worker, bool force = false) {
        return runAll({worker}, force);
    }

    // Answers one matching request with status 500; after that the path works normally again. A
    // query narrows the match, for example to one module of the template path.
    void failNext(const char* path, std::map<std::string, std::string> query = {}) {
        server.addFault({.path = path, .status = 500, .times = 1, .query = std::move(query)});
    }
    // Replaces the payload of one matching request while the call itself still succeeds, which
    // lets a test change what the server sends between two runs.
    void answerNext(const char* path, const Json& info, std::map<std::string, std::string> query = {}) {
        server.addFault(
            {.path = path, .body = settingsEnvelope(info), .times = 1, .query = std::move(query)});
    }

    // Turns rows into JSON so that tables of different shapes can be compared in the same way.
    // Integers stay numbers and texts stay texts, which is why ids are expected in the type of
    // their column.
    static std::vector<Json> rowsOf(Database& db, const std::string& sql) {
        std::vector<Json> rows;
        for (const auto& row : db.rawQuery(sql)) {
            Json out = Json::object();
            for (const auto& [column, value] : row) {
                // The time columns change when a row is rewritten, so leaving them out lets two
                // runs with equal content compare as equal.
                if (column == "created_at" || column == "updated_at") continue;
                if (const auto integer = value.toInt()) {
                    out[column] = *integer;
                } else if (const auto text = value.toText()) {
                    out[column] = *text;
                } else {
                    // A value that reads neither as an integer nor as text, such as NULL, becomes
                    // a JSON null, so the column still appears in the row.
                    out[column] = nullptr;
                }
            }
            rows.push_back(std::move(out));
        }
        return rows;
    }
    std::vector<Json> enterpriseRows(const std::string& table) {
        // Without an ORDER BY the row order is not guaranteed, and the tests address rows by index
        // and compare whole dumps.
        return rowsOf(*enterprise->connection(), "SELECT * FROM `" + table + "` ORDER BY rowid");
    }
    std::vector<Json> storeRows(const std::string& table) {
        return rowsOf(*store->connection(), "SELECT * FROM `" + table + "` ORDER BY rowid");
    }
    std::vector<Json> appRows(const std::string& table) {
        return rowsOf(*app->connection(), "SELECT * FROM `" + table + "` ORDER BY rowid");
    }
    // No row gives nullopt, which keeps "never stored" apart from a stored template without
    // fields.
    std::optional<Json> receiptMeta(int templateType) {
        const auto rows = enterprise->connection()->rawQuery(
            "SELECT meta FROM receipt WHERE company_id = ? AND template_type = ?",
            {kSettingsCompanyId, templateType});
        if (rows.empty()) return std::nullopt;
        // Parsing the text makes comparisons independent of spacing and key order.
        return Json::parse(*rows[0].value("meta").toText());
    }
    // Every table a settings worker writes, as text, for before/after comparisons.
    std::string everySettingsTable() {
        // The object keeps its keys sorted, so equal tables give equal text. A worker that starts
        // writing another table needs that table added here, or the before and after checks will
        // not notice the change.
        Json all = Json::object();
        for (const char* table : {"company", "store", "receipt", "device_identifier", "orderNumber"})
            all[std::string("enterprise.") + table] = enterpriseRows(table);
        all["store.category"] = storeRows("category");
        for (const char* table : {"enterprise", "company", "store", "user_company", "user_store",
                                  "company_app_user", "sync_timestamp"})
            all[std::string("app.") + table] = appRows(table);
        return all.dump();
    }

    devserver::DevServer server;
    std::shared_ptr<StoreDatabase> store;
    std::shared_ptr<EnterpriseDatabase> enterprise;
    std::shared_ptr<AppDatabase> app;
};

// One run of the full set is checked from both ends: the rows in the three databases and the
// requests the server received.
TEST_F(SettingsPullWorkersTest, OneCycleStoresEverySettingAsTheServerSendsIt) {
    ASSERT_TRUE(runAll(settingsWorkers()));

    const auto company = enterpriseRows("company");
    ASSERT_EQ(company.size(), 1u);
    // The company id is stored as text, so it is compared with a string, while the store id below
    // is a number.
    EXPECT_EQ(company[0]["id"], kSettingsCompanyId);
    EXPECT_EQ(company[0]["mandatory_inventory_verification"], 2);
    EXPECT_EQ(company[0]["limit_price_setting"], 1);
    EXPECT_EQ(company[0]["pos_customer_credit_enabled"], 1);
    EXPECT_EQ(company[0]["auto_authorize_customer_credit"], 0);

    const auto storeRow = enterpriseRows("store");
    ASSERT_EQ(storeRow.size(), 1u);
    EXPECT_EQ(storeRow[0]["id"], kSettingsStoreId);
    EXPECT_EQ(storeRow[0]["burden"], 0);
    // The payment methods are kept as one JSON text in the store row, with sub-methods nested as
    // children.
    const Json payTypes = Json::parse(storeRow[0]["pay_type_list"].get<std::string>());
    ASSERT_EQ(payTypes.size(), 4u);
    EXPECT_EQ(payTypes[1]["name"], "Mobile money");
    EXPECT_EQ(payTypes[1]["children"][0]["name"], "M-Wallet");
    EXPECT_EQ(payTypes[2]["status"], 0);  // a switched-off method is stored too

    EXPECT_EQ(receiptMeta(0), storedTemplateOf("print_config_refund_receipt.json"));
    EXPECT_EQ(receiptMeta(1), storedTemplateOf("print_config_sale_receipt.json"));

    const auto devices = enterpriseRows("device_identifier");
    ASSERT_EQ(devices.size(), 3u);
    EXPECT_EQ(devices[1]["device_no"], "PAVU-7F3A-0002");
    EXPECT_EQ(devices[1]["device_identifier"], 2);
    // A device of store 312 is stored too, although the manager runs for store 311, so the list is
    // not filtered by store.
    EXPECT_EQ(devices[2]["store_id"], 312);

    const auto rule = enterpriseRows("orderNumber");
    ASSERT_EQ(rule.size(), 1u);
    EXPECT_EQ(rule[0]["company_id"], kSettingsCompanyId);
    // The number rule is kept whole, so the stored text must parse to exactly what the seed holds.
    EXPECT_EQ(Json::parse(rule[0]["meta"].get<std::string>()), settingsSeed("doc_number_rule.json"));

    const auto category = storeRows("category");
    ASSERT_EQ(category.size(), 1u);
    EXPECT_EQ(category[0]["store_id"], kSettingsStoreId);
    const Json tree = Json::parse(category[0]["meta"].get<std::string>());
    ASSERT_EQ(tree.size(), 2u);
    EXPECT_EQ(tree[0]["name"], "Drinks");
    EXPECT_EQ(tree[0]["sub"].size(), 2u);

    EXPECT_EQ(appRows("enterprise").size(), 2u);
    EXPECT_EQ(appRows("company").size(), 4u);
    EXPECT_EQ(appRows("store").size(), 3u);
    const auto version = appRows("sync_timestamp");
    ASSERT_EQ(version.size(), 1u);
    EXPECT_EQ(version[0]["user_id"], kSettingsUserId);
    // This is the version that the next account pull sends back to the server as versionCode.
    EXPECT_EQ(version[0]["user_sync_time"], 7);

    // every request once, both templates by their module
    std::map<std::string, int> asked;
    std::set<std::string> modules;
    for (const auto& request : server.requests()) {
        ++asked[request.method + " " + request.path];
        // The at() call throws when a template request carries no module, so such a request cannot
        // slip through unnoticed.
        if (request.path == kPrintConfigPath) modules.insert(request.query.at("module"));
    }
    // The whole map is compared, so a request that is repeated or goes to an unexpected path fails
    // the test just as a missing one does.
    EXPECT_EQ(asked, (std::map<std::string, int>{{std::string("GET ") + kSettingsConfigPath, 1},
                                                 {std::string("GET ") + kSettingsPayTypePath, 1},
                                                 {std::string("GET ") + kPrintConfigPath, 2},
                                                 {std::string("GET ") + kSettingsDevicePath, 1},
                                                 {std::string("GET ") + kSettingsRulePath, 1},
                                                 {std::string("GET ") + kCategoryPath, 1},
                                                 {std::string("POST ") + kUserInfoPath, 1}}));
    EXPECT_EQ(modules, (std::set<std::string>{kRefundModule, kSaleModule}));
}

// Fetched again and again: one row per company, store, template type, device and rule.
TEST_F(SettingsPullWorkersTest, RepeatedCyclesKeepOneRowPerSetting) {
    // The same instances run in all cycles, so state that a worker keeps between runs is covered
    // too.
    const auto workers = settingsWorkers();
    ASSERT_TRUE(runAll(workers));
    const std::string first = everySettingsTable();
    // Cycles 0 and 2 are ordinary and cycle 1 is forced, which shows that a forced run adds no
    // second row either.
    for (int cycle = 0; cycle < 3; ++cycle) ASSERT_TRUE(runAll(workers, cycle == 1));
    EXPECT_EQ(everySettingsTable(), first);
    EXPECT_EQ(enterpriseRows("receipt").size(), 2u);
}

// The second answer lists a single device, so the test separates updating a listed row from
// removing the unlisted ones.
TEST_F(SettingsPullWorkersTest, DevicesTheServerNoLongerListsStay) {
    auto worker = std::make_shared<DeviceWorker>();
    ASSERT_TRUE(runOne(worker));
    Json renamed = settingsSeed("pos_device_mapping_list.json")[1];
    // The device at index 1 had identifier 2. The 9 must replace it in the same row, since the
    // count below stays at 3.
    renamed["deviceIdentifier"] = 9;
    answerNext(kSettingsDevicePath, Json::array({renamed}));
    ASSERT_TRUE(runOne(worker));
    const auto devices = enterpriseRows("device_identifier");
    ASSERT_EQ(devices.size(), 3u);
    std::map<std::string, int64_t> identifiers;
    // Keyed by device number, the comparison does not depend on where an updated row ends up in
    // the table.
    for (const auto& device : devices) identifiers[device["device_no"]] = device["device_identifier"];
    EXPECT_EQ(identifiers, (std::map<std::string, int64_t>{
                               {"PAVU-7F3A-0001", 1}, {"PAVU-7F3A-0002", 9}, {"PAVU-91C0-0001", 1}}));
}

TEST_F(SettingsPullWorkersTest, AFailedRequestLeavesThatCopyAsItWas) {
    // Each case names a worker, the requests to fail and a changed answer. A null answer skips the
    // last step, as it does for the templates.
    struct Case {
        const char* name;
        std::function<std::shared_ptr<AbsWorker>()> worker;
        std::vector<std::pair<const char*, std::map<std::string, std::string>>> failing;
        Json changedAnswer;  // answered by the run before the failing one
    };
    Json changedConfig = settingsSeed("business_config.json");
    // The seed stores 1 for this setting, so a 0 makes the later good answer show up as a
    // difference.
    changedConfig["limitPriceSetting"] = 0;
    Json changedDevice = settingsSeed("pos_device_mapping_list.json")[0];
    changedDevice["deviceIdentifier"] = 5;
    const std::vector<Case> cases = {
        {"company config",
         [] { return std::make_shared<CompanyConfigWorker>(); },
         {{kSettingsConfigPath, {}}},
         changedConfig},
        {"payment",
         [] { return std::make_shared<PaymentWorker>(); },
         {{kSettingsPayTypePath, {}}},
         Json::array()},
        {"device",
         [] { return std::make_shared<DeviceWorker>(); },
         {{kSettingsDevicePath, {}}},
         Json::array({changedDevice})},
        {"order rule",
         [] { return std::make_shared<OrderRuleWorker>(); },
         {{kSettingsRulePath, {}}},
         Json{{"saleOrderRule", nullptr}, {"returnOrderRule", nullptr}}},
        {"category", [] { return std::make_shared<CategoryWorker>(); }, {{kCategoryPath, {}}}, Json::array()},
        {"both templates",
         [] { return std::make_shared<ReceiptTemplateWorker>(); },
         {{kPrintConfigPath, {{"module", kRefundModule}}}, {kPrintConfigPath, {{"module", kSaleModule}}}},
         Json()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One instance goes through a good, a failing and another good run, so a failure must not
        // leave it unable to work afterwards.
        auto worker = c.worker();
        ASSERT_TRUE(runOne(worker));
        // The snapshot is taken anew in each case because the tables are not cleared, and earlier
        // cases have already left their changes in them.
        const std::string stored = everySettingsTable();
        // Both template requests need their own fault; with only one failing, the other template
        // would still be written.
        for (const auto& [path, query] : c.failing) failNext(path, query);
        EXPECT_FALSE(runOne(worker));
        EXPECT_EQ(everySettingsTable(), stored);
        // and the next good answer is stored again
        if (!c.changedAnswer.is_null()) {
            answerNext(c.failing[0].first, c.changedAnswer);
            ASSERT_TRUE(runOne(worker));
            // A difference shows that the changed answer was really written, which an unchanged
            // answer could not show.
            EXPECT_NE(everySettingsTable(), stored);
        }
    }
}

// The two templates are stored independently, yet the job answers false as soon as one of them
// fails. With the sale request failing, type 0 is stored and type 1 has no row.
TEST_F(SettingsPullWorkersTest, OneFailedTemplateRequestDoesNotKeepTheOtherFromBeingStored) {
    struct Case {
        const char* failingModule;
        int storedType;
        const char* storedSeed;
    };
    const Case cases[] = {{kSaleModule, 0, "print_config_refund_receipt.json"},
                          {kRefundModule, 1, "print_config_sale_receipt.json"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failingModule);
        // Starting from an empty table makes a row prove that this run wrote it, and a missing row
        // prove that the failed request wrote nothing.
        enterprise->connection()->rawUpdate("DELETE FROM receipt", {});
        failNext(kPrintConfigPath, {{"module", c.failingModule}});
        EXPECT_FALSE(runOne(std::make_shared<ReceiptTemplateWorker>()));
        EXPECT_EQ(receiptMeta(c.storedType), storedTemplateOf(c.storedSeed));
        // The types are 0 and 1, so 1 - storedType is the other one.
        EXPECT_EQ(receiptMeta(1 - c.storedType), std::nullopt);
    }
}

// These answers count as a success, and they overwrite the stored sale template instead of leaving
// it alone.
TEST_F(SettingsPullWorkersTest, ATemplateValueThatIsEmptyOrNoObjectStoresATemplateWithNoFieldsSet) {
    const Json nothingSet = ReceiptEntity{}.toJson();
    struct Case {
        const char* name;
        Json info;
    };
    const Case cases[] = {
        {"empty text", Json{{"module", kSaleModule}, {"templateValue", ""}}},
        {"absent", Json{{"module", kSaleModule}}},
        {"null", Json{{"templateValue", nullptr}}},
        {"a list", Json{{"templateValue", "[1, 2]"}}},
        {"no info", Json()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case stores the real template first and checks that it is there; otherwise the
        // result of the previous case could pass for this one's.
        ASSERT_TRUE(runOne(std::make_shared<ReceiptTemplateWorker>()));
        ASSERT_NE(receiptMeta(1), nothingSet);
        // The changed answer is bound to the sale module, so the refund request of the same run
        // still gets its normal template.
        answerNext(kPrintConfigPath, c.info, {{"module", kSaleModule}});
        EXPECT_TRUE(runOne(std::make_shared<ReceiptTemplateWorker>()));
        EXPECT_EQ(receiptMeta(1), nothingSet);
        EXPECT_EQ(receiptMeta(0), storedTemplateOf("print_config_refund_receipt.json"));
        EXPECT_EQ(enterpriseRows("receipt").size(), 2u);
    }
}

// A text that is no JSON at all is not taken for an empty template: the stored one stays.
TEST_F(SettingsPullWorkersTest, ATemplateValueThatIsNoJsonKeepsTheStoredTemplate) {
    ASSERT_TRUE(runOne(std::make_shared<ReceiptTemplateWorker>()));
    // The text breaks off after the colon, so parsing fails. The run answers false, in contrast to
    // the valid but unusable values of the test before.
    answerNext(kPrintConfigPath, Json{{"templateValue", "{\"paperSize\": "}}, {{"module", kSaleModule}});
    EXPECT_FALSE(runOne(std::make_shared<ReceiptTemplateWorker>()));
    EXPECT_EQ(receiptMeta(1), storedTemplateOf("print_config_sale_receipt.json"));
}

// An empty list is a store without methods; no list at all is no answer and keeps the stored one.
TEST_F(SettingsPullWorkersTest, AnEmptyPaymentListReplacesTheStoredOneAndAnAbsentOneKeepsIt) {
    for (const Json& answer : {Json::array(), Json()}) {
        SCOPED_TRACE(answer.dump());
        // The first turn leaves an empty list behind, so the four methods are stored again before
        // the next answer is tried.
        ASSERT_TRUE(runOne(std::make_shared<PaymentWorker>()));
        ASSERT_EQ(Json::parse(enterpriseRows("store")[0]["pay_type_list"].get<std::string>()).size(), 4u);
        answerNext(kSettingsPayTypePath, answer);
        // Whether the answer is a list decides both expectations: [] gives true and 0 methods,
        // null gives false and leaves the 4.
        EXPECT_EQ(runOne(std::make_shared<PaymentWorker>()), answer.is_array());
        EXPECT_EQ(Json::parse(enterpriseRows("store")[0]["pay_type_list"].get<std::string>()).size(),
                  answer.is_array() ? 0u : 4u);
    }
}

TEST_F(SettingsPullWorkersTest, BothTemplateRequestsAreInFlightTogether) {
    server.addFault({.path = kPrintConfigPath, .times = 2, .hold = true});
    auto worker = std::make_shared<ReceiptTemplateWorker>();
    auto manager = managerFor({worker});
    // The job is kept and not awaited yet, because awaiting it here would wait for answers that
    // the server is still holding.
    auto job = worker->run(manager, false);
    // If the worker waited for one answer before asking for the next, the count would stay at 1
    // and this wait would fail.
    EXPECT_TRUE(testing::waitUntil([&] { return server.heldRequests() == 2; }));
    server.releaseHeld();
    EXPECT_TRUE(await(std::move(job)));
    EXPECT_EQ(enterpriseRows("receipt").size(), 2u);
}

// The server holds the answer, the manager is stopped, then the answer comes: nothing is written.
TEST_F(SettingsPullWorkersTest, AStopBetweenRequestAndWriteLeavesTheTablesUntouched) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<AbsWorker>()> worker;
        const char* path;
        // The number of requests that must be held before the stop; the template worker sends two,
        // the others one each.
        int requests;
    };
    const Case cases[] = {
        {"company config", [] { return std::make_shared<CompanyConfigWorker>(); }, kSettingsConfigPath, 1},
        {"payment", [] { return std::make_shared<PaymentWorker>(); }, kSettingsPayTypePath, 1},
        {"receipt templates", [] { return std::make_shared<ReceiptTemplateWorker>(); }, kPrintConfigPath, 2},
        {"device", [] { return std::make_shared<DeviceWorker>(); }, kSettingsDevicePath, 1},
        {"order rule", [] { return std::make_shared<OrderRuleWorker>(); }, kSettingsRulePath, 1},
        {"category", [] { return std::make_shared<CategoryWorker>(); }, kCategoryPath, 1},
        {"account data", [] { return std::make_shared<EnterpriseCompanyApplicationUserinfoWorker>(); },
         kUserInfoPath, 1},
    };
    // A single snapshot taken before any run serves all the cases, since none of them is allowed
    // to write.
    const std::string untouched = everySettingsTable();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.addFault({.path = c.path, .times = c.requests, .hold = true});
        auto worker = c.worker();
        auto manager = managerFor({worker});
        auto job = worker->run(manager, false);
        // The stop must come after the requests have arrived, otherwise the test would cover a job
        // stopped before it asked for anything.
        ASSERT_TRUE(testing::waitUntil([&] { return server.heldRequests() == c.requests; }));
        // Stopping before the release is the point of this order: the answer is good, but by the
        // time it arrives the manager is no longer running.
        manager->exit();
        server.releaseHeld();
        EXPECT_FALSE(await(std::move(job)));
        EXPECT_EQ(everySettingsTable(), untouched);
    }
}

// The version travels through the sync_timestamp table: the first pull stores 7, and the later
// pulls send it back. The first body has forceRefresh true even though that run was not forced.
TEST_F(SettingsPullWorkersTest, TheAccountPullSendsTheStoredVersionAndTheRunsForceFlag) {
    auto worker = std::make_shared<EnterpriseCompanyApplicationUserinfoWorker>();
    ASSERT_TRUE(runOne(worker));
    ASSERT_TRUE(runOne(worker));
    ASSERT_TRUE(runOne(worker, /*force=*/true));
    std::vector<Json> bodies;
    // Only the bodies of the account path are collected, in the order they arrived, so the indexes
    // below match the three runs.
    for (const auto& request : server.requests())
        if (request.path == kUserInfoPath) bodies.push_back(Json::parse(request.body));
    ASSERT_EQ(bodies.size(), 3u);
    EXPECT_EQ(bodies[0], (Json{{"versionCode", 0}, {"forceRefresh", true}}));  // nothing stored yet
    EXPECT_EQ(bodies[1], (Json{{"versionCode", 7}, {"forceRefresh", false}}));
    EXPECT_EQ(bodies[2], (Json{{"versionCode", 7}, {"forceRefresh", true}}));
}

// The fixture's databases stay open but are not handed to the workers, so the test can still read
// them afterwards and find them empty.
TEST_F(SettingsPullWorkersTest, WithoutDatabasesNothingIsWrittenAndTheDeviceJobFails) {
    WorkerManagerContext context;  // no databases
    context.storeId = kSettingsStoreId;
    context.companyId = kSettingsCompanyId;
    context.userId = kSettingsUserId;
    // Leaving the database out of the context is not enough, because it could still be found
    // through DI.
    core_module::DI::unregister<EnterpriseDatabase>();
    for (const auto& worker : settingsWorkers()) {
        SCOPED_TRACE(std::string(worker->kind()));
        auto manager = WorkerManager::create(context, {worker});
        await(worker->run(manager, false));
        // The outcome of the run is not checked in this loop; what counts is that each worker
        // returns to idle and does not stay marked as running.
        EXPECT_EQ(worker->status(), WorkerStatus::idle);
    }
    // For the device job the result itself is checked: without a database to write to it has to
    // answer false.
    EXPECT_FALSE(await(std::make_shared<DeviceWorker>()->run(
        WorkerManager::create(context, std::vector<std::shared_ptr<AbsWorker>>{}), false)));
    EXPECT_TRUE(enterpriseRows("company").empty());
    EXPECT_TRUE(enterpriseRows("receipt").empty());
    EXPECT_TRUE(storeRows("category").empty());
    EXPECT_TRUE(appRows("enterprise").empty());
}

}  // namespace
}  // namespace data_module
