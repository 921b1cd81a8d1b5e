// The order and member uploads on a real sync thread, over real database files, against
// tools/devserver: what is deleted or published, what waits, and with which lines.

#include "core_base/src/base/event_hub.h"
#include "data_module/src/db/table/app/damaged_order_body.h"
#include "data_module/src/sync_worker/worker/upload_member_worker.h"
#include "data_module/src/sync_worker/worker/upload_order_worker.h"
#include "data_module/src/sync_worker/worker_control_handlers.h"
#include "data_module/src/sync_worker/worker_manager/worker_manager.h"
#include "data_module/test/sync_handlers_fixture.h"
#include "tools/devserver/dev_server.h"

#include <nlohmann/json.hpp>

#include <QRegularExpression>

#include <fstream>
#include <set>

namespace data_module {
namespace {

using json::Json;
using testing::waitUntil;
using zq_database_kit::Database;

// The session's headers, its store id and the default row owner all use this id, so rows stored
// under it belong to the current store; 8 stands for another store of the same session.
constexpr int64_t kUploadStoreId = 7;
constexpr int64_t kOtherStoreId = 8;
constexpr const char* kUploadCompanyId = "1870";
constexpr const char* kUploadSavePath = "/api/pos/posOrder/order/save";
constexpr const char* kUploadPushPath = "/api/user/posMember/pushMember";

// Read when uploadTestHandlers builds the map, so a test that needs another value sets it before
// openSession. SetUp puts it back to 3, which keeps one test's choice out of the next.
int gUploadJobs = 3;  // the manager's concurrent jobs; 1 lets the member upload finish first

class NeverFiringTimer : public IdleTimer {};

// Extends the regular sync handlers with a scheduling start that knows just the member and the
// order worker, in that order. With one concurrent job the order decides that members are pushed
// before orders are read.
MessageHandlerMap uploadTestHandlers() {
    MessageHandlerMap map = syncMessageHandlers();
    StartSchedulingSyncDataHandler::Params params;
    params.workers = [] {
        return std::vector<std::shared_ptr<AbsWorker>>{std::make_shared<UploadMemberWorker>(),
                                                       std::make_shared<UploadOrderWorker>()};
    };
    // one cycle per start: the next comes only from a new start
    params.options.timers = [](std::chrono::milliseconds, std::function<void()>) {
        // The callback is dropped, so nothing can wake the scheduler later and start a cycle the
        // test did not ask for.
        return std::make_unique<NeverFiringTimer>();
    };
    params.options.maxConcurrentJobs = gUploadJobs;
    map.add(std::make_shared<StartSchedulingSyncDataHandler>(params));
    return map;
}

// Gathers the published events of one type for as long as the object lives. The listener captures
// this, so an instance must stay where it was built: a copy's events would still go into the
// original. Create it before the action whose events matter, since earlier ones are not replayed
// into it.
template <class E>
struct UploadCollected {
    std::vector<E> events;
    core_module::StreamSubscription subscription;
    UploadCollected() {
        subscription = core_module::EventHub::on<E>().listen([this](const E& e) { events.push_back(e); });
    }
    ~UploadCollected() { subscription.cancel(); }
};

// Parses the seed file anew on each call, so a test may change its copy freely.
Json uploadSeedOrder() {
    std::ifstream in(devserver::DevServer::defaultSeedDir() / "local_order_body.json");
    return Json::parse(in);
}

// Describes the body of a sale. The retailerId here goes into the JSON form, while the store that
// owns the row is a separate argument of storeOrder, so the two can be made to differ.
struct UploadOrderSpec {
    std::string number;
    int64_t retailerId = kUploadStoreId;
    bool serverTime = true;
    Json customer = nullptr;
};

// A sale as the settlement stores it while offline.
Json uploadOrderBody(const UploadOrderSpec& spec) {
    Json order = uploadSeedOrder();
    auto& form = order["form"];
    // The seed's own id is cleared, so the body carries no server id, as befits a sale that has
    // not been uploaded.
    form["id"] = nullptr;
    form["number"] = spec.number;
    form["subNumber"] = "R-" + spec.number;
    form["paymentRequestId"] = "12-" + spec.number;  // each sale its own
    form["retailerId"] = spec.retailerId;
    form["serverTime"] = spec.serverTime ? Json("2024-05-01 10:15:29") : Json(nullptr);
    form["uploadAt"] = nullptr;
    form["customer"] = spec.customer;
    // Follows the customer's id. A customer known only by dbID, or no customer, gives null: {dbID:
    // 5} yields customerId null, {id: 3301} yields 3301.
    form["customerId"] = spec.customer.is_object() ? spec.customer.value("id", Json()) : Json();
    return order;
}

class UploadWorkersTest : public testing::DbTest {
public:
    void SetUp() override {
        DbTest::SetUp();
        initDataJsonConvert();
        ASSERT_GT(server.start(), 0);
        // Both settings are in the environment before openSession starts the worker. The URL is
        // known only once the server runs.
        qputenv("PAVU_API_BASE_URL", QByteArray::fromStdString(server.baseUrl()));
        // In milliseconds, and short so that the never answered case ends quickly. Tests that hold
        // replies on purpose raise it before openSession.
        qputenv(UploadOrderWorker::kSaveTimeoutSetting, "500");
        gUploadJobs = 3;
    }
    void TearDown() override {
        // The worker stops first, so no sync thread is still sending when the settings and the
        // server go away.
        if (running) worker.stop();
        qunsetenv("PAVU_API_BASE_URL");
        qunsetenv(UploadOrderWorker::kSaveTimeoutSetting);
        server.stop();
        DbTest::TearDown();
    }

