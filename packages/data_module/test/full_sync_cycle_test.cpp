// One whole cycle of the fourteen data workers on the real sync thread, started with the messages
// the application sends at start-up and store choice, against tools/devserver.

#include "sync_handlers_fixture.h"

#include "core_base/src/base/event_hub.h"
#include "data_module/src/entity/receipt_entity.h"
#include "tools/devserver/dev_server.h"
#include "tools/devserver/receipt_template_stand_in.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace data_module {
namespace {

using json::Json;
using zq_database_kit::Database;

// The file name store_311.db in storeFile() repeats this id, so the two have to change together.
constexpr int64_t kCycleStoreId = 311;
constexpr const char* kCycleCompanyId = "1870";

// The stream is handed to the parser unchecked: a missing seed file shows up as a parse exception,
// not as an empty page.
Json cycleSeed(const char* file) {
    std::ifstream in(devserver::DevServer::defaultSeedDir() / file);
    return Json::parse(in);
}

std::string cycleEnvelope(const Json& info) {
    return Json{{"code", "1"}, {"message", "ok"}, {"info", info}}.dump();
}

// Puts a local server behind the sync fixture. The server's address reaches the code under test
// only through an environment variable, so the order in SetUp() and TearDown() matters as much as
// the steps themselves.
class FullSyncCycleTest : public testing::SyncHandlersTest {
public:
    void SetUp() override {
        // The server has to be up first because its base URL goes into the variable, and the
        // variable has to be set before the base SetUp() so that whatever it starts finds the
        // local address.
        ASSERT_GT(server.start(), 0);
        savedApiBase = qgetenv("PAVU_API_BASE_URL");
        qputenv("PAVU_API_BASE_URL", QByteArray::fromStdString(server.baseUrl()));
        SyncHandlersTest::SetUp();
        // each cursor pull: its seed page once, then nothing new
        const std::pair<const char*, const char*> pulls[] = {
            {"/api/pos/posPull/storeGoodsOfflineRecordV3", "store_goods_offline_record_v3.json"},
            {"/api/pos/posPull/offlinePriceAndPublishRecordV3", "offline_price_and_publish_record_v3.json"},
            {"/api/pos/posPull/getPosInvSerialStockV2", "pos_inv_serial_stock_v2.json"},
            {"/api/user/posMember/incrPullMemberV2", "incr_pull_member_v2.json"},
        };
        for (const auto& [path, seed] : pulls) {
            // The single-use page is added ahead of the lasting empty one, and the row counts
            // below rest on that order: a pull first gets its records, then an empty offlineData
            // that tells it to stop.
            server.addFault({.path = path, .body = cycleEnvelope(cycleSeed(seed)), .times = 1});
            server.addFault({.path = path,
                             .body = cycleEnvelope(Json{{"serverTime", "2024-03-05 12:00:00"},
                                                        {"offlineData", Json::array()}})});
        }
    }
    // Undoes SetUp() backwards: the base fixture is torn down while the server still answers, and
    // the server stops last.
    void TearDown() override {
        SyncHandlersTest::TearDown();
        // qgetenv() gives an empty array for an unset variable, so an empty saved value is
        // restored by removing the variable.
        if (savedApiBase.isEmpty()) {
            qunsetenv("PAVU_API_BASE_URL");
        } else {
            qputenv("PAVU_API_BASE_URL", savedApiBase);
        }
        server.stop();
    }

    // The application's order: flavor, user database, HTTP client, store files, session.
    void startSession() {
        // The messages build on each other and each goes through ok(), so keep the sequence. The
        // store and company ids are sent twice, as text in the HTTP headers and again in their own
        // messages, and both have to name the same store and company.
        openAppDatabase();
        InitDioMessage dio;
        dio.headers =
            JsonMap(Json{{"store_id", std::to_string(kCycleStoreId)}, {"company_id", kCycleCompanyId}});
        ok<JsonValue>(std::move(dio));
        openEnterprise();
        SetUserIdMessage user;
        user.userId = 42;
        ok<JsonValue>(std::move(user));
        SetCompanyMessage company;
        company.company.id = kCycleCompanyId;
        company.company.companyName = "Pavu Retail";
        ok<JsonValue>(std::move(company));
        SetStoreIdMessage store;
        store.storeId = kCycleStoreId;
        ok<JsonValue>(std::move(store));
    }

    std::shared_ptr<Database> storeFile() {
        return Database::open(root() / "database_dev" / "12" / "store_311.db");
    }
    std::shared_ptr<Database> enterpriseFile() { return Database::open(enterprisePath()); }
    // A table name cannot be bound as a parameter, so it is joined into the text; pass literals
    // only. COUNT(*) yields exactly one non-null row even for an empty table, which is why the
    // first row is read without a check.
    static int64_t countOf(Database& db, const std::string& table) {
        return *db.rawQuery("SELECT COUNT(*) AS n FROM `" + table + "`")[0].value("n").toInt();
    }

