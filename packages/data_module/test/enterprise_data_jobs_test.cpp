/*
 * Runs the company config, order rule, payment and device jobs, plus the member pull call, over
 * HTTP against a local dev server and checks the rows they leave in a SQLite file. The server
 * answers from seed files unless a test has queued a fault, which replaces the answer for one
 * request to one path. A job is given its company, store, database provider and stop check through
 * a context, while the device job finds its database in the DI container. Tests therefore queue a
 * fault just before the run it is meant for, and register the database before a device run that
 * should succeed.
 */
#include "data_module/src/sync_worker/worker/enterprise_data_jobs.h"
#include "core_base/src/di/di.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/api/enterprise_pull_api.h"
#include "data_module/src/api/map_ext.h"
#include "data_module/src/api/settings_answer_shape.h"
#include "data_module/src/db/enterprise_database.h"
#include "data_module/src/entity/device_no_entity.h"
#include "data_module/src/entity/member_sync_entity.h"
#include "data_module/src/entity/store_payment_entity.h"
#include "data_module/test/db_test_fixture.h"
#include "tests/support/await_task.h"
#include "tools/devserver/dev_server.h"
#include "zq_http_kit/src/api_service.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace data_module {
namespace {

using json::Json;
using pavu_test::await;

constexpr const char* kConfigPath = "/api/pos/posPull/getBusinessConfig";
constexpr const char* kDevicePath = "/api/user/posDeviceMapping/list";
constexpr const char* kRulePath = "/api/pos/posPull/getDocNumberRule";
constexpr const char* kPayTypePath = "/api/user/posUserRetailStore/getStorePayType";

// Reads the same seed folder that the server answers from, so a test can compare stored rows with
// the answer or alter one field of it. A missing file makes the parse throw.
Json jobSeed(const char* file) {
    std::ifstream in(devserver::DevServer::defaultSeedDir() / file);
    return Json::parse(in);
}

// Wraps a payload as a successful answer. A null payload gives "info":null, which is a different
// answer from an envelope that has no "info" key.
std::string jobEnvelope(const Json& info) {
    return Json{{"code", "1"}, {"message", "ok"}, {"info", info}}.dump();
}

// Members are destroyed in reverse order, so the API client goes before the server it talks to.
class EnterpriseDataJobsTest : public testing::DbTest {
public:
    void SetUp() override {
        DbTest::SetUp();
        initDataJsonConvert();
        // The server has to be running before its base URL is read for the client below; a result
        // of 0 or less ends the set-up here.
        ASSERT_GT(server.start(), 0);
        // With an empty interceptor list, the bodies and paths the server records are those the
        // calls built themselves.
        api = std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{});
        enterprise = std::make_shared<EnterpriseDatabase>();
        ASSERT_TRUE(enterprise->openAt(root() / "database_prod" / "12" / "enterprise_12.db"));
    }
    // The registration is dropped before the database is closed, so the container does not hand
    // out a closed one. This runs for tests that registered nothing as well. The base class comes
    // last because the database file lies under its root().
    void TearDown() override {
        core_module::DI::unregister<EnterpriseDatabase>();
        enterprise->close();
        DbTest::TearDown();
    }

    // Company 1870 and store 311 are the ids the tests look for in the stored rows. The provider
    // lambda holds its own shared pointer to the database, and the stop answer is fixed when the
    // context is built, so a stopped job sees true from its first check.
    EnterpriseJobContext context(bool stopped = false) {
        return {"1870", 311, [db = enterprise] { return db; }, [stopped] { return stopped; }};
    }
    // A table name cannot be bound as a statement parameter, so it is put into the text; callers
    // pass literals. Ordering by rowid makes positions such as devices[1] and the snapshot texts
    // repeatable.
    std::vector<zq_database_kit::DbRow> rows(const std::string& table) {
        return enterprise->connection()->rawQuery("SELECT * FROM `" + table + "` ORDER BY rowid");
    }
    // The fault is used up by one request, after which the path answers with its seed again.
    void failNext(const char* path) { server.addFault({.path = path, .status = 500, .times = 1}); }
    // Only the body is replaced, so the client sees a well-formed success whose content is the
    // given payload.
    void answerNext(const char* path, const Json& info) {
        server.addFault({.path = path, .body = jobEnvelope(info), .times = 1});
    }

