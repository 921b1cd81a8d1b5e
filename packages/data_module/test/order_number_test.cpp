// Local document numbers made through the real sync thread, over enterprise and store database
// files whose rows the test writes.
#include "sync_handlers_fixture.h"

#include "data_module/src/db/table/app/order_number_high_table.h"
#include "data_module/src/db/table/local_save_failure.h"
#include "data_module/src/domain/repository/order_number.h"
#include "data_module/src/sync_worker/message/sync_message_types.h"
#include "tools/devserver/dev_server.h"

#include <nlohmann/json.hpp>

#include <QDateTime>

#include <fstream>

namespace data_module::testing {
namespace {

using json::Json;

constexpr int64_t kOrderNumberStore = 12;
constexpr const char* kOrderNumberDevice = "udid-9f2c";
constexpr const char* kOrderNumberCompany = "1870";

class OrderNumberTest : public SyncHandlersTest {
public:
    void SetUp() override {
        SyncHandlersTest::SetUp();
        openAppDatabase();  // the stored sales' numbers
        workerHandle = std::shared_ptr<AbsSyncWorker>(&worker, [](AbsSyncWorker*) {});
    }

    static QDateTime at(int hour, int minute, int second, QDate day = QDate(2026, 12, 17)) {
        return QDateTime(day, QTime(hour, minute, second));
    }
    OrderNumberContext context(QDateTime now = at(9, 30, 5)) const {
        OrderNumberContext c;
        c.worker = workerHandle;
        c.companyId = kOrderNumberCompany;
        c.storeId = kOrderNumberStore;
        c.deviceNo = kOrderNumberDevice;
        c.clock = [now] { return now; };
        return c;
    }
    std::filesystem::path storePath() const { return root() / "database_dev" / "12" / "store_311.db"; }

    void storeRule(const Json& rule) {
        auto db = Database::open(enterprisePath());
        db->execute("DELETE FROM orderNumber");
        db->insert("orderNumber", {{"company_id", kOrderNumberCompany}, {"meta", rule.dump()}});
    }
    void assignIdentifier(int64_t identifier) {
        Database::open(enterprisePath())
            ->insert("device_identifier", {{"store_id", kOrderNumberStore},
                                           {"device_no", kOrderNumberDevice},
                                           {"device_identifier", identifier}});
    }
    // The last sequence used that day.
    void usedToday(int64_t seq, const std::string& day = "261217") {
        Database::open(storePath())
            ->insert("order_no_log", {{"store_id", kOrderNumberStore},
                                      {"device_no", kOrderNumberDevice},
                                      {"day", day},
                                      {"seq", seq}});
    }

    // A sale in the local order table, as the settlement stores it.
    void storeSale(const std::string& number, int64_t storeId = kOrderNumberStore) {
        OrderInsertOrderMessage insert;
        insert.storeId = storeId;
        insert.order = JsonMap(Json{{"form",
                                     {{"number", number},
                                      {"subNumber", "R-" + number},
                                      {"paymentRequestId", std::to_string(storeId) + "-" + number}}}});
        EXPECT_EQ(ok<bool>(std::move(insert)), true) << number;
    }
    // The sequence the day's next number takes.
    int64_t nextSeq(const std::string& day = "261217") {
        OrderNoGetSeqMessage query;
        query.storeId = std::to_string(kOrderNumberStore);
        query.deviceNo = kOrderNumberDevice;
        query.day = day;
        return ok<int64_t>(std::move(query)).value_or(-1);
    }
    void advance(const std::string& day = "261217") {
        OrderPlusSeqMessage message;
        message.storeId = std::to_string(kOrderNumberStore);
        message.deviceNo = kOrderNumberDevice;
        message.day = day;
        ok<JsonValue>(std::move(message));
    }

    // Draws the next number and uses it up as a document does, with its parts; answers the number.
    std::string use(OrderNumberContext c) {
        const QDateTime now = c.clock();
        const auto drawn = pavu_test::await(drawOrderNumber(std::move(c)));
        EXPECT_TRUE(drawn.isRight()) << (drawn.isLeft() ? drawn.left().message : "");
        if (drawn.isLeft()) return {};
        OrderPlusSeqMessage message;
        message.storeId = std::to_string(kOrderNumberStore);
        message.deviceNo = kOrderNumberDevice;
        message.day = orderDayKey(now);
        message.prefix = drawn.right().prefix;
        message.value = drawn.right().value;
        ok<JsonValue>(std::move(message));
        return drawn.right().number;
    }