    // Sends a message and waits for its answer. A left answer fails the test and gives nullopt; a
    // right answer can be empty too, so a caller that expects nothing back still learns from the
    // expectation that the message itself succeeded.
    template <class T = JsonValue, class M>
    std::optional<T> ok(M message) {
        auto answer = pavu_test::await(worker.sendMessage<T>(std::move(message)));
        EXPECT_TRUE(answer.isRight()) << M::kName << ": " << (answer.isLeft() ? answer.left().message : "");
        return answer.isRight() ? answer.right() : std::nullopt;
    }

    // The sync context as the application sets it up before it starts scheduling.
    void openSession() {
        pavu_test::await(worker.start());
        // Set right after the start, so TearDown stops the worker even if a later setup message
        // fails.
        running = true;
        SetFlavorMessage flavor;
        flavor.flavor = "dev";
        ok(std::move(flavor));
        ok(InitDbMessage{});
        InitDioMessage dio;
        dio.headers =
            JsonMap(Json{{"store_id", std::to_string(kUploadStoreId)}, {"company_id", kUploadCompanyId}});
        ok(std::move(dio));
        InitStoreDbMessage databases;
        // Members live in the enterprise file; the orders are read through appFile instead.
        databases.enterpriseDbPath = enterprisePath().string();
        databases.storeDbPath = (root() / "store.db").string();
        ok(std::move(databases));
        SetUserIdMessage user;
        user.userId = 31;
        ok(std::move(user));
        SetCompanyMessage company;
        company.company.id = kUploadCompanyId;
        company.company.companyName = "Pavu Retail";
        ok(std::move(company));
        SetStoreIdMessage store;
        store.storeId = kUploadStoreId;
        ok(std::move(store));
    }

    // Stores through the worker's own message, as a sale would be. Comparing the optional with
    // true also fails on an empty answer.
    void storeOrder(const UploadOrderSpec& spec, int64_t storeId = kUploadStoreId) {
        OrderInsertOrderMessage message;
        message.storeId = storeId;
        message.order = JsonMap(uploadOrderBody(spec));
        EXPECT_EQ(ok<bool>(std::move(message)), true) << spec.number;
    }

    // Returns the local row id, the value orders carry as dbID, or 0 when the answer was empty.
    // Passing another companyId makes a member that does not belong to the session's company.
    int64_t storeMember(const std::string& name, const std::string& phone,
                        const std::string& companyId = kUploadCompanyId) {
        MemberInsertOrUpdateMessage message;
        message.member.name = name;
        message.member.phone = phone;
        message.member.storeId = kUploadStoreId;
        message.companyId = companyId;
        message.companyName = "Pavu Retail";
        return ok<int64_t>(std::move(message)).value_or(0);
    }

    // One scheduling cycle of the two upload workers, from start to its full progress.
    void runCycle() {
        // Subscribed before the start; a cycle with little to do could otherwise report full
        // progress before anyone listens.
        UploadCollected<SyncDataProgressMessage> progress;
        ok(StartSchedulingSyncDataMessage{});
        EXPECT_TRUE(waitUntil([&] {
            return std::any_of(progress.events.begin(), progress.events.end(),
                               [](const auto& e) { return e.progress >= 1.0; });
        }));
        // Ends the scheduling, so that the next runCycle is a new start with a new cycle.
        ok(StopSchedulingSyncDataMessage{});
    }

    std::filesystem::path enterprisePath() const { return root() / "enterprise.db"; }
    // Opens the dev application file directly, beside the worker's use of it, so tests can inspect
    // and damage rows without going through messages. The name has to match the flavor sent in
    // openSession.
    std::shared_ptr<Database> appFile() {
        return Database::open(zq_database_kit::FxDb::databasesFolder() / "pos_user_dev.db");
    }
    // An accepted order's row is deleted, so whatever is still in the table is unsent. Ordering by
    // id gives the numbers in the order they were stored.
    std::vector<std::string> pendingNumbers() {
        std::vector<std::string> numbers;
        for (const auto& row : appFile()->rawQuery("SELECT order_no FROM `order` ORDER BY id"))
            numbers.push_back(row.value("order_no").toText().value_or(""));
        return numbers;
    }
    // Needs rows that have a number and a readable body, as Json::parse throws on anything else.
    // Accepted rows disappear, so a test that compares the stored body with the sent one calls
    // this before the cycle.
    std::map<std::string, Json> metaByNumber() {
        std::map<std::string, Json> metas;
        for (const auto& row : appFile()->rawQuery("SELECT order_no, meta FROM `order`"))
            metas[*row.value("order_no").toText()] = Json::parse(*row.value("meta").toText());
        return metas;
    }
    // Throws when no member has this id, so a missing row ends the test instead of reading as an
    // empty one.
    zq_database_kit::DbRow memberRow(int64_t id) {
        return Database::open(enterprisePath())->rawQuery("SELECT * FROM member WHERE id = ?", {id}).at(0);
    }
    // Covers what reached the server, including requests that a fault then refused, dropped or
    // held. The list grows over cycles until clearRequests.
    std::vector<Json> bodiesOf(const std::string& path) const {
        std::vector<Json> bodies;
        for (const auto& request : server.requests())
            if (request.path == path) bodies.push_back(Json::parse(request.body));
        return bodies;
    }
    // The result points into the ledger passed in, so that vector must outlive it. It is null when
    // the server booked no such sale.
    const devserver::LedgerOrder* ledgered(const std::vector<devserver::LedgerOrder>& ledger,
                                           const std::string& number) {
        for (const auto& order : ledger)
            if (order.number == number) return &order;
        return nullptr;
    }
    static std::vector<std::string> texts(const UploadCollected<LoggerMessage>& lines) {
        std::vector<std::string> out;
        for (const auto& line : lines.events) out.push_back(line.message);
        return out;
    }
    // Returns the whole lines, prefix included, so a caller can still cut the JSON and the reason
    // out of them.
    static std::vector<std::string> startingWith(const std::vector<std::string>& lines,
                                                 const std::string& prefix) {
        std::vector<std::string> out;
        for (const auto& line : lines)
            if (line.starts_with(prefix)) out.push_back(line);
        return out;
    }

