// The company switches, the stock-check mode and the device identifier, asked from the UI thread
// of the real sync thread on real enterprise database files.
#include "db_test_fixture.h"
#include "sync_test_support.h"

#include "core_base/src/base/event_hub.h"
#include "data_module/src/db/table/app/company_table.h"
#include "data_module/src/entity/company_entity.h"
#include "data_module/src/sync_worker/company_config_handlers.h"
#include "data_module/src/sync_worker/message/sync_message_types.h"
#include "data_module/src/sync_worker/sync_handler_maps.h"

namespace data_module::testing {
namespace {

using zq_database_kit::DbValue;

// Collects from construction until destruction. The callback holds this, so the object must not be
// copied or moved while it listens, and cancelling in the destructor keeps later events away from
// a destroyed vector.
template <class E>
struct CompanyCollectedEvents {
    std::vector<E> events;
    core_module::StreamSubscription subscription;
    CompanyCollectedEvents() {
        subscription = core_module::EventHub::on<E>().listen([this](const E& e) { events.push_back(e); });
    }
    ~CompanyCollectedEvents() { subscription.cancel(); }
};

// A request of one switch: its column and the answer without an enterprise database.
struct SwitchCase {
    std::string column;
    // The two optionals mean different things: an empty outer one is a failed request, an empty
    // inner one is a request answered without a value.
    std::function<std::optional<std::optional<bool>>(const std::string& companyId)> ask;
    // Empty for the first two switches in switchCases and false for the other six.
    std::optional<bool> withoutDatabase;
};

class CompanyConfigHandlersTest : public DbTest {
public:
    // The start is awaited, so a test body sends its first message to a worker that is already
    // running.
    void SetUp() override {
        DbTest::SetUp();
        pavu_test::await(worker.start());
    }
    // Undoes SetUp in reverse: the worker is stopped before the base fixture takes down what it
    // had set up.
    void TearDown() override {
        worker.stop();
        DbTest::TearDown();
    }

    // The answer; absent when the request failed (the failure is reported).
    template <class T, class M>
    std::optional<std::optional<T>> ask(M message) {
        // A failure is reported under the message's name but does not end the test, so a loop over
        // many switches goes on and shows every one that fails.
        auto answer = pavu_test::await(worker.sendMessage<T>(std::move(message)));
        EXPECT_TRUE(answer.isRight()) << M::kName << ": " << (answer.isLeft() ? answer.left().message : "");
        if (answer.isLeft()) return std::nullopt;
        return answer.right();
    }
    template <class M, class T>
    std::optional<std::optional<bool>> askSwitch(const std::string& companyId) {
        M message;
        message.companyId = companyId;
        auto answer = ask<T>(std::move(message));
        if (!answer) return std::nullopt;
        // Returns a filled outer optional around an empty inner one. A plain nullopt here would
        // read as a failed request.
        if (!*answer) return std::optional<bool>{};
        return std::optional<bool>{static_cast<bool>(**answer)};
    }
    // Folds a failed request and an absent answer into one empty result, which is enough here
    // because the tests expect a mode name each time.
    std::optional<std::string> inventoryMode(const std::string& companyId) {
        CompanyQueryMandatoryInventoryVerificationMessage message;
        message.companyId = companyId;
        auto answer = ask<std::string>(std::move(message));
        return answer && *answer ? **answer : std::optional<std::string>{};
    }
    // Keeps both optionals, unlike inventoryMode, since "no identifier" is an expected answer and
    // must not look like a failure.
    std::optional<std::optional<int64_t>> deviceIdentifier(int64_t storeId, const std::string& deviceNo) {
        DeviceIdentifierQueryMessage message;
        message.storeId = storeId;
        message.deviceNo = deviceNo;
        return ask<int64_t>(std::move(message));
    }

