// The sales-chart settings, receipt template and store payment requests, sent from the UI thread
// to the real sync thread, on real user and enterprise database files.
#include "sync_handlers_fixture.h"

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/db/table/app/pos_config.h"
#include "data_module/src/entity/receipt_entity.h"
#include "data_module/src/entity/store_payment_entity.h"
#include "data_module/src/sync_worker/message/sync_message_types.h"
#include "data_module/src/sync_worker/sync_handler_maps.h"
#include "zq_database_kit/src/database/fx_db.h"

#include <nlohmann/json.hpp>

namespace data_module::testing {
namespace {

using json::Json;

// Requests that should succeed go through the inherited ok<T>, whose reply is read as an optional.
// Where a Left is the expected reply, the tests call send<T> themselves.
class PosConfigHandlersTest : public SyncHandlersTest {
public:
    // An empty result means the user has no row, as for user 8 below; asking for a config does not
    // create one.
    std::optional<PosConfig> config(int64_t userId) {
        PosConfigQueryConfigMessage message;
        message.userId = userId;
        return ok<PosConfig>(std::move(message));
    }
    // isRefund picks the row by template_type, and the values run against intuition: false reads
    // type 1 and true reads type 0, as the receipt test's inserts show.
    std::optional<ReceiptEntity> receipt(const std::string& companyId, bool isRefund) {
        ReceiptQueryReceiptTemplateMessage message;
        message.companyId = companyId;
        message.isRefund = isRefund;
        return ok<ReceiptEntity>(std::move(message));
    }
    std::optional<std::vector<JsonMap>> payments(int64_t storeId) {
        StoreGetPaymentListMessage message;
        message.storeId = storeId;
        return ok<std::vector<JsonMap>>(std::move(message));
    }
    std::optional<bool> burden(int64_t storeId) {
        StoreQueryStoreBurdenMessage message;
        message.storeId = storeId;
        return ok<bool>(std::move(message));
    }
};

// No database is opened here, and the requests split into two groups. The pos config ones answer
// with a Left, while the receipt, payment and burden ones answer with an ordinary empty value.
TEST_F(PosConfigHandlersTest, WithoutTheirDatabases) {
    EXPECT_TRUE(send<PosConfig>(PosConfigQueryConfigMessage{}).isLeft());
    EXPECT_TRUE(send<JsonValue>(PosConfigUpdateDateMessage{}).isLeft());
    EXPECT_TRUE(send<JsonValue>(PosConfigUpdateSalesProductFieldMessage{}).isLeft());
    // A caller cannot tell these replies from those for an open database that holds no matching
    // row: both are nullopt, an empty list or false.
    EXPECT_EQ(receipt("1870", false), std::nullopt);
    EXPECT_EQ(payments(311), std::vector<JsonMap>{});
    EXPECT_EQ(burden(311), false);
}

TEST_F(PosConfigHandlersTest, EachUpdateWritesItsColumnsIntoTheUsersOneRow) {
    openAppDatabase();
    // With the database open, a missing row is an empty reply and no longer a Left.
    EXPECT_EQ(config(7), std::nullopt);
    PosConfigUpdateSalesTrendSelectorsMessage trend;
    trend.userId = 7;
    trend.salesTrendSelectors = "sales,orders";
    // The message is passed as a copy, because trend is changed and sent a second time further
    // down.
    ok<JsonValue>(trend);
    EXPECT_EQ(appFile()->rawQuery("SELECT user_id FROM pos_config").size(), 1u);  // the first update inserts

    PosConfigUpdateSalesMetricsSelectorsMessage metrics;
    metrics.userId = 7;
    metrics.salesMetricsSelectors = "profit";
    ok<JsonValue>(metrics);
    PosConfigUpdateSalesProductFieldMessage field;
    field.userId = 7;
    field.salesProductField = "quantity";
    ok<JsonValue>(field);
    PosConfigUpdateDateMessage date;
    date.userId = 7;
    date.dateTag = "custom";
    date.chartStartDate = "2024-03-01";
    date.chartEndDate = "2024-03-31";
    ok<JsonValue>(date);

    // Four updates went to one row, so a column lost here means that an update wrote more than its
    // own fields.
    auto stored = config(7);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->salesTrendSelectors, "sales,orders");  // kept by the later updates
    EXPECT_EQ(stored->salesMetricsSelectors, "profit");
    EXPECT_EQ(stored->salesProductField, "quantity");
    EXPECT_EQ(stored->dateTag, "custom");
    EXPECT_EQ(stored->chartStartDate, "2024-03-01");
    EXPECT_EQ(stored->chartEndDate, "2024-03-31");
    // This reads the column itself, so a mistake made alike in writing and reading the entity
    // could not hide. The capital D belongs to the column's name.
    const auto row = appFile()->rawQuery("SELECT chart_end_Date FROM pos_config WHERE user_id = 7");
    EXPECT_EQ(row[0].value("chart_end_Date").toText(), "2024-03-31");

    trend.salesTrendSelectors = std::nullopt;  // an absent value clears its column
    ok<JsonValue>(trend);
    stored = config(7);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->salesTrendSelectors, std::nullopt);
    EXPECT_EQ(stored->salesMetricsSelectors, "profit");
    // Neither the updates for user 7 nor this question may give user 8 a row; the count on the
    // next line confirms it.
    EXPECT_EQ(config(8), std::nullopt);
    EXPECT_EQ(appFile()->rawQuery("SELECT user_id FROM pos_config").size(), 1u);
    ok<JsonValue>(CloseDbMessage{});
}