    devserver::DevServer server;
    std::shared_ptr<zq_http_kit::ApiService> api;
    std::shared_ptr<EnterpriseDatabase> enterprise;
};

// The two optional arguments are the update time and the highest id already held. When absent they
// must vanish from the body rather than be sent as null.
TEST_F(EnterpriseDataJobsTest, TheMemberPullBodyLeavesOutKeysWithoutValue) {
    const auto first = await(incrPullMember(*api, false, std::nullopt, std::nullopt));
    ASSERT_TRUE(first.isRight()) << first.left().toString();
    ASSERT_TRUE(first.right() && first.right()->offlineData);
    EXPECT_EQ(first.right()->serverTime, "2024-03-05 10:20:00");
    // The number of members equals the page size of 100 that the request body asks for.
    EXPECT_EQ(first.right()->offlineData->size(), 100u);

    const auto next = await(incrPullMember(*api, true, 5100, "2024-03-01 00:00:00"));
    ASSERT_TRUE(next.isRight());

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/api/user/posMember/incrPullMemberV2");
    // Bodies are compared as text, so the order of the keys is pinned along with their values.
    EXPECT_EQ(requests[0].body, R"({"size":100,"forceSync":false})");
    EXPECT_EQ(requests[1].body,
              R"({"lastUpdateTime":"2024-03-01 00:00:00","size":100,"lastMaxId":5100,"forceSync":true})");

    // A 500 arrives as the left side of the result; the call does not throw.
    failNext("/api/user/posMember/incrPullMemberV2");
    EXPECT_TRUE(await(incrPullMember(*api, false, std::nullopt, std::nullopt)).isLeft());
}

// Only null counts as no value: of the six entries, "a" and "f" go, while 0, the empty text, false
// and the empty list stay.
TEST_F(EnterpriseDataJobsTest, RemovingNullValuesKeepsEveryOtherEntry) {
    const Json map = {{"a", nullptr},       {"b", 0},      {"c", ""}, {"d", false},
                      {"e", Json::array()}, {"f", nullptr}};
    EXPECT_EQ(MapExt::removeNullValues(map).dump(), R"({"b":0,"c":"","d":false,"e":[]})");
    EXPECT_EQ(MapExt::removeNullValues(Json::object()), Json::object());
}

// One answer feeds two tables: the flags go to the company row and "burden" goes to the row of the
// context's store.
TEST_F(EnterpriseDataJobsTest, TheCompanyConfigJobStoresTheConfigurationAndTheStoreBurden) {
    EXPECT_TRUE(await(runCompanyConfigJob(api, context())));
    auto company = rows("company");
    ASSERT_EQ(company.size(), 1u);
    EXPECT_EQ(company[0].value("id").toText(), "1870");
    EXPECT_EQ(company[0].value("mandatory_inventory_verification").toInt(), 2);
    EXPECT_EQ(company[0].value("limit_price_setting").toInt(), 1);
    auto store = rows("store");
    ASSERT_EQ(store.size(), 1u);
    EXPECT_EQ(store[0].value("id").toInt(), 311);
    EXPECT_EQ(store[0].value("burden").toInt(), 0);

    // The second answer flips two values, limitPriceSetting from 1 to 0 and burden from 0 to 1.
    // The first row must show them, so a job that merely appended a row and left the old one in
    // front would fail here.
    Json changed = jobSeed("business_config.json");
    changed["burden"] = true;
    changed["limitPriceSetting"] = 0;
    answerNext(kConfigPath, changed);
    EXPECT_TRUE(await(runCompanyConfigJob(api, context())));
    EXPECT_EQ(rows("company")[0].value("limit_price_setting").toInt(), 0);
    EXPECT_EQ(rows("store")[0].value("burden").toInt(), 1);
    EXPECT_EQ(server.requests().at(0).method, "GET");
    EXPECT_EQ(server.requests().at(0).path, kConfigPath);
}