    std::filesystem::path enterprisePath() const {
        return root() / "database_dev" / "12" / "enterprise_12.db";
    }
    // Must run before storeCompany, which inserts into the company table without creating it.
    void openDatabases() {
        InitStoreDbMessage init;
        init.enterpriseDbPath = enterprisePath().string();
        init.storeDbPath = (root() / "database_dev" / "12" / "store_311.db").string();
        ask<JsonValue>(std::move(init));
    }
    // A company row whose every switch and the stock-check code hold `value`.
    void storeCompany(const std::string& companyId, const DbValue& value) {
        auto db = Database::open(enterprisePath());
        DbRow row{{"id", companyId}};
        // The columns come from switchCases, so a switch added there is also stored here and no
        // test tries it against an unset column.
        for (const auto& c : switchCases()) row.set(c.column, value);
        row.set("mandatory_inventory_verification", value);
        // Storing the same company id again replaces its row instead of failing on the duplicate.
        db->insert("company", row, zq_database_kit::ConflictAlgorithm::replace);
    }

    // The list that drives the switch tests: a new switch needs its column, its message type and
    // its answer without a database. The lambdas capture the fixture, so the entries must not
    // outlive the test.
    std::vector<SwitchCase> switchCases() {
        return {
            {"limit_price_setting",
             [this](const std::string& id) {
                 return askSwitch<CompanyQueryLimitPriceSettingMessage, bool>(id);
             },
             std::nullopt},
            {"cus_info_verification",
             [this](const std::string& id) {
                 return askSwitch<CompanyQueryCustomerInfoVerificationMessage, bool>(id);
             },
             std::nullopt},
            {"pos_transfer_receive",
             [this](const std::string& id) {
                 return askSwitch<CompanyQueryTransferReceiveMessage, bool>(id);
             },
             false},
            {"salesman_info_verification",
             [this](const std::string& id) {
                 return askSwitch<CompanyQuerySalesManInfoVerificationMessage, bool>(id);
             },
             false},
            {"allow_future_date",
             [this](const std::string& id) {
                 return askSwitch<CompanyQueryAllowFutureDateMessage, bool>(id);
             },
             false},
            {"zero_price_sale_allowed",
             [this](const std::string& id) {
                 return askSwitch<CompanyQueryZeroPriceSaleAllowedMessage, bool>(id);
             },
             false},
            {"pos_customer_credit_enabled",
             [this](const std::string& id) {
                 return askSwitch<CompanyQueryPosCustomerCreditEnabledMessage, bool>(id);
             },
             false},
            {"auto_authorize_customer_credit",
             [this](const std::string& id) {
                 return askSwitch<CompanyQueryAutoAuthorizeCustomerCreditMessage, bool>(id);
             },
             false},
        };
    }