    devserver::DevServer server;
    QByteArray savedApiBase;
};

TEST_F(FullSyncCycleTest, OneCycleOfAllWorkersFillsEveryTableAndAnnouncesNewGoodsOnce) {
    std::vector<double> progress;
    int refreshes = 0;
    // Both listeners are in place before the session starts, otherwise the opening 0.0 could be
    // missed. They write to the locals above by reference.
    auto progressEvents = core_module::EventHub::on<SyncDataProgressMessage>().listen(
        [&](const SyncDataProgressMessage& e) { progress.push_back(e.progress); });
    auto refreshEvents =
        core_module::EventHub::on<RefreshGoodsEvent>().listen([&](const RefreshGoodsEvent&) { ++refreshes; });

    startSession();
    ok<JsonValue>(StartSchedulingSyncDataMessage{});
    // The first refresh event ends the wait, so this alone cannot show that there is just one; the
    // round trip that follows lets a second one arrive before the count is checked.
    ASSERT_TRUE(testing::waitUntil([&] { return refreshes > 0; }, 30000));
    testing::syncRoundTrip(worker);  // nothing else comes of the cycle: what it sent is here
    // Scheduling stops before the checks so that a later cycle cannot add to the progress list or
    // change the tables being counted.
    ok<JsonValue>(StopSchedulingSyncDataMessage{});
    progressEvents.cancel();
    refreshEvents.cancel();

    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front(), 0.0);
    EXPECT_EQ(progress.back(), 1.0);
    // Equal neighbours pass this check, a step back does not. With the first value 0 and the last
    // 1, all values in between lie in that range.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.size(), 15u);  // the start and one per worker
    EXPECT_EQ(refreshes, 1);

    auto store = storeFile();
    const Json goods = cycleSeed("store_goods_offline_record_v3.json");
    // The expected count comes from the seed itself, one row per record, so a longer seed page
    // needs no change here.
    EXPECT_EQ(countOf(*store, "goods"), static_cast<int64_t>(goods["offlineData"].size()));
    EXPECT_GT(countOf(*store, "serial"), 0);
    EXPECT_EQ(countOf(*store, "category"), 1);

    auto enterprise = enterpriseFile();
    const Json members = cycleSeed("incr_pull_member_v2.json");
    EXPECT_EQ(countOf(*enterprise, "member"), static_cast<int64_t>(members["offlineData"].size()));
    // This seed is counted directly: its records are not wrapped in offlineData like those of the
    // cursor pulls.
    EXPECT_EQ(countOf(*enterprise, "member_level"),
              static_cast<int64_t>(cycleSeed("member_grade.json").size()));
    EXPECT_EQ(countOf(*enterprise, "company"), 1);
    EXPECT_EQ(countOf(*enterprise, "device_identifier"), 3);
    EXPECT_EQ(countOf(*enterprise, "orderNumber"), 1);
    const auto storeRow =
        enterprise->rawQuery("SELECT burden, pay_type_list FROM store WHERE id = ?", {kCycleStoreId});
    ASSERT_EQ(storeRow.size(), 1u);
    EXPECT_EQ(storeRow[0].value("burden").toInt(), 0);
    EXPECT_EQ(Json::parse(*storeRow[0].value("pay_type_list").toText()).size(), 4u);
    // The ordering is part of the check: the loop below takes row 0 as the refund receipt and row
    // 1 as the sale receipt.
    const auto receipts = enterprise->rawQuery(
        "SELECT template_type, meta FROM receipt WHERE company_id = ? ORDER BY template_type",
        {kCycleCompanyId});
    ASSERT_EQ(receipts.size(), 2u);
    // the server names the chosen company in its templates
    devserver::ReceiptTemplateStandIn companies;
    ASSERT_TRUE(companies.load(devserver::DevServer::defaultSeedDir() / "company_pos_store.json"));
    // A hand-made request with the path and company header lets amend() make the same change to
    // the seed that the server made to its answer.
    httplib::Request chosen;
    chosen.path = "/api/base/printConfig/getConfigByType";
    chosen.headers.emplace("company_id", kCycleCompanyId);
    for (const auto& [row, seed] :
         {std::pair{0, "print_config_refund_receipt.json"}, std::pair{1, "print_config_sale_receipt.json"}}) {
        SCOPED_TRACE(seed);
        Json answer = cycleSeed(seed);
        companies.amend(chosen, answer);
        // templateValue is JSON held as text inside JSON, hence the second parse. Passing it
        // through ReceiptEntity gives the expected value the same form as the stored meta column.
        const Json expected =
            ReceiptEntity::fromJson(Json::parse(answer["templateValue"].get<std::string>())).toJson();
        EXPECT_EQ(Json::parse(*receipts[row].value("meta").toText()), expected);
    }

    auto user = appFile();
    EXPECT_EQ(countOf(*user, "enterprise"), 2);
    EXPECT_EQ(countOf(*user, "company"), 4);
    // The row is looked up by the user id that startSession() sent.
    EXPECT_EQ(*user->rawQuery("SELECT user_sync_time FROM sync_timestamp WHERE user_id = 42")[0]
                   .value("user_sync_time")
                   .toInt(),
              7);
}

}  // namespace
}  // namespace data_module