    OrderNumberResult orderNumber(OrderNumberContext c) {
        return pavu_test::await(nextOrderNumber(std::move(c)));
    }
    std::string number(OrderNumberContext c) {
        const auto result = orderNumber(std::move(c));
        EXPECT_TRUE(result.isRight()) << (result.isLeft() ? result.left().message : "");
        return result.isRight() ? result.right() : std::string();
    }

    std::shared_ptr<AbsSyncWorker> workerHandle;
};

TEST_F(OrderNumberTest, WorkedExamples) {
    openEnterprise();
    usedToday(2);  // the third document of the day
    EXPECT_EQ(number(context()),
              "QX12"
              "20261217093005"
              "03");

    storeRule({{"saleOrderRule", {{"list", {{"text", "A"}, {"nums", 10}, {"digit", 3}, {"state", true}}}}}});
    assignIdentifier(3);
    Database::open(storePath())->execute("UPDATE order_no_log SET seq = 4");
    EXPECT_EQ(number(context()), "A3014");
}

TEST_F(OrderNumberTest, CallingOrderChoosesTheRule) {
    openEnterprise();
    const Json counter = {{"text", "C"}, {"nums", 1}, {"digit", 4}, {"state", true}};
    Json counterOff = counter;
    counterOff["state"] = false;
    const Json date = {{"text", "D"}, {"format", "ymd"}, {"digit", 3}, {"state", false}};
    struct Case {
        const char* name;
        std::optional<Json> rule;  // none: no row of the company
        const char* number;
    };
    const Case cases[] = {
        {"no rule stored", std::nullopt,
         "QX12"
         "20261217093005"
         "01"},
        {"an empty stored text", Json(""),
         "QX12"
         "20261217093005"
         "01"},
        {"counter rule in force", Json{{"saleOrderRule", {{"list", counter}, {"time", date}}}}, "C120001"},
        {"counter rule switched off: the date rule, whatever its state",
         Json{{"saleOrderRule", {{"list", counterOff}, {"time", date}}}}, "D1220261217001"},
        {"counter rule without state", Json{{"saleOrderRule", {{"list", {{"text", "C"}}}, {"time", date}}}},
         "D1220261217001"},
        {"no sale rule", Json{{"returnOrderRule", {{"x", 1}}}},
         "12"
         "20261217093005"
         "1"},
        {"a sale rule without list and time", Json{{"saleOrderRule", Json::object()}},
         "12"
         "20261217093005"
         "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto db = Database::open(enterprisePath());
        db->execute("DELETE FROM orderNumber");
        if (c.rule) {
            const std::string meta = c.rule->is_string() ? c.rule->get<std::string>() : c.rule->dump();
            db->insert("orderNumber", {{"company_id", kOrderNumberCompany}, {"meta", meta}});
        }
        EXPECT_EQ(number(context()), c.number);
    }
}

TEST_F(OrderNumberTest, DatePatternChosenByEqualityAfterLowerCasing) {
    openEnterprise();
    struct Case {
        std::optional<const char*> format;
        const char* time;
    };
    const Case cases[] = {
        {"ymd", "20261217"},
        {"YMD", "20261217"},
        {"his", "093005"},
        {"His", "093005"},
        {"ymd ", "20261217093005"},
        {"yyyyMMdd", "20261217093005"},
        {"ymdhis", "20261217093005"},
        {std::nullopt, "20261217093005"},
        {"", "20261217093005"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format.value_or("(absent)"));
        OrderRuleSaleOrderRuleTime rule;
        rule.text = "P";
        rule.digit = 2;
        if (c.format) rule.format = std::string(*c.format);
        const auto result = pavu_test::await(nextNumber(std::optional(rule), context()));
        ASSERT_TRUE(result.isRight());
        EXPECT_EQ(result.right().number, std::string("P12") + c.time + "01");
    }
}

TEST_F(OrderNumberTest, WidthFillsButNeverCuts) {
    openEnterprise();
    assignIdentifier(123456);
    usedToday(1234);  // sequence 1235
    struct Case {
        std::optional<int64_t> nums;
        std::optional<int64_t> digit;
        const char* number;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, "1234561235"},  // nums absent counts as 1, no filling
        {1, 2, "1234561235"},                        // longer than the width: kept whole
        {1, 6, "123456001235"},
        {100, 3, "1234561334"},
        {std::nullopt, 0, "1234561235"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.digit.value_or(-1)));
        OrderRuleSaleOrderRuleList rule;
        rule.nums = c.nums;
        rule.digit = c.digit;
        rule.state = true;
        const auto result = pavu_test::await(nextNumber(rule, context()));
        ASSERT_TRUE(result.isRight());
        EXPECT_EQ(result.right().number, c.number);
    }
}

TEST_F(OrderNumberTest, FirstNumberOfADayWithoutNumsEndsInOne) {
    openEnterprise();
    usedToday(7, "261216");  // yesterday's count does not carry over
    storeRule({{"saleOrderRule", {{"list", {{"text", "N"}, {"digit", 3}, {"state", true}}}}}});
    EXPECT_EQ(number(context()), "N12001");
}

// Making a number uses nothing up: the caller advances the sequence once the document is kept.
TEST_F(OrderNumberTest, NumbersRepeatUntilTheSequenceIsAdvanced) {
    openEnterprise();
    storeRule({{"saleOrderRule", {{"list", {{"text", "S"}, {"digit", 2}, {"state", true}}}}}});
    const auto first = number(context());
    EXPECT_EQ(first, "S1201");
    EXPECT_EQ(number(context(at(18, 0, 0))), first);

    OrderPlusSeqMessage advance;
    advance.storeId = std::to_string(kOrderNumberStore);
    advance.deviceNo = kOrderNumberDevice;
    advance.day = orderDayKey(at(9, 30, 5));
    ASSERT_TRUE(send<JsonValue>(std::move(advance)).isRight());
    EXPECT_EQ(number(context()), "S1202");
}

// A number once used up is never drawn again, though its sale left the order table (uploaded) and
// the store database's counter starts again: the next day under a rule without the date, or a
// store database made anew. The draw goes on past the highest value kept in the user database.
TEST_F(OrderNumberTest, AUsedNumberIsNeverDrawnAgain) {
    openEnterprise();
    const Json dateless = {{"saleOrderRule", {{"list", {{"text", "S"}, {"digit", 2}, {"state", true}}}}}};
    const Json dated = {{"saleOrderRule",
                         {{"list", {{"text", "PS"}, {"state", false}}},
                          {"time", {{"text", "QX"}, {"format", "ymd"}, {"digit", 3}, {"state", true}}}}}};
    const QDateTime nextDay = at(9, 0, 0, QDate(2026, 12, 18));
    struct Case {
        const char* name;
        Json rule;
        bool storedOffline;  // the sales were stored, then uploaded and deleted
        bool storeFileAnew;  // the store database was set aside and made anew
        QDateTime then;      // when the next number is drawn
        std::vector<std::string> used;
        const char* next;
    };
    const Case cases[] = {
        {"a rule without the date, the next day, sent online",
         dateless,
         false,
         false,
         nextDay,
         {"S1201", "S1202"},
         "S1203"},
        {"a rule without the date, the next day, stored offline",
         dateless,
         true,
         false,
         nextDay,
         {"S1201", "S1202"},
         "S1203"},
        {"a store database made anew after uploads",
         dateless,
         true,
         true,
         at(9, 30, 5),
         {"S1201", "S1202"},
         "S1203"},
        {"a store database made anew under the date rule",
         dated,
         false,
         true,
         at(9, 30, 5),
         {"QX1220261217001", "QX1220261217002"},
         "QX1220261217003"},
        {"the date rule still starts each day at one",
         dated,
         false,
         false,
         nextDay,
         {"QX1220261217001"},
         "QX1220261218001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        appFile()->execute("DELETE FROM `order`");
        appFile()->execute("DELETE FROM order_number_high");
        Database::open(storePath())->execute("DELETE FROM order_no_log");
        storeRule(c.rule);
        for (const auto& expected : c.used) {
            const auto sale = use(context());
            EXPECT_EQ(sale, expected);
            if (c.storedOffline) storeSale(sale);
        }
        appFile()->execute("DELETE FROM `order`");  // the upload took them
        if (c.storeFileAnew) Database::open(storePath())->execute("DELETE FROM order_no_log");
        EXPECT_EQ(use(context(c.then)), c.next);
    }
}

// Two documents drew the same number before either used it up (two settlements open at once, or
// two programs on the same data): the first claim gets it; the second is refused as numberTaken,
// moves no counter, and its next draw is past it. A second connection to the user database stands
// for the other program.
TEST_F(OrderNumberTest, OfTwoClaimsOfOneDrawnNumberOnlyTheFirstGetsIt) {
    openEnterprise();
    storeRule({{"saleOrderRule", {{"list", {{"text", "S"}, {"digit", 2}, {"state", true}}}}}});
    const auto first = pavu_test::await(drawOrderNumber(context()));
    const auto second = pavu_test::await(drawOrderNumber(context()));
    ASSERT_TRUE(first.isRight() && second.isRight());
    ASSERT_EQ(first.right().number, second.right().number);
    const auto claim = [this](const DrawnOrderNumber& drawn) {
        OrderPlusSeqMessage message;
        message.storeId = std::to_string(kOrderNumberStore);
        message.deviceNo = kOrderNumberDevice;
        message.day = orderDayKey(at(9, 30, 5));
        message.prefix = drawn.prefix;
        message.value = drawn.value;
        message.claim = true;
        return send<JsonValue>(std::move(message));
    };
    EXPECT_TRUE(claim(first.right()).isRight());
    const auto refused = claim(second.right());
    ASSERT_TRUE(refused.isLeft());
    EXPECT_EQ(localSaveFailureOf(refused.left()), LocalSaveFailure::numberTaken);
    EXPECT_EQ(nextSeq(), 2) << "the refused claim moved no counter";
    const auto next = pavu_test::await(drawOrderNumber(context()));
    ASSERT_TRUE(next.isRight());
    EXPECT_EQ(next.right().number, "S1202");

    OrderNumberHighTable other;
    other.setDatabase(appFile());
    EXPECT_TRUE(other.claim(kOrderNumberStore, next.right().prefix, next.right().value));
    EXPECT_TRUE(claim(next.right()).isLeft()) << "the other program took S1202 first";
    EXPECT_FALSE(other.claim(kOrderNumberStore, first.right().prefix, first.right().value))
        << "a lower value than one used is used too";
}

// A number a sale in the order table holds is never made again, whatever the counter says.
TEST_F(OrderNumberTest, ANumberAStoredSaleHoldsIsNeverDrawnAgain) {
    openEnterprise();
    const Json counter = {{"saleOrderRule", {{"list", {{"text", "PS"}, {"digit", 5}, {"state", true}}}}}};
    const Json fromTen = {
        {"saleOrderRule", {{"list", {{"text", "A"}, {"nums", 10}, {"digit", 3}, {"state", true}}}}}};
    const Json dated = {{"saleOrderRule",
                         {{"list", {{"text", "PS"}, {"state", false}}},
                          {"time", {{"text", "QX"}, {"format", "ymd"}, {"digit", 3}, {"state", true}}}}}};
    const QDateTime nextDay = at(9, 0, 0, QDate(2026, 12, 18));
    struct Case {
        const char* name;
        Json rule;
        std::vector<std::pair<std::string, int64_t>> stored;  // number, store
        std::vector<std::pair<std::string, int64_t>> used;    // day, last sequence counted
        QDateTime now;
        const char* number;
        int64_t nextSeq;  // of the day, once drawn
    };
    const Case cases[] = {
        {"a counter never advanced",
         counter,
         {{"PS1200001", 12}, {"PS1200002", 12}},
         {},
         at(9, 30, 5),
         "PS1200003",
         3},
        {"a counter behind",
         counter,
         {{"PS1200003", 12}, {"PS1200004", 12}},
         {{"261217", 1}},
         at(9, 30, 5),
         "PS1200005",
         5},
        {"a counter ahead", counter, {{"PS1200002", 12}}, {{"261217", 6}}, at(9, 30, 5), "PS1200007", 7},
        {"the next day under a rule without the date",
         counter,
         {{"PS1200001", 12}, {"PS1200002", 12}, {"PS1200003", 12}},
         {{"261217", 3}},
         nextDay,
         "PS1200004",
         4},
        {"another store's, prefix's or width's numbers",
         counter,
         {{"PS1200009", 13}, {"QX1200009", 12}, {"PS12000099", 12}},
         {},
         at(9, 30, 5),
         "PS1200001",
         1},
        {"a rule counting from ten", fromTen, {{"A12012", 12}}, {}, at(9, 30, 5), "A12013", 4},
        {"the date rule",
         dated,
         {{"QX1220261217005", 12}, {"QX1220261216009", 12}},
         {{"261217", 2}},
         at(9, 30, 5),
         "QX1220261217006",
         6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        appFile()->execute("DELETE FROM `order`");
        Database::open(storePath())->execute("DELETE FROM order_no_log");
        storeRule(c.rule);
        for (const auto& [sale, store] : c.stored) storeSale(sale, store);
        for (const auto& [day, seq] : c.used) usedToday(seq, day);
        EXPECT_EQ(number(context(c.now)), c.number);
        EXPECT_EQ(nextSeq(orderDayKey(c.now)), c.nextSeq);
    }
}

// The day change under a rule without the date: sales stored offline on one day, then sent and
// deleted on the next, don't give their numbers to that day's sales.
TEST_F(OrderNumberTest, TheCounterStaysPastStoredNumbersOnceTheirRowsAreGone) {
    openEnterprise();
    storeRule({{"saleOrderRule", {{"list", {{"text", "PS"}, {"digit", 5}, {"state", true}}}}}});
    for (const char* sale : {"PS1200001", "PS1200002", "PS1200003"}) {
        EXPECT_EQ(number(context()), sale);
        storeSale(sale);
        advance();
    }
    const auto nextDay = context(at(9, 0, 0, QDate(2026, 12, 18)));
    EXPECT_EQ(number(nextDay), "PS1200004");
    storeSale("PS1200004");
    advance("261218");
    appFile()->execute("DELETE FROM `order`");  // the upload took them
    EXPECT_EQ(number(nextDay), "PS1200005");
}

TEST_F(OrderNumberTest, ADrawThatCannotReadTheOrdersOrMoveTheCounterGivesNoNumber) {
    openEnterprise();
    storeRule({{"saleOrderRule", {{"list", {{"text", "PS"}, {"digit", 5}, {"state", true}}}}}});
    storeSale("PS1200001");

    auto other = Database::open(storePath());
    other->begin(false);  // another writer holds the store file
    other->execute("DELETE FROM order_no_log");
    const auto held = orderNumber(context());
    ASSERT_TRUE(held.isLeft());
    EXPECT_EQ(localSaveFailureOf(held.left()), LocalSaveFailure::databaseBusy);
    other->rollback();
    EXPECT_EQ(number(context()), "PS1200002");

    appFile()->execute("DROP TABLE `order`");
    EXPECT_TRUE(orderNumber(context()).isLeft());
}

// The dev server's rule puts the date in the number, as real rules do: a new day's first sale gets
// a number of its own, even once the earlier day's sales have left the order table.
TEST_F(OrderNumberTest, TheDevServerRuleGivesEachDayItsOwnNumbers) {
    openEnterprise();
    std::ifstream in(devserver::DevServer::defaultSeedDir() / "doc_number_rule.json");
    storeRule(Json::parse(in));
    EXPECT_EQ(number(context()), "PS122026121700001");
    EXPECT_EQ(number(context(at(9, 0, 0, QDate(2026, 12, 18)))), "PS122026121800001");
}

TEST(OrderDayKey, IsTheLocalDateWithoutTheCentury) {
    EXPECT_EQ(orderDayKey(QDateTime(QDate(2026, 1, 2), QTime(23, 59, 59))), "260102");
    EXPECT_EQ(orderDayKey(QDateTime(QDate(2000, 12, 31), QTime(0, 0))), "001231");
}

TEST_F(OrderNumberTest, WithoutTheStoreDatabaseNoNumberIsMade) {
    // nothing open: the identifier answer is empty, the sequence answer 0
    const auto result = orderNumber(context());
    ASSERT_TRUE(result.isLeft());
    EXPECT_TRUE(result.left().is(kOrderSeqUnavailableError));

    OrderRuleSaleOrderRuleList counter;
    counter.nums = 5;
    counter.state = true;
    const auto counted = pavu_test::await(nextNumber(counter, context()));
    ASSERT_TRUE(counted.isLeft());
    EXPECT_TRUE(counted.left().is(kOrderSeqUnavailableError));
}

TEST_F(OrderNumberTest, AWorkerErrorGivesNoNumber) {
    openEnterprise();
    {
        auto db = Database::open(enterprisePath());
        db->insert("orderNumber", {{"company_id", kOrderNumberCompany}, {"meta", "{broken"}});
    }
    // a stored rule that can't be read is no worker error: the default rule draws
    const auto broken = orderNumber(context());
    ASSERT_TRUE(broken.isRight()) << broken.left().message;
    EXPECT_FALSE(broken.right().empty());

    worker.stop();
    const auto closed = pavu_test::await(nextNumber(std::optional<OrderRuleSaleOrderRuleTime>(), context()));
    ASSERT_TRUE(closed.isLeft());
    EXPECT_TRUE(closed.left().is(kSyncWorkerClosedError));

    OrderNumberContext without = context();
    without.worker.reset();  // and none registered in DI
    const auto none = orderNumber(without);
    ASSERT_TRUE(none.isLeft());
    EXPECT_TRUE(none.left().is(kNoSyncWorkerError));
}

}  // namespace
}  // namespace data_module::testing