    SyncWorker worker{SyncWorkerOptions{.syncHandlers = &syncMessageHandlers}};
};

TEST_F(CompanyConfigHandlersTest, WithoutAnEnterpriseDatabaseEachAnswersItsFallback) {
    for (const auto& c : switchCases()) {
        SCOPED_TRACE(c.column);
        // Wraps the expected value once more, so that an absent answer is compared as "answered,
        // no value" and a failed request cannot match it.
        EXPECT_EQ(c.ask("1870"), std::optional<std::optional<bool>>(c.withoutDatabase));
    }
    EXPECT_EQ(inventoryMode("1870"), "always");
    EXPECT_EQ(deviceIdentifier(311, "D1"), std::optional<std::optional<int64_t>>(std::optional<int64_t>{}));
}

TEST_F(CompanyConfigHandlersTest, ASwitchIsOnOnlyForTheStoredOne) {
    openDatabases();
    // Each company is named after the value it stores, so a failing case names its own input.
    storeCompany("1", 1);
    storeCompany("0", 0);
    storeCompany("2", 2);
    storeCompany("null", DbValue());
    const std::vector<std::pair<std::string, bool>> rows = {
        {"1", true},     {"0", false},       {"2", false},
        {"null", false}, {"missing", false}, {"", false}};  // "": no company chosen
    for (const auto& c : switchCases()) {
        for (const auto& [companyId, on] : rows) {
            SCOPED_TRACE(c.column + " company '" + companyId + "'");
            // With a database open, the expected inner value is set in all cases. Even the two
            // switches that answer nothing without a database answer false here for a null column
            // or a missing company.
            EXPECT_EQ(c.ask(companyId), std::optional<std::optional<bool>>(std::optional<bool>(on)));
        }
    }
    ask<JsonValue>(CloseStoreDbMessage{});
}

TEST_F(CompanyConfigHandlersTest, TheStockCheckModeMapsEachCodeAndFallsBackToAlways) {
    openDatabases();
    storeCompany("0", 0);
    storeCompany("1", 1);
    storeCompany("2", 2);
    // Lets the worker finish what came before, so that a line logged while opening is not counted
    // by the collector made next.
    syncRoundTrip(worker);
    CompanyCollectedEvents<LoggerErrorMessage> errors;
    const std::vector<std::pair<std::string, std::string>> known = {
        {"0", "none"}, {"1", "always"}, {"2", "onlineOnly"}, {"missing", "always"}, {"", "always"}};
    for (const auto& [companyId, mode] : known) {
        SCOPED_TRACE(companyId);
        EXPECT_EQ(inventoryMode(companyId), mode);
        // The answered name must also lead back to the enum member of the stored code: 0 for "0",
        // 2 for "2", and 1 for the rest, including the missing and the empty company.
        EXPECT_EQ(inventoryVerifyFromName(mode), inventoryVerifyOf(companyId == "0"   ? 0
                                                                   : companyId == "2" ? 2
                                                                                      : 1));
    }
    // Showing that nothing was logged needs a further round trip, because an error line could
    // still be on its way after the last answer.
    syncRoundTrip(worker);
    EXPECT_TRUE(errors.events.empty());

    // 7 belongs to no mode. The answer is the same "always" as for a missing row, but this time an
    // error line must tell the two apart.
    storeCompany("7", 7);
    EXPECT_EQ(inventoryMode("7"), "always");
    ASSERT_TRUE(waitUntil([&] { return !errors.events.empty(); }));
    // The wait above ends at the first line; this round trip gives a second one time to arrive
    // before the count.
    syncRoundTrip(worker);
    EXPECT_EQ(errors.events.size(), 1u) << "an unknown code leaves one error line";
    ask<JsonValue>(CloseStoreDbMessage{});
}

TEST_F(CompanyConfigHandlersTest, TheDeviceIdentifierOfTheStoreAndDevice) {
    openDatabases();
    {
        auto db = Database::open(enterprisePath());
        db->insert("device_identifier", {{"store_id", 311}, {"device_no", "D1"}, {"device_identifier", 42}});
        db->insert("device_identifier",
                   {{"store_id", 311}, {"device_no", "D2"}, {"device_identifier", DbValue()}});
        // Same enterprise but another store, so asking for D3 under 311 shows that the lookup
        // needs store and device to match together.
        db->insert("device_identifier", {{"store_id", 312}, {"device_no", "D3"}, {"device_identifier", 9}});
    }
    using Answer = std::optional<std::optional<int64_t>>;
    EXPECT_EQ(deviceIdentifier(311, "D1"), Answer(42));
    EXPECT_EQ(deviceIdentifier(311, "D2"), Answer(std::optional<int64_t>{})) << "a null value";
    EXPECT_EQ(deviceIdentifier(311, "D3"), Answer(std::optional<int64_t>{})) << "another store's device";
    EXPECT_EQ(deviceIdentifier(311, "D9"), Answer(std::optional<int64_t>{})) << "no row";

    {
        auto db = Database::open(enterprisePath());
        // With the table gone the query itself fails, which must not be mistaken for the "no row"
        // answer checked above.
        db->execute("DROP TABLE device_identifier");
    }
    DeviceIdentifierQueryMessage message;
    message.storeId = 311;
    message.deviceNo = "D1";
    // Sent without the ask helper, which would report the expected left as a test failure.
    auto failed = pavu_test::await(worker.sendMessage<int64_t>(std::move(message)));
    EXPECT_TRUE(failed.isLeft()) << "a failing query is the request's failure";
    ask<JsonValue>(CloseStoreDbMessage{});
}

// No enterprise ids: the answer is empty without a statement (the table here has no connection,
// so any query would throw).
TEST(CompanyTableReads, NoEnterpriseIdsAnswerNoCompaniesWithoutAQuery) {
    CompanyTable unbound;
    EXPECT_TRUE(unbound.queryByEnterpriseIds({}).empty());
    // The counterpart that gives the line above its meaning: with one id the query is reached and
    // throws, so the empty list must have returned before it.
    EXPECT_ANY_THROW(unbound.queryByEnterpriseIds({1}));
}

}  // namespace
}  // namespace data_module::testing