// Each job is run after a server error, then already stopped, then without a database provider,
// and has to answer false. The tables are read once at the end, so a write by any of these runs
// would show.
TEST_F(EnterpriseDataJobsTest, JobsStoreNothingOnAFailureOnceStoppedOrWithoutADatabase) {
    struct Case {
        const char* name;
        const char* path;
        std::function<QCoro::Task<bool>(std::shared_ptr<zq_http_kit::ApiService>, EnterpriseJobContext)> job;
    };
    const std::vector<Case> cases = {
        {"company config", kConfigPath, &runCompanyConfigJob},
        {"order rule", kRulePath, &runOrderRuleJob},
        {"payment", kPayTypePath, &runPaymentJob},
        {"device", kDevicePath, &runDeviceJob},
    };
    // The device job needs the registered database to get as far as its answer; without it the job
    // would throw instead of answering false.
    core_module::DI::registerSingleton<EnterpriseDatabase>(enterprise);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // This fault is spent by the first run. The stopped run would get the seed answer, so its
        // false comes from the stop check and not from the server.
        failNext(c.path);
        EXPECT_FALSE(await(c.job(api, context())));
        EXPECT_FALSE(await(c.job(api, context(true))));
        // The device job takes its database from the container, so an empty provider in the
        // context would not make it fail. The name is turned into a std::string because comparing
        // two char pointers would compare addresses.
        if (std::string(c.name) != "device") {
            auto none = context();
            // The provider itself is empty here, which differs from a provider that returns null.
            none.enterpriseDatabase = nullptr;
            EXPECT_FALSE(await(c.job(api, none)));
        }
    }
    // Four tables cover the four jobs: the config job writes company and store, the payment job
    // store, and the others one table each.
    for (const char* table : {"company", "store", "orderNumber", "device_identifier"}) {
        SCOPED_TRACE(table);
        EXPECT_TRUE(rows(table).empty());
    }
}

// One missing flag refuses the whole configuration: no company row is written with a default in
// its place, and exactly one error is reported.
TEST_F(EnterpriseDataJobsTest, AConfigurationLackingAFlagIsNotStored) {
    Json lacking = jobSeed("business_config.json");
    lacking.erase("autoAuthorizeCustomerCredit");
    answerNext(kConfigPath, lacking);
    EXPECT_FALSE(await(runCompanyConfigJob(api, context())));
    EXPECT_TRUE(rows("company").empty());
    EXPECT_EQ(reporter->errors.size(), 1u);

    answerNext(kConfigPath, nullptr);  // no configuration at all
    EXPECT_FALSE(await(runCompanyConfigJob(api, context())));
    EXPECT_TRUE(rows("company").empty());
}