    devserver::DevServer server;
    SyncWorker worker{SyncWorkerOptions{.syncHandlers = &uploadTestHandlers}};
    bool running = false;
};

TEST_F(UploadWorkersTest, AcceptedOrdersAreDeletedFailedOnesStayWithTheirFailureLine) {
    // One way for a save to fail, with the reason its log line must end in. The three cases share
    // one session and one ledger.
    struct Case {
        const char* name;
        devserver::Fault fault;
        const char* reason;  // empty: whatever the client reports
    };
    const std::string refusal = Json{{"code", "50017"}, {"message", "库存不足"}, {"info", nullptr}}.dump();
    const Case cases[] = {
        {"refused with a business code", {.path = kUploadSavePath, .body = refusal}, "库存不足"},
        {"never answered", {.path = kUploadSavePath, .delayMs = 3000}, ""},
        {"connection dropped", {.path = kUploadSavePath, .drop = true}, ""},
    };
    openSession();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string number = std::string("SO-") + c.name;
        storeOrder({.number = number});
        // Drops the posts of the previous case, so that the first body found below is the one sent
        // in this case.
        server.clearRequests();
        server.addFault(c.fault);
        UploadCollected<LoggerMessage> lines;
        runCycle();
        server.clearFaults();
        EXPECT_EQ(pendingNumbers(), std::vector<std::string>{number});

        const auto failures = startingWith(texts(lines), "订单数据上传失败: ");
        ASSERT_EQ(failures.size(), 1u);
        // The line is the prefix, the order's JSON, the separator and the reason. What lies
        // between the prefix and the separator must parse back to exactly the body that was
        // posted.
        const auto split = failures[0].find("  失败原因: ");
        ASSERT_NE(split, std::string::npos);
        const Json sent = Json::parse(failures[0].substr(std::string("订单数据上传失败: ").size(),
                                                         split - std::string("订单数据上传失败: ").size()));
        EXPECT_EQ(sent, bodiesOf(kUploadSavePath).at(0));
        if (*c.reason) {
            EXPECT_EQ(failures[0].substr(split), std::string("  失败原因: ") + c.reason);
        }

        // the next cycle sends it again and the accepted row goes
        UploadCollected<LoggerMessage> again;
        // The fault is gone, so the same row is accepted now; it proves that a failure keeps the
        // sale and does not block it.
        runCycle();
        EXPECT_TRUE(pendingNumbers().empty());
        EXPECT_EQ(startingWith(texts(again), "订单数据上传成功: ").size(), 1u);
        const auto ledger = server.orderLedger();
        ASSERT_NE(ledgered(ledger, number), nullptr);
    }
    // the time-out is no second sale even when the held post was stored late
    EXPECT_EQ(server.orderLedger().size(), 3u);
}

TEST_F(UploadWorkersTest, OrdersOfTheCurrentStoreGoFirstAndAtMostThreeAreInFlight) {
    // the server holds the posts until the test has looked: no time-out may end them meanwhile
    qputenv(UploadOrderWorker::kSaveTimeoutSetting, "60000");
    openSession();
    // the other store's orders are stored first, yet the current store's go out first
    storeOrder({.number = "OTHER-1", .retailerId = kOtherStoreId}, kOtherStoreId);
    storeOrder({.number = "OTHER-2", .retailerId = kOtherStoreId}, kOtherStoreId);
    for (const char* number : {"HERE-1", "HERE-2", "HERE-3"}) storeOrder({.number = number});
    server.addFault({.path = kUploadSavePath, .hold = true});
    UploadCollected<SyncDataProgressMessage> progress;
    ok(StartSchedulingSyncDataMessage{});
    ASSERT_TRUE(waitUntil([&] { return server.heldRequests() >= 3; }));
    // Three held posts alone do not rule out a fourth on its way. The round trip through the
    // worker gives it the chance to appear before the requests are counted.
    testing::syncRoundTrip(worker);  // the pass that sent them has sent all it sends while they are held
    const auto first = bodiesOf(kUploadSavePath);
    ASSERT_EQ(first.size(), 3u);  // the fourth waits for a slot
    for (const auto& body : first) EXPECT_EQ(body["form"]["retailerId"], kUploadStoreId);
    // Cleared before the release, otherwise the two remaining orders would be held in their turn
    // and full progress would never come.
    server.clearFaults();
    server.releaseHeld();
    ASSERT_TRUE(waitUntil([&] {
        return std::any_of(progress.events.begin(), progress.events.end(),
                           [](const auto& e) { return e.progress >= 1.0; });
    }));
    EXPECT_TRUE(pendingNumbers().empty());
    // The 3 orders sent first and the 2 that waited.
    EXPECT_EQ(server.orderLedger().size(), 5u);
}

// The sales go out in the order they were drawn, even when the clock was set back between them (their
// numbers and times then sort the other way): the three first sent are the three first drawn.
TEST_F(UploadWorkersTest, SalesAreSentInTheOrderTheyWereDrawnWhateverTheClock) {
    qputenv(UploadOrderWorker::kSaveTimeoutSetting, "60000");
    openSession();
    // As text, the last two numbers sort before the first two. Sending by number would pick
    // drawn[2], drawn[3] and drawn[0] first, so drawn[3] turning up among the first three would
    // betray it.
    const std::vector<std::string> drawn = {"QX2405011015001", "QX2405011016002", "QX2405010917003",
                                            "QX2405010918004"};
    for (const auto& number : drawn) storeOrder({.number = number, .serverTime = false});
    // Moves rows 3 and 4 back an hour, so sorting by created_at would go wrong in the same way.
    // This relies on the ids of a fresh table starting at 1.
    appFile()->rawUpdate("UPDATE `order` SET created_at = datetime(created_at, '-1 hour') WHERE id > 2");
    server.addFault({.path = kUploadSavePath, .hold = true});
    UploadCollected<SyncDataProgressMessage> progress;
    ok(StartSchedulingSyncDataMessage{});
    ASSERT_TRUE(waitUntil([&] { return server.heldRequests() >= 3; }));
    testing::syncRoundTrip(worker);
    // A set, because the three posts are in flight together and may arrive in any order; what
    // counts is which sales they are.
    std::set<std::string> firstSent;
    for (const auto& body : bodiesOf(kUploadSavePath))
        firstSent.insert(body["form"]["number"].get<std::string>());
    EXPECT_EQ(firstSent, (std::set<std::string>{drawn[0], drawn[1], drawn[2]}));
    server.clearFaults();
    server.releaseHeld();
    ASSERT_TRUE(waitUntil([&] {
        return std::any_of(progress.events.begin(), progress.events.end(),
                           [](const auto& e) { return e.progress >= 1.0; });
    }));
    EXPECT_TRUE(pendingNumbers().empty());
    // Releasing the held posts must not lead to a second send of the same sale.
    for (const auto& order : server.orderLedger()) EXPECT_EQ(order.posts, 1) << order.number;
    EXPECT_EQ(server.orderLedger().size(), drawn.size());
}

TEST_F(UploadWorkersTest, UploadAtIsSetOnlyOnOrdersWithoutServerTime) {
    openSession();
    storeOrder({.number = "ONLINE", .serverTime = true});
    storeOrder({.number = "OFFLINE", .serverTime = false});
    // Taken before the cycle, because the accepted rows are gone after it.
    const auto storedMeta = metaByNumber();
    runCycle();
    const auto ledger = server.orderLedger();
    ASSERT_EQ(ledger.size(), 2u);
    const Json online = Json::parse(ledgered(ledger, "ONLINE")->body);
    const Json offline = Json::parse(ledgered(ledger, "OFFLINE")->body);
    EXPECT_EQ(online["form"]["serverTime"], "2024-05-01 10:15:29");
    EXPECT_TRUE(online["form"]["uploadAt"].is_null());
    // Checks the shape of the time stamp and not its value, which depends on the clock.
    const QRegularExpression stamp("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$");
    EXPECT_TRUE(
        stamp.match(QString::fromStdString(offline["form"]["uploadAt"].get<std::string>())).hasMatch())
        << offline["form"]["uploadAt"];
    // everything else goes as it was stored
    Json sent = offline;
    // Undoes the one expected change; equality with the stored body then shows that nothing else
    // was touched. The online order is compared without this step, as it must be sent unchanged.
    sent["form"]["uploadAt"] = nullptr;
    EXPECT_EQ(sent, storedMeta.at("OFFLINE"));
    EXPECT_EQ(online, storedMeta.at("ONLINE"));
    // a body stored without the field gets it at the end of its form
    storeOrder({.number = "OLDER", .serverTime = false});
    appFile()->rawUpdate(
        "UPDATE `order` SET meta = json_remove(meta, '$.form.uploadAt') WHERE order_no = 'OLDER'");
    const Json older = metaByNumber().at("OLDER");
    runCycle();
    const auto ledgerAfter = server.orderLedger();
    ASSERT_NE(ledgered(ledgerAfter, "OLDER"), nullptr);
    const Json olderSent = Json::parse(ledgered(ledgerAfter, "OLDER")->body);
    EXPECT_TRUE(olderSent["form"]["uploadAt"].is_string());
    Json olderWithout = olderSent;
    // Here the stored body had no such key, so it is erased rather than set to null, which would
    // still differ from the stored form.
    olderWithout["form"].erase("uploadAt");
    EXPECT_EQ(olderWithout, older);
}

TEST_F(UploadWorkersTest, AnOrderOfAnOfflineMemberWaitsUntilTheMemberHasItsServerId) {
    gUploadJobs = 1;  // the member upload ends before the order upload reads
    openSession();
    const int64_t dbId = storeMember("Ama Owusu", "0700111222");
    ASSERT_GT(dbId, 0);
    // The customer has a dbID but no id, so the stored customerId is null until the upload can
    // fill it in.
    storeOrder({.number = "MEMBER-1",
                .customer = Json{{"dbID", dbId}, {"name", "Ama Owusu"}, {"phone", "0700111222"}}});

    // the member push fails: the order waits with its line
    const std::string refusal = Json{{"code", "500"}, {"message", "busy"}, {"info", nullptr}}.dump();
    server.addFault({.path = kUploadPushPath, .body = refusal});
    UploadCollected<LoggerMessage> lines;
    runCycle();
    server.clearFaults();
    EXPECT_EQ(pendingNumbers(), std::vector<std::string>{"MEMBER-1"});
    // The order is held back before any request is made, not refused by the server.
    EXPECT_TRUE(bodiesOf(kUploadSavePath).empty());
    EXPECT_EQ(startingWith(texts(lines), "订单[MEMBER-1]会员未上报").size(), 1u);
    EXPECT_EQ(memberRow(dbId).value("publish_status").toInt(), 0);

    // the member goes first, and its order follows in the same cycle
    runCycle();
    const auto row = memberRow(dbId);
    EXPECT_EQ(row.value("publish_status").toInt(), 1);
    const auto serverId = row.value("member_id").toInt();
    // Guards the dereferences below: the column is NULL until a push has succeeded.
    ASSERT_TRUE(serverId);
    EXPECT_TRUE(pendingNumbers().empty());
    const auto ledger = server.orderLedger();
    ASSERT_EQ(ledger.size(), 1u);
    const Json form = Json::parse(ledger[0].body)["form"];
    // The id the server gave the member is written in both places of the form, and the customer
    // also receives the member's number, while dbID stays. The stored body had none of these
    // server values.
    EXPECT_EQ(form["customerId"], *serverId);
    EXPECT_EQ(form["customer"]["id"], *serverId);
    EXPECT_EQ(form["customer"]["dbID"], dbId);
    EXPECT_EQ(form["customer"]["number"], row.value("number").toText().value_or(""));
}

TEST_F(UploadWorkersTest, TheCustomerDecidesWhetherAnOrderGoesNow) {
    openSession();
    const int64_t unpublished = storeMember("Kofi Mensah", "0700333444");
    // the member push is refused throughout: the member never gets its server id here
    const std::string refusal = Json{{"code", "500"}, {"message", "busy"}, {"info", nullptr}}.dump();
    server.addFault({.path = kUploadPushPath, .body = refusal});
    // Five sales for the five kinds of customer: none, one with a server id, one with no id at
    // all, one whose dbID matches no local row, and one whose member is still unpublished. The
    // first three go, the last two wait.
    storeOrder({.number = "NO-CUSTOMER"});
    storeOrder({.number = "SERVER-MEMBER", .customer = Json{{"id", 3301}, {"name", "Joseph Kamau"}}});
    storeOrder({.number = "NO-IDS", .customer = Json{{"name", "Walk-in"}}});
    storeOrder({.number = "GONE-MEMBER", .customer = Json{{"dbID", 99999}, {"name", "Nobody"}}});
    storeOrder({.number = "UNPUBLISHED", .customer = Json{{"dbID", unpublished}, {"name", "Kofi Mensah"}}});
    UploadCollected<LoggerMessage> lines;
    runCycle();
    EXPECT_EQ(pendingNumbers(), (std::vector<std::string>{"GONE-MEMBER", "UNPUBLISHED"}));
    const auto all = texts(lines);
    // The two waiting orders are told apart by their lines: this member is not in the local table,
    // while the next one exists but has not been reported.
    EXPECT_EQ(startingWith(all, "会员[Nobody]本地不存在").size(), 1u);
    EXPECT_EQ(startingWith(all, "订单[UNPUBLISHED]会员未上报").size(), 1u);
    const auto ledger = server.orderLedger();
    ASSERT_EQ(ledger.size(), 3u);
    // a customer without any id goes as it stands
    EXPECT_EQ(Json::parse(ledgered(ledger, "NO-IDS")->body)["form"]["customer"]["name"], "Walk-in");
}

TEST_F(UploadWorkersTest, PushedMembersStoreTheServersIdAndNumberOnlyForTheCompany) {
    openSession();
    const int64_t ours = storeMember("Ama Owusu", "0700111222");
    // Belongs to company 2999, so neither cycle may push it, and its status must still be 0 at the
    // end.
    const int64_t theirs = storeMember("Yaw Boateng", "0700555666", "2999");
    // a success that names no member counts as a failure
    const std::string empty = Json{{"code", "1"}, {"message", "success"}, {"info", nullptr}}.dump();
    // Applies to one push only, so the second cycle gets the server's regular reply.
    server.addFault({.path = kUploadPushPath, .body = empty, .times = 1});
    UploadCollected<LoggerMessage> lines;
    runCycle();
    auto pushes = bodiesOf(kUploadPushPath);
    ASSERT_EQ(pushes.size(), 1u);
    EXPECT_EQ(pushes[0]["phone"], "0700111222");
    EXPECT_EQ(memberRow(ours).value("publish_status").toInt(), 0);
    const auto failures = startingWith(texts(lines), "会员数据上传失败: ");
    ASSERT_EQ(failures.size(), 1u);
    // The separator here ends in a full-width colon, unlike the one in the order line, so the two
    // search strings are not interchangeable.
    const auto split = failures[0].find("  失败原因：");
    ASSERT_NE(split, std::string::npos);
    const Json logged = Json::parse(failures[0].substr(std::string("会员数据上传失败: ").size(),
                                                       split - std::string("会员数据上传失败: ").size()));
    // The logged JSON carries the local row id, which lets a failed push be traced back to its
    // member.
    EXPECT_EQ(logged["dbID"], ours);
    EXPECT_EQ(logged["phone"], "0700111222");

    runCycle();
    pushes = bodiesOf(kUploadPushPath);
    // One refused push and one accepted; requests are not cleared between the cycles, and the
    // other company's member adds none.
    ASSERT_EQ(pushes.size(), 2u);
    const auto row = memberRow(ours);
    EXPECT_EQ(row.value("publish_status").toInt(), 1);
    EXPECT_TRUE(row.value("member_id").toInt());
    EXPECT_FALSE(row.value("number").toText().value_or("").empty());
    EXPECT_EQ(memberRow(theirs).value("publish_status").toInt(), 0);
}

TEST_F(UploadWorkersTest, ARowWhoseBodyDoesNotReadStaysAndTheOthersAreUploaded) {
    openSession();
    storeOrder({.number = "GOOD-1"});
    // Written straight into the table, between two good rows, because its body is not JSON and
    // must be met in the middle of the batch rather than at its end.
    appFile()->rawUpdate(
        "INSERT INTO `order` (store_id, is_sync, order_no, receipt_no, meta) VALUES (?, 0, 'BAD-1', 'R', ?)",
        {kUploadStoreId, std::string("{not json")});
    storeOrder({.number = "GOOD-2"});
    UploadCollected<LoggerErrorMessage> errors;
    runCycle();
    EXPECT_EQ(pendingNumbers(), std::vector<std::string>{"BAD-1"});
    EXPECT_EQ(server.orderLedger().size(), 2u);
    // The error has to name the order and carry the upload flag, and it must be reported exactly
    // once in the cycle.
    const auto named = std::count_if(errors.events.begin(), errors.events.end(), [](const auto& e) {
        return e.message.find("order_no: BAD-1") != std::string::npos && e.upload;
    });
    EXPECT_EQ(named, 1);
}

// The row read is the row deleted, whatever the body says about its store.
TEST_F(UploadWorkersTest, AnAcceptedOrderIsDeletedByTheRowItWasReadFrom) {
    openSession();
    storeOrder({.number = "NO-RETAILER"});
    // Only the body loses its store; the row's own store_id is untouched. A delete that took the
    // store from the body would match nothing and leave the sale to be sent again.
    appFile()->rawUpdate(
        "UPDATE `order` SET meta = json_set(meta, '$.form.retailerId', json('null')) "
        "WHERE order_no = 'NO-RETAILER'");
    // The body says store 8 while the row is stored under the default store 7, the second way for
    // body and row to disagree.
    storeOrder({.number = "OTHER-RETAILER", .retailerId = kOtherStoreId});  // a row of this store
    runCycle();
    EXPECT_TRUE(pendingNumbers().empty());
    const auto ledger = server.orderLedger();
    ASSERT_EQ(ledger.size(), 2u);
    EXPECT_TRUE(Json::parse(ledgered(ledger, "NO-RETAILER")->body)["form"]["retailerId"].is_null());
    // sent once: the next cycle finds nothing to send again
    runCycle();
    for (const auto& order : server.orderLedger()) EXPECT_EQ(order.posts, 1) << order.number;
}

// A stop while the server holds the reply: what it accepted is still recorded locally.
TEST_F(UploadWorkersTest, AStopDuringASendStillRecordsWhatTheServerAccepted) {
    openSession();
    const int64_t member = storeMember("Ama Owusu", "0700111222");
    storeOrder({.number = "HELD-1"});
    server.addFault({.path = kUploadSavePath, .delayMs = 300});  // inside the save time-out
    // Longer than the order's delay, so the two replies arrive one after the other, both normally
    // after the stop.
    server.addFault({.path = kUploadPushPath, .delayMs = 600});
    ok(StartSchedulingSyncDataMessage{});
    // Stopping is meaningful only once both requests have reached the server; an earlier stop
    // could prevent them from being sent at all.
    ASSERT_TRUE(waitUntil(
        [&] { return bodiesOf(kUploadSavePath).size() == 1 && bodiesOf(kUploadPushPath).size() == 1; }));
    ok(StopSchedulingSyncDataMessage{});
    // The stop message returns without waiting for this, so the local effects are polled for.
    ASSERT_TRUE(waitUntil([&] { return pendingNumbers().empty(); }));
    ASSERT_TRUE(waitUntil([&] { return memberRow(member).value("publish_status").toInt() == 1; }));
    EXPECT_TRUE(memberRow(member).value("member_id").toInt());
    EXPECT_EQ(server.orderLedger().size(), 1u);
}

// The accepted orders of a page go in one delete: when it fails, every row of that page stays, the
// next cycle sends them again, and the server keeps each sale once under its request id.
TEST_F(UploadWorkersTest, AFailedDeleteOfAPageKeepsItsOrdersAndTheirResendIsBookedOnce) {
    openSession();
    // Page one holds kUploadPageSize orders and page two the last two, so the failing delete can
    // be shown to affect its own page and no other.
    const auto count = UploadOrderWorker::kUploadPageSize + 2;  // a full page and two more
    std::vector<std::string> numbers;
    for (std::size_t i = 0; i < count; ++i) {
        numbers.push_back("PAGE-" + std::to_string(i));
        storeOrder({.number = numbers.back()});
    }
    const std::string last = numbers.back();
    // Rejects the deletion of the very last order. Its neighbour on the second page is not named,
    // yet stays as well, because both go in one statement that is undone as a whole.
    appFile()->execute("CREATE TRIGGER keep_last BEFORE DELETE ON `order` WHEN old.order_no = '" + last +
                       "' BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
    runCycle();
    const std::vector<std::string> secondPage(numbers.end() - 2, numbers.end());
    EXPECT_EQ(pendingNumbers(), secondPage);
    // The sends themselves succeeded, so the server already has the sales whose rows are still
    // here.
    EXPECT_EQ(server.orderLedger().size(), count);

    appFile()->execute("DROP TRIGGER keep_last");
    runCycle();
    EXPECT_TRUE(pendingNumbers().empty());
    const auto ledger = server.orderLedger();
    ASSERT_EQ(ledger.size(), count);
    for (const auto& order : ledger) {
        SCOPED_TRACE(order.number);
        const bool resent = std::find(secondPage.begin(), secondPage.end(), order.number) != secondPage.end();
        // The two rows of the second page were posted in both cycles, the others once, and the
        // ledger still has one entry per number.
        EXPECT_EQ(order.posts, resent ? 2 : 1);
        // a re-send is the same sale to the server
        for (const auto& id : order.paymentRequestIds) EXPECT_EQ(id, order.paymentRequestIds.front());
    }
}

// A waiting sale whose stored body has 32 bytes damaged in its third goods line (its note): the
// start's question names it as one the cashier may send, with the part left out; once confirmed it
// is rebuilt from what reads, uploaded once with its own request id, and never sent again.
TEST_F(UploadWorkersTest, ASaleDamagedInItsThirdLineIsSentOnceTheCashierConfirmsIt) {
    openSession();
    Json body = uploadOrderBody({.number = "DAMAGED-3"});
    // Copied from the first line so that it has a complete structure; goodsId 309 makes it
    // recognisable when it comes back. The seed has two lines, so this one has index 2.
    Json third = body["posInfoList"][0];
    third["goodsId"] = 309;
    // Long enough that the damage falls well inside the text and the surrounding quotes survive.
    third["data"] = "NOTE-" + std::string(400, 'n');
    body["posInfoList"].push_back(third);
    OrderInsertOrderMessage insert;
    insert.storeId = kUploadStoreId;
    insert.order = JsonMap(body);
    ASSERT_EQ(ok<bool>(std::move(insert)), true);
    storeOrder({.number = "WHOLE-1"});
    {
        auto meta = *appFile()
                         ->rawQuery("SELECT meta FROM `order` WHERE order_no = 'DAMAGED-3'")
                         .front()
                         .value("meta")
                         .toText();
        const auto at = meta.find("NOTE-nnn");
        ASSERT_NE(at, std::string::npos);
        // Bytes 100 to 131 after the start of the note become 0xff, which is never valid in UTF-8.
        // The value no longer reads, but the JSON around it keeps its structure.
        for (std::size_t i = 0; i < 32; ++i) meta[at + 100 + i] = '\xff';
        appFile()->execute("UPDATE `order` SET meta = ? WHERE order_no = 'DAMAGED-3'", {meta});
    }
    runCycle();
    // The undamaged sale went out, so the cycle did run, and the damaged one was left out of it.
    ASSERT_EQ(server.orderLedger().size(), 1u) << "the damaged sale waits for the cashier";

    const auto told = ok<JsonMap>(DatabaseSalvageQueryMessage{});
    ASSERT_TRUE(told);
    ASSERT_EQ(told->json()["unsent"].size(), 1u);
    const Json sale = told->json()["unsent"][0];
    EXPECT_EQ(sale["number"], "DAMAGED-3");
    EXPECT_EQ(sale["sendable"], true);
    EXPECT_EQ(sale["refusal"], "");
    // A JSON pointer to what is lost: the index 2 is the third goods line, and data is its note.
    // The note is not needed to book the sale, so it remains sendable.
    EXPECT_EQ(sale["missing"], Json::array({"/posInfoList/2/data"}));
    // told as it would be booked: all three lines, not those before the damage
    EXPECT_EQ(sale["lines"].size(), 3u);
    EXPECT_EQ(sale["linesWhole"], true);

    // The release names the row and not the order number. The message is kept and passed as a
    // copy, so the same one can be sent again at the end.
    DamagedOrderReleaseMessage release;
    release.rowId = sale["row"].get<int64_t>();
    const auto released = ok<JsonMap>(release);
    ASSERT_TRUE(released);
    EXPECT_EQ(released->json()["released"], true);
    runCycle();
    const auto ledger = server.orderLedger();
    ASSERT_EQ(ledger.size(), 2u);
    const auto* sent = ledgered(ledger, "DAMAGED-3");
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->posts, 1);
    const Json booked = Json::parse(sent->body);
    EXPECT_EQ(booked["form"]["paymentRequestId"], "12-DAMAGED-3") << "its own request id";
    // All three lines arrive; in the third, the lost note is null while its goodsId still reads.
    ASSERT_EQ(booked["posInfoList"].size(), 3u);
    EXPECT_EQ(booked["posInfoList"][2]["goodsId"], 309);
    EXPECT_TRUE(booked["posInfoList"][2]["data"].is_null());
    // The payments must come through the rebuild exactly as they were stored.
    EXPECT_EQ(booked["settlementList"], body["settlementList"]);
    EXPECT_TRUE(pendingNumbers().empty());

    // confirmed again (a second tap, a second start): nothing is left to send
    EXPECT_FALSE(ok<JsonMap>(release));
    EXPECT_FALSE(ok<JsonMap>(DatabaseSalvageQueryMessage{}));
    runCycle();
    EXPECT_EQ(ledgered(server.orderLedger(), "DAMAGED-3")->posts, 1);
}

// A damaged sale is rebuilt only from what books it: a damaged quantity, payment amount, number or
// structure keeps it unsent, with the reason, and its row as it was.
TEST(SalvagedOrderBodyTest, WhatBooksTheSaleMustReadAndThePaymentsAddUp) {
    // Builds a minimal sale around three values that can be damaged. They are JSON strings, so bad
    // bytes stay between their quotes and spoil one value, not the document. The paid amount is
    // fixed at 57.00, which the amount argument must match.
    const auto bodyWith = [](const std::string& quantity, const std::string& amount,
                             const std::string& number) {
        return R"({"form":{"number":")" + number +
               R"(","paymentRequestId":"12-N","paidAmount":"57.00","actual":"57.00","data":"note"},)"
               R"("posInfoList":[{"goodsId":41,"nums":")" +
               quantity +
               R"(","total":"10.00","data":"a"}],)"
               R"("settlementList":[{"amount":")" +
               amount + R"(","paymentTypeDesc":"Cash"}]})";
    };
    // Four bytes that are invalid in UTF-8, the same length as the word note, so replacing it
    // shifts nothing else.
    const std::string bad = "\xff\xff\xff\xff";
    // A body with the refusal it must give and the pointers to the parts that did not read.
    struct Case {
        const char* name;
        std::string body;
        SalvageRefusal refusal;
        std::vector<std::string> missing;
    };
    // Damage to a note loses just that note, while damage to a quantity, an amount or the number
    // refuses the sale. An amount of 50.00 against 57.00 is refused with nothing missing, since
    // every part reads and only the sum is wrong. In the last case the bytes from index 7
    // overwrite the colon and the opening of the form object, so no structure is left to rebuild
    // from.
    const Case cases[] = {
        {"whole", bodyWith("2", "57.00", "N"), SalvageRefusal::none, {}},
        {"a note damaged",
         bodyWith("2", "57.00", "N").replace(bodyWith("2", "57.00", "N").find("note"), 4, bad),
         SalvageRefusal::none,
         {"/form/data"}},
        {"a quantity damaged", bodyWith(bad, "57.00", "N"), SalvageRefusal::lines, {"/posInfoList/0/nums"}},
        {"a payment amount damaged",
         bodyWith("2", bad, "N"),
         SalvageRefusal::payments,
         {"/settlementList/0/amount"}},
        {"payments short of the paid amount", bodyWith("2", "50.00", "N"), SalvageRefusal::payments, {}},
        {"the number damaged", bodyWith("2", "57.00", bad), SalvageRefusal::identity, {"/form/number"}},
        {"the structure damaged", bodyWith("2", "57.00", "N").replace(7, 4, bad), SalvageRefusal::shape, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto salvaged = salvagedOrderBody(c.body);
        EXPECT_EQ(salvaged.refusal, c.refusal);
        EXPECT_EQ(salvaged.missing, c.missing);
        EXPECT_EQ(salvaged.sendable(), c.refusal == SalvageRefusal::none);
        // A refused sale still has a rebuilt body in valid JSON, so that it can be shown. Only a
        // broken structure is exempt, so nothing is checked about its body.
        if (c.refusal != SalvageRefusal::shape) {
            ASSERT_TRUE(salvaged.body);
            EXPECT_TRUE(Json::accept(*salvaged.body));
        }
    }
}

}  // namespace
}  // namespace data_module
