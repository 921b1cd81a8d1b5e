/*
 * Checks how a company's configuration record is read from JSON, turned into switches and a
 * stock-check mode, and stored. The record keeps raw integers; isSwitchOn and stockCheckModeOf
 * interpret them afterwards, so an unknown code survives in the record and falls back when it is
 * read. The last test follows one record into a real database file, where nine values go to the
 * company row and the burden goes to the store's row. Most tests run a table of cases and name the
 * current one with SCOPED_TRACE.
 */
#include "entity_test_support.h"

#include "data_module/src/config/company_config.h"
#include "data_module/src/db/table/enterprise/company_config_table.h"
#include "data_module/src/db/table/enterprise/store_config_table.h"
#include "zq_database_kit/src/database/database.h"

#include <QTemporaryDir>

#include <filesystem>

namespace data_module::testing {
namespace {

class CompanyConfigTest : public JsonTest {};

// The ten keys a record writes. The list has to change together with the JSON text in the test
// below when a field is added.
constexpr const char* kCompanyConfigKeys =
    "mandatoryInventoryVerification,limitPriceSetting,burden,cusInfoVerification,posTransferReceive,"
    "salesmanInfoVerification,allowFutureDate,zeroPriceSaleAllowed,posCustomerCreditEnabled,"
    "autoAuthorizeCustomerCredit";

TEST_F(CompanyConfigTest, ARecordWithoutKeysIsOffExceptTheStockCheck) {
    // A record read without keys must still write all ten, with their initial values. The stock
    // check starts at 1 and not at 0, so a company without settings has its stock checked.
    expectEmptyWrite<CompanyConfigEntity>(
        kCompanyConfigKeys,
        R"({"mandatoryInventoryVerification":1,"limitPriceSetting":0,"burden":false,"cusInfoVerification":0,
            "posTransferReceive":0,"salesmanInfoVerification":0,"allowFutureDate":0,"zeroPriceSaleAllowed":0,
            "posCustomerCreditEnabled":0,"autoAuthorizeCustomerCredit":0})");
    const auto empty = CompanyConfigEntity::fromJson(Json::object());
    EXPECT_EQ(stockCheckModeOf(empty.mandatoryInventoryVerification), InventoryVerify::always);
    EXPECT_FALSE(isSwitchOn(empty.zeroPriceSaleAllowed));

    const auto config = fromJsonAsT<CompanyConfigEntity>(seed("business_config.json"));
    ASSERT_TRUE(config);
    // Reading and writing the seed must give back the same text, so a key that the entity does not
    // know or a value that changes type shows up here.
    EXPECT_EQ(config->toJson().dump(), seed("business_config.json").dump());
    EXPECT_EQ(stockCheckModeOf(config->mandatoryInventoryVerification), InventoryVerify::onlineOnly);
}

TEST_F(CompanyConfigTest, ASwitchIsOnOnlyWhenItsIntegerIsOne) {
    struct Case {
        const char* map;
        bool on;
    };
    // A value is first converted to an integer and then compared with 1. The text "1" and 1.0 both
    // become 1, while 2 and -1 convert as well but are not 1.
    const Case cases[] = {
        {R"({"zeroPriceSaleAllowed":1})", true},
        {R"({"zeroPriceSaleAllowed":"1"})", true},
        {R"({"zeroPriceSaleAllowed":1.0})", true},
        {R"({"zeroPriceSaleAllowed":true})", false},  // not an integer: the initial 0 stays
        {R"({"zeroPriceSaleAllowed":2})", false},
        {R"({"zeroPriceSaleAllowed":-1})", false},
        {R"({"zeroPriceSaleAllowed":"on"})", false},
        {R"({"zeroPriceSaleAllowed":null})", false},
        {"{}", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.map);
        EXPECT_EQ(isSwitchOn(CompanyConfigEntity::fromJson(parse(c.map)).zeroPriceSaleAllowed), c.on);
    }
}

TEST_F(CompanyConfigTest, TheStockCheckModeIsLookedUpByItsCode) {
    // Holds two expectations for one code: member is the strict lookup, empty for an unknown code,
    // and answer is the lookup with its fallback. Code 3 gives no member but answers always.
    struct Case {
        std::optional<int64_t> stored;
        std::optional<InventoryVerify> member;
        InventoryVerify answer;
    };
    const Case cases[] = {
        {0, InventoryVerify::none, InventoryVerify::none},
        {1, InventoryVerify::always, InventoryVerify::always},
        {2, InventoryVerify::onlineOnly, InventoryVerify::onlineOnly},
        {3, std::nullopt, InventoryVerify::always},
        {-1, std::nullopt, InventoryVerify::always},
        {std::nullopt, std::nullopt, InventoryVerify::always},  // no row
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "none");
        // The strict lookup takes a plain integer, so the case without a row can be tried on
        // stockCheckModeOf alone.
        if (c.stored) {
            EXPECT_EQ(inventoryVerifyOf(*c.stored), c.member);
        }
        EXPECT_EQ(stockCheckModeOf(c.stored), c.answer);
    }
    // Turning a member into its code and back must return the same member, which fails if two
    // modes share a code.
    for (const auto mode : kInventoryVerifyMembers)
        EXPECT_EQ(inventoryVerifyOf(inventoryVerifyCode(mode)), mode);
    // Also fixes the order of the list: none stands at index 0 and onlineOnly at index 2, the same
    // numbers as their codes.
    EXPECT_EQ(kInventoryVerifyMembers[0], InventoryVerify::none);
    EXPECT_EQ(kInventoryVerifyMembers[2], InventoryVerify::onlineOnly);
}