// The first run throws although its context carries a database, because this job asks the
// container and not the context. Later runs separate two kinds of failure: an unusable answer
// gives false, while a database error leaves the job as an exception.
TEST_F(EnterpriseDataJobsTest, TheDeviceJobStoresTheDevicesOfTheRegisteredDatabase) {
    // without an enterprise database the job fails
    EXPECT_ANY_THROW(await(runDeviceJob(api, context())));

    core_module::DI::registerSingleton<EnterpriseDatabase>(enterprise);
    EXPECT_TRUE(await(runDeviceJob(api, context())));
    const auto devices = rows("device_identifier");
    ASSERT_EQ(devices.size(), 3u);
    EXPECT_EQ(devices[1].value("device_no").toText(), "PAVU-7F3A-0002");
    EXPECT_EQ(devices[1].value("device_identifier").toInt(), 2);
    // The meta column keeps the whole item as it was received. Both sides are compared as parsed
    // JSON, so spacing does not matter, and index 1 on both sides shows that the list's order is
    // kept.
    EXPECT_EQ(Json::parse(*devices[1].value("meta").toText()), jobSeed("pos_device_mapping_list.json")[1]);

    answerNext(kDevicePath, nullptr);  // no list: the devices stay, and the job says it failed
    EXPECT_FALSE(await(runDeviceJob(api, context())));
    EXPECT_EQ(rows("device_identifier").size(), 3u);

    // a write that fails ends the job with the failure
    enterprise->connection()->execute("DROP TABLE device_identifier");
    // With the table gone the server's answer is fine again, so the exception can only stem from
    // the write.
    EXPECT_THROW(await(runDeviceJob(api, context())), zq_database_kit::DbException);
}

// The rule is stored whole in meta under the context's company id, since the answer is compared
// complete with the seed. As with the devices, a null answer gives false and a failed write
// throws.
TEST_F(EnterpriseDataJobsTest, TheOrderRuleJobStoresTheRuleOfTheCurrentCompany) {
    EXPECT_TRUE(await(runOrderRuleJob(api, context())));
    const auto stored = rows("orderNumber");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].value("company_id").toText(), "1870");
    EXPECT_EQ(Json::parse(*stored[0].value("meta").toText()), jobSeed("doc_number_rule.json"));

    answerNext(kRulePath, nullptr);  // no rule: nothing to store
    EXPECT_FALSE(await(runOrderRuleJob(api, context())));
    EXPECT_EQ(rows("orderNumber").size(), 1u);

    enterprise->connection()->execute("DROP TABLE orderNumber");
    EXPECT_THROW(await(runOrderRuleJob(api, context())), zq_database_kit::DbException);
}

// The payment list is one JSON text in the store's row, so a run replaces the list as a whole.
TEST_F(EnterpriseDataJobsTest, ThePaymentJobStoresTheListOfTheCurrentStore) {
    EXPECT_TRUE(await(runPaymentJob(api, context())));
    auto stored = rows("store");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].value("id").toInt(), 311);
    // The expected text goes through the entities, as the stored text holds their JSON and not the
    // raw answer. It is compared as a dump, so the key order written by toJson counts.
    const auto list = fromJsonAsT<List<StorePaymentEntity>>(jobSeed("store_pay_type.json"));
    Json expected = Json::array();
    for (const auto& payment : *list) expected.push_back(payment.toJson());
    EXPECT_EQ(stored[0].value("pay_type_list").toText(), expected.dump());

    answerNext(kPayTypePath, nullptr);  // no list: the methods stay, and the job says it failed
    EXPECT_FALSE(await(runPaymentJob(api, context())));
    EXPECT_EQ(rows("store")[0].value("pay_type_list").toText(), expected.dump());

    // An empty list and a null answer must not be treated alike: the list overwrites the stored
    // methods with "[]" and succeeds, while null leaves them and fails.
    answerNext(kPayTypePath, Json::array());  // a store without methods is a list too
    EXPECT_TRUE(await(runPaymentJob(api, context())));
    EXPECT_EQ(rows("store")[0].value("pay_type_list").toText(), "[]");
}

