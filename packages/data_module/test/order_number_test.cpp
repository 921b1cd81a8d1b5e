// Local document numbers made through the real sync thread, over enterprise and store database
// files whose rows the test writes.
#include "sync_handlers_fixture.h"

#include "data_module/src/helper/order_number.h"
#include "data_module/src/sync_worker/message/sync_message_types.h"

#include <nlohmann/json.hpp>

#include <QDateTime>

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
        EXPECT_EQ(result.right(), std::string("P12") + c.time + "01");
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
        EXPECT_EQ(result.right(), c.number);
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
    // the counter rule holds no date: the next day starts again at the same number
    EXPECT_EQ(number(context(at(9, 0, 0, QDate(2026, 12, 18)))), first);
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
    const auto broken = orderNumber(context());
    ASSERT_TRUE(broken.isLeft());  // the rule request failed on the sync side
    EXPECT_FALSE(broken.left().is(kOrderSeqUnavailableError));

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