TEST_F(PosConfigHandlersTest, SaleAndRefundReceiptTemplatesAreSeparateRows) {
    openEnterprise();
    {
        // The rows are written through a second handle on the enterprise file, and the block drops
        // that handle before the first request is sent.
        auto db = Database::open(enterprisePath());
        const Json sale = {{"templateName", {{"value", "Sale"}, {"enabled", true}}}};
        const Json refund = {{"templateName", {{"value", "Refund"}, {"enabled", true}}}};
        // Type 1 is the sale template and type 0 the refund. Both rows share a company id, so only
        // the type keeps them apart.
        db->insert("receipt", {{"company_id", "1870"}, {"template_type", 1}, {"meta", sale.dump()}});
        db->insert("receipt", {{"company_id", "1870"}, {"template_type", 0}, {"meta", refund.dump()}});
        db->insert("receipt", {{"company_id", "1871"}, {"template_type", 1}, {"meta", ""}});
        db->insert("receipt", {{"company_id", "1872"}, {"template_type", 1}, {"meta", "{broken"}});
    }
    const auto sale = receipt("1870", false);
    ASSERT_TRUE(sale && sale->templateName);
    EXPECT_EQ(sale->templateName->value, "Sale");
    const auto refund = receipt("1870", true);
    ASSERT_TRUE(refund && refund->templateName);
    EXPECT_EQ(refund->templateName->value, "Refund");
    EXPECT_EQ(receipt("1871", false), std::nullopt);  // an empty meta
    EXPECT_EQ(receipt("1871", true), std::nullopt);   // no row
    // Unparsable meta is a failure, unlike empty meta. isRefund keeps its default, which has to
    // select the sale row: company 1872 has no refund row, and a missing row would answer nullopt
    // instead of a Left.
    ReceiptQueryReceiptTemplateMessage broken;
    broken.companyId = "1872";
    EXPECT_TRUE(send<ReceiptEntity>(std::move(broken)).isLeft());
    ok<JsonValue>(CloseStoreDbMessage{});
}

TEST_F(PosConfigHandlersTest, PaymentMethodsAndBurdenOfTheStore) {
    openEnterprise();
    // The name follows the id, for example "m3" for 3, so a name in the reply shows which method
    // it came from.
    auto method = [](int64_t id, int64_t status, int64_t type, List<StorePaymentEntity> children = {}) {
        StorePaymentEntity entity;
        entity.id = id;
        entity.name = "m" + std::to_string(id);
        entity.status = status;
        entity.paymentType = type;
        entity.children = std::move(children);
        return entity;
    };
    StoreUpdatePaymentListMessage update;
    update.storeId = 311;
    update.payments = {
        method(1, 1, 0),                                        // cash
        method(2, 0, 0),                                        // disabled
        method(3, 1, 1, {method(31, 1, 1), method(32, 0, 1)}),  // one enabled child: the child
        method(4, 1, 1, {method(41, 1, 1), method(42, 1, 1)}),  // two children: the group
        method(5, 1, 0, {method(51, 1, 0)}),                    // not type 1: stays
    };
    EXPECT_EQ(ok<bool>(update), true);
    // Of the five methods, 2 is dropped for its status 0. Method 3 gives way to 31, because its
    // other child 32 has status 0. Methods 4 and 5 stay as they are, which leaves 1, 31, 4, 5 in
    // the stored order.
    const auto list = payments(311);
    ASSERT_TRUE(list);
    std::vector<int64_t> ids;
    for (const auto& entry : *list) ids.push_back(entry.json()["id"].get<int64_t>());
    EXPECT_EQ(ids, (std::vector<int64_t>{1, 31, 4, 5}));
    // A child that stands in for its group carries the group's id and name as platformId and
    // platformName, so the link to method 3 is not lost.
    EXPECT_EQ((*list)[1].json()["platformId"], 3);
    EXPECT_EQ((*list)[1].json()["platformName"], "m3");
    EXPECT_EQ((*list)[2].json()["children"].size(), 2u);
    EXPECT_EQ(payments(312), std::vector<JsonMap>{});  // a store without a row

    {
        auto db = Database::open(enterprisePath());
        db->insert("store", {{"id", 313}, {"burden", 0}});  // no stored list
        // The text is valid JSON but an object, and that reads as no methods instead of failing
        // the request.
        db->insert("store", {{"id", 314}, {"pay_type_list", "{\"id\":1}"}, {"burden", 2}});
    }
    EXPECT_EQ(payments(313), std::vector<JsonMap>{});
    EXPECT_EQ(payments(314), std::vector<JsonMap>{});  // not a list

    // Only store 311 answers true. Store 312 has no row, 313 holds 0 and 314 holds 2, so a burden
    // that is merely non-zero does not count as on.
    const struct {
        int64_t storeId;
        bool on;
    } burdens[] = {{311, true}, {312, false}, {313, false}, {314, false}};
    for (const auto& b : burdens) {
        SCOPED_TRACE(b.storeId);
        EXPECT_EQ(burden(b.storeId), b.on);
    }
    ok<JsonValue>(CloseStoreDbMessage{});
}

}  // namespace
}  // namespace data_module::testing