// A wrong answer is refused whole: what is stored stays as it was and the job reports the
// failure. The right shapes around each wrong one are stored, so the table shows the line.
TEST_F(EnterpriseDataJobsTest, AnAnswerOfTheWrongShapeLeavesTheStoredSettingsAndFails) {
    using Job =
        std::function<QCoro::Task<bool>(std::shared_ptr<zq_http_kit::ApiService>, EnterpriseJobContext)>;
    struct Case {
        const char* name;
        const char* path;
        Job job;
        std::vector<const char*> tables;  // what the job writes
        std::optional<Json> answer;       // absent: an envelope without "info"
        // Used twice per case: as the job's expected result and as whether the snapshot has to
        // change.
        bool stored;
    };
    // One byte past the cap, the shortest text that is too long.
    const std::string tooLong(kMaxSettingTextBytes + 1, 'n');
    const Json config = jobSeed("business_config.json");
    // Works on a copy with a single key changed, so a refusal can only be due to that key.
    auto configWith = [&config](const char* key, Json value) {
        Json changed = config;
        changed[key] = std::move(value);
        return changed;
    };
    // The part lands under "saleOrderRule": saleRule(5) gives {"saleOrderRule":5}. In the calls
    // below, nested braces of key and value pairs become JSON objects.
    auto saleRule = [](Json part) { return Json{{"saleOrderRule", std::move(part)}}; };
    const Job payment = &runPaymentJob;
    const Job devices = &runDeviceJob;
    const Job rule = &runOrderRuleJob;
    const Job company = &runCompanyConfigJob;
    const std::vector<const char*> paymentTables{"store"};
    const std::vector<const char*> deviceTables{"device_identifier"};
    const std::vector<const char*> ruleTables{"orderNumber"};
    const std::vector<const char*> companyTables{"company", "store"};
    const Json device = {{"storeId", 311}, {"deviceNo", "PAVU-1"}, {"deviceIdentifier", 4}};
    // Returns a list holding one changed device, the shape the job expects. The case "devices: a
    // map" passes the bare object instead and is refused for lacking the list.
    auto deviceWith = [&device](const char* key, Json value) {
        Json changed = device;
        changed[key] = std::move(value);
        return Json::array({changed});
    };
    // Near pairs mark the limits. The id "7" is stored but "one" is refused; a null "children"
    // passes but the text "none" does not; a digit of 4 is stored but 1000000000 is refused; the
    // flag text "0" is stored but "on" is refused. A new rule for shapes should get a case on both
    // sides. Json(nullptr) sends a null "info", while std::nullopt sends none.
    const std::vector<Case> cases{
        {"payment: null", kPayTypePath, payment, paymentTables, Json(nullptr), false},
        {"payment: missing", kPayTypePath, payment, paymentTables, std::nullopt, false},
        {"payment: a text", kPayTypePath, payment, paymentTables, Json("cash"), false},
        {"payment: a number", kPayTypePath, payment, paymentTables, Json(5), false},
        {"payment: a map", kPayTypePath, payment, paymentTables, Json{{"id", 1}, {"name", "Cash"}}, false},
        {"payment: a long text", kPayTypePath, payment, paymentTables, Json(tooLong), false},
        {"payment: items no maps", kPayTypePath, payment, paymentTables, Json::array({1, "x"}), false},
        {"payment: a map as name", kPayTypePath, payment, paymentTables,
         Json::array({{{"id", 1}, {"name", Json::object()}}}), false},
        {"payment: a name past the cap", kPayTypePath, payment, paymentTables,
         Json::array({{{"id", 1}, {"name", tooLong}}}), false},
        {"payment: a word as id", kPayTypePath, payment, paymentTables, Json::array({{{"id", "one"}}}),
         false},
        {"payment: children no list", kPayTypePath, payment, paymentTables,
         Json::array({{{"id", 1}, {"children", "none"}}}), false},
        {"payment: a wrong child", kPayTypePath, payment, paymentTables,
         Json::array({{{"id", 1}, {"children", Json::array({{{"status", Json::array()}}})}}}), false},
        {"payment: ids as texts", kPayTypePath, payment, paymentTables,
         Json::array({{{"id", "7"}, {"name", "Cash"}, {"children", nullptr}}}), true},

        {"devices: null", kDevicePath, devices, deviceTables, Json(nullptr), false},
        {"devices: a map", kDevicePath, devices, deviceTables, device, false},
        {"devices: maps of other keys", kDevicePath, devices, deviceTables, Json::array({{{"x", 1}}}), false},
        {"devices: a map as number", kDevicePath, devices, deviceTables,
         deviceWith("deviceNo", Json::object()), false},
        {"devices: a word as store", kDevicePath, devices, deviceTables, deviceWith("storeId", "abc"), false},
        {"devices: a fraction", kDevicePath, devices, deviceTables, deviceWith("deviceIdentifier", 1.5),
         false},
        {"devices: a long name", kDevicePath, devices, deviceTables, deviceWith("deviceName", tooLong),
         false},
        {"devices: one right", kDevicePath, devices, deviceTables, Json::array({device}), true},

        {"rule: a list", kRulePath, rule, ruleTables, Json::array(), false},
        {"rule: no sale rule", kRulePath, rule, ruleTables, Json{{"other", 1}}, false},
        {"rule: a number", kRulePath, rule, ruleTables, saleRule(5), false},
        {"rule: a word as width", kRulePath, rule, ruleTables, saleRule({{"list", {{"digit", "abc"}}}}),
         false},
        {"rule: a billion digits", kRulePath, rule, ruleTables, saleRule({{"list", {{"digit", 1000000000}}}}),
         false},
        {"rule: a map as flag", kRulePath, rule, ruleTables,
         saleRule({{"time", {{"state", Json::object()}}}}), false},
        {"rule: a prefix past the cap", kRulePath, rule, ruleTables,
         saleRule({{"time", {{"text", tooLong}}}}), false},
        {"rule: a wrong return rule", kRulePath, rule, ruleTables,
         Json{{"saleOrderRule", Json::object()}, {"returnOrderRule", "x"}}, false},
        {"rule: a counter rule", kRulePath, rule, ruleTables,
         saleRule({{"list", {{"nums", 1}, {"text", "S"}, {"digit", 4}, {"state", true}}}}), true},

        {"company: a map as flag", kConfigPath, company, companyTables,
         configWith("limitPriceSetting", Json::object()), false},
        {"company: a word as flag", kConfigPath, company, companyTables, configWith("allowFutureDate", "on"),
         false},
        {"company: a list as burden", kConfigPath, company, companyTables,
         configWith("burden", Json::array()), false},
        {"company: flags as texts", kConfigPath, company, companyTables, configWith("limitPriceSetting", "0"),
         true},
    };
    core_module::DI::registerSingleton<EnterpriseDatabase>(enterprise);
    // Turns the rows into one text, for instance "id=311;" for an integer column. A value that is
    // neither integer nor text adds only its column name, so a change within such a value would go
    // unnoticed.
    auto snapshot = [this](const std::vector<const char*>& tables) {
        std::string text;
        for (const char* table : tables)
            for (const auto& row : rows(table)) {
                for (const auto& [column, value] : row) {
                    text += column + "=";
                    if (value.isInt()) text += std::to_string(*value.toInt());
                    if (value.isText()) text += *value.toText();
                    text += ";";
                }
                text += "\n";
            }
        return text;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops a fault an earlier case may have left unused; otherwise it would answer the seed
        // run below.
        server.clearFaults();
        ASSERT_TRUE(await(c.job(api, context())));  // the seed's answer is stored first
        const std::string before = snapshot(c.tables);
        // Two empty snapshots would be equal and prove nothing, so rows must exist before the
        // wrong answer is sent.
        ASSERT_FALSE(before.empty());
        server.addFault(
            {.path = c.path,
             .body = c.answer ? jobEnvelope(*c.answer) : Json{{"code", "1"}, {"message", "ok"}}.dump(),
             .times = 1});
        EXPECT_EQ(await(c.job(api, context())), c.stored);
        const std::string after = snapshot(c.tables);
        // A stored case must alter the text, so its answer has to differ from the seed. For
        // example, limitPriceSetting as "0" replaces the seed's 1; sending "1" would be accepted
        // yet fail here.
        EXPECT_EQ(after == before, !c.stored) << before << after;
    }
}

}  // namespace
}  // namespace data_module