TEST_F(CompanyConfigTest, StockIsVerifiedByModeNetworkAndBurden) {
    struct Case {
        std::optional<InventoryVerify> mode;
        bool online;
        bool burden;
        bool verified;
    };
    // The burden decides first: where it is set, nothing is verified in any mode. Without it, none
    // never verifies, onlineOnly follows the network, and always or an absent mode verifies even
    // offline.
    const Case cases[] = {
        {InventoryVerify::none, true, false, false},
        {InventoryVerify::none, false, false, false},
        {InventoryVerify::always, true, false, true},
        {InventoryVerify::always, false, false, true},  // offline: the server request then fails
        {InventoryVerify::always, true, true, false},
        {InventoryVerify::onlineOnly, true, false, true},
        {InventoryVerify::onlineOnly, false, false, false},
        {InventoryVerify::onlineOnly, true, true, false},
        {InventoryVerify::onlineOnly, false, true, false},
        {std::nullopt, false, false, true},  // unanswered counts as always
        {std::nullopt, true, true, false},
    };
    for (const auto& c : cases) {
        // An absent mode is printed as -1, which is none of the three codes.
        SCOPED_TRACE(::testing::Message() << "mode " << (c.mode ? static_cast<int>(*c.mode) : -1)
                                          << " online " << c.online << " burden " << c.burden);
        EXPECT_EQ(stockMustBeVerified(c.mode, c.online, c.burden), c.verified);
    }
}

TEST_F(CompanyConfigTest, ARecordFillsTheCompanyRowAndTheStoreBurden) {
    // Declared before the database so that it is destroyed after it: the file is closed by the
    // time the directory is removed.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto db =
        zq_database_kit::Database::open(std::filesystem::path(dir.path().toStdString()) / "enterprise.db");
    CompanyConfigTable().createTable(*db);
    StoreConfigTable().createTable(*db);

    // Mixes numbers with the texts "true" and "1" and uses 3 and -4 for two switches, to show what
    // reaches the columns unchanged.
    const auto config = CompanyConfigEntity::fromJson(parse(
        R"({"mandatoryInventoryVerification":2,"limitPriceSetting":1,"burden":"true","cusInfoVerification":3,
            "posTransferReceive":1,"salesmanInfoVerification":0,"allowFutureDate":1,"zeroPriceSaleAllowed":"1",
            "posCustomerCreditEnabled":1,"autoAuthorizeCustomerCredit":-4})"));
    auto row = companyConfigColumns(config);
    // Nine columns from ten keys, because the burden belongs to the store's table. The id is not
    // among them either, so the caller adds it before the insert.
    ASSERT_EQ(row.size(), 9u);
    row.set("id", "1870");
    db->insert(CompanyConfigTable::kName, row);

    const auto stored = db->query(CompanyConfigTable::kName, {.where = "id = ?", .whereArgs = {"1870"}});
    ASSERT_EQ(stored.size(), 1u);
    struct Column {
        const char* name;
        int64_t value;
    };
    // The integers are stored as they came, not reduced to 0 or 1: 3 and -4 stay, and the text "1"
    // arrives as 1. Whether a switch is on is decided on reading.
    const Column columns[] = {
        {"mandatory_inventory_verification", 2},
        {"limit_price_setting", 1},
        {"cus_info_verification", 3},
        {"pos_transfer_receive", 1},
        {"salesman_info_verification", 0},
        {"allow_future_date", 1},
        {"zero_price_sale_allowed", 1},
        {"pos_customer_credit_enabled", 1},
        {"auto_authorize_customer_credit", -4},
    };
    for (const auto& c : columns) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(stored[0].value(c.name).toInt(), c.value);
    }

    struct Burden {
        const char* map;
        int64_t column;
    };
    // Unlike the switches, the burden ends as 0 or 1 in its column. The number 1, true and the
    // text "true" give 1, while 2 gives 0 and so does a missing key.
    const Burden burdens[] = {
        {R"({"burden":"true"})", 1},  {R"({"burden":1})", 1}, {R"({"burden":true})", 1},
        {R"({"burden":"false"})", 0}, {R"({"burden":2})", 0}, {"{}", 0},
    };
    // Counts up with each case, from 311 to 316, so that the query by id finds just the row its
    // own case inserted.
    int64_t storeId = 311;
    for (const auto& b : burdens) {
        SCOPED_TRACE(b.map);
        const auto one = CompanyConfigEntity::fromJson(parse(b.map));
        EXPECT_EQ(storeBurdenColumn(one), b.column);
        db->insert(StoreConfigTable::kName, {{"id", storeId}, {"burden", storeBurdenColumn(one)}});
        const auto rows = db->query(StoreConfigTable::kName,
                                    {.columns = {"burden"}, .where = "id = ?", .whereArgs = {storeId}});
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].value("burden").toInt(), b.column);
        ++storeId;
    }
}

}  // namespace
}  // namespace data_module::testing
