/*
 * Opens enterprise database files in different starting states and checks the schema, version,
 * rows and reported errors that result. A file may be new, left at a lower version, lacking a
 * table, or locked by another connection. Older files are seeded with SQL and a version number
 * before openAt runs the upgrade, which brings them to version 12. Failures during opening are
 * read from the fixture's reporter, so a test that opens several files clears it between them.
 */
#include "data_module/src/db/enterprise_database.h"

#include "data_module/src/db/table/app/cart_table.h"
#include "data_module/src/db/table/enterprise/company_config_table.h"
#include "data_module/src/db/table/enterprise/device_identifier_table.h"
#include "data_module/src/db/table/enterprise/member_level_table.h"
#include "data_module/src/db/table/enterprise/member_table.h"
#include "data_module/src/db/table/enterprise/order_number_table.h"
#include "data_module/src/db/table/enterprise/receipt_table.h"
#include "data_module/src/db/table/enterprise/store_config_table.h"
#include "data_module/src/db/table/enterprise/sync_time_table.h"
#include "data_module/test/db_test_fixture.h"

namespace data_module {
namespace {

class EnterpriseDatabaseTest : public testing::DbTest {
protected:
    // The id appears twice in the path: 15 gives database_prod/15/enterprise_15.db under root(),
    // so different ids never share a file.
    std::filesystem::path enterprisePath(int id) const {
        return root() / "database_prod" / std::to_string(id) / ("enterprise_" + std::to_string(id) + ".db");
    }
};

// The company flags that the upgrade can add. The new-file test expects them as integers with
// default 0, and the upgrade test checks which of them exist afterwards.
const char* const kAddedColumns[] = {"pos_transfer_receive",        "salesman_info_verification",
                                     "allow_future_date",           "zero_price_sale_allowed",
                                     "pos_customer_credit_enabled", "auto_authorize_customer_credit"};

TEST_F(EnterpriseDatabaseTest, NewFileHasEveryTableAndVersion12) {
    EnterpriseDatabase db;
    const auto path = enterprisePath(15);
    ASSERT_TRUE(db.openAt(path));
    EXPECT_EQ(storedVersion(path), 12);
    EXPECT_EQ(shellSchema(path), expectedSchema(db, {}));
    EXPECT_TRUE(reporter->errors.empty());

    // The comparison includes the order, so registering a table in another place fails as well as
    // adding or removing one.
    std::vector<std::string> registered;
    for (const auto& table : db.registeredTables()) registered.emplace_back(table->name());
    EXPECT_EQ(registered, (std::vector<std::string>{"device_identifier", "member_level", "member", "receipt",
                                                    "orderNumber", "sync_time", "company", "store"}));

    auto& conn = *db.connection();
    using Column = testing::DbTest::Column;
    EXPECT_EQ(column(conn, "member", "register_date"), (Column{"TEXT", false, "CURRENT_TIMESTAMP"}));
    EXPECT_EQ(column(conn, "member", "status"), (Column{"INTEGER", false, "1"}));
    EXPECT_EQ(column(conn, "member", "phone"), (Column{"TEXT", true, ""}));
    // The default is 1, so a store row written without a burden reads as burdened.
    EXPECT_EQ(column(conn, "store", "burden"), (Column{"INTEGER", false, "1"}));
    EXPECT_EQ(column(conn, "sync_time", "member_time"), (Column{"TEXT", false, ""}));
    EXPECT_EQ(columnCount(conn, "member"), 30);
    for (const char* added : kAddedColumns) {
        EXPECT_EQ(column(conn, "company", added), (Column{"INTEGER", false, "0"})) << added;
    }
    // one identifier per store and device
    conn.insert("device_identifier", {{"store_id", 1}, {"device_no", "D1"}, {"device_identifier", 5}});
    // The second insert repeats store 1 and device D1 but gives no identifier, so it is the pair
    // of store and device that must be unique.
    EXPECT_THROW(conn.insert("device_identifier", {{"store_id", 1}, {"device_no", "D1"}}),
                 zq_database_kit::DbException);

    // A try block is used because the exact message is checked. Reaching ADD_FAILURE means nothing
    // was thrown, and an exception of another type would leave the block and fail the test.
    try {
        db.call<CartTable>();
        ADD_FAILURE() << "the cart table is not the enterprise database's";
    } catch (const zq_database_kit::FxDbCastException& e) {
        EXPECT_STREQ(e.what(), "FxDb cast Exception::[Null is not type: CartTable]");
    }
    EXPECT_NE(db.call<MemberTable>(), nullptr);
}

// The enterprise file as an older build left it: the company table without the given flag columns,
// the member table without its partial-payment flag when `memberFlag` is false.
std::vector<std::string> olderSchema(const std::vector<std::string_view>& missingCompanyColumns,
                                     bool memberFlag) {
    // Starts from the current CREATE texts and cuts columns out, so a later change to a table
    // flows into these files too. The two inserts stand last because they need their tables, and
    // they name only columns that no case removes.
    std::vector<std::string> sql = {
        std::string(DeviceIdentifierTable::kCreateSql),
        std::string(MemberLevelTable::kCreateSql),
        memberFlag ? std::string(MemberTable::kCreateSql)
                   : testing::DbTest::withoutColumns(MemberTable::kCreateSql, {"allow_partial_payment"}),
        std::string(ReceiptTable::kCreateSql),
        std::string(OrderNumberTable::kCreateSql),
        std::string(SyncTimeTable::kCreateSql),
        testing::DbTest::withoutColumns(CompanyConfigTable::kCreateSql, missingCompanyColumns),
        std::string(StoreConfigTable::kCreateSql),
        "INSERT INTO company (id, limit_price_setting) VALUES ('C1', 1)",
        "INSERT INTO member (store_id, company_id, name, phone) VALUES (3, 'C1', 'Ana', '555')",
    };
    return sql;
}

// Seeds a file at a given version, opens it and checks which columns were added. The version ends
// at 12 in each case, including the one where no part runs.
TEST_F(EnterpriseDatabaseTest, OlderFilesGetTheColumnsOfTheirMissingVersions) {
    struct Case {
        const char* name;
        int stored;
        std::vector<std::string_view> missing;
        bool memberFlag;
        // These columns were missing before and stay missing, because the stored version tells the
        // upgrade that their parts are already done.
        std::vector<std::string> absentAfter;  // columns whose parts do not run for this version
        bool memberFlagAfter;
    };
    const std::vector<std::string_view> all = {
        "pos_transfer_receive",    "salesman_info_verification",  "allow_future_date",
        "zero_price_sale_allowed", "pos_customer_credit_enabled", "auto_authorize_customer_credit"};
    // The stored version alone selects the parts; missing columns do not. At version 5 only the
    // two credit flags and the member flag are added, though all six company flags are missing. A
    // part's number is not the version it belongs to: parts 5 and 6 also run for version 9 in the
    // next test, but not for 11. The last case has four of the six columns already, and adding one
    // again would be an SQL error, so the upgrade must pass over them silently.
    const Case cases[] = {
        {"version 1: every part", 1, all, false, {}, true},
        {"version 5: parts 5 and 6 only",
         5,
         all,
         false,
         {"pos_transfer_receive", "salesman_info_verification", "allow_future_date",
          "zero_price_sale_allowed"},
         true},
        {"version 11: no part",
         11,
         all,
         false,
         {"pos_transfer_receive", "salesman_info_verification", "allow_future_date",
          "zero_price_sale_allowed", "pos_customer_credit_enabled", "auto_authorize_customer_credit"},
         false},
        {"version 1 that already has some columns",
         1,
         {"pos_transfer_receive", "zero_price_sale_allowed"},
         true,
         {},
         true},
    };
    // Gives each case its own file, with ids 100 to 103, so no case opens one that was already
    // upgraded.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The reporter lives for the whole test, so errors of an earlier case would otherwise
        // count against this one.
        reporter->errors.clear();
        const auto path = enterprisePath(100 + n++);
        seed(path, olderSchema(c.missing, c.memberFlag), c.stored);

        EnterpriseDatabase db;
        ASSERT_TRUE(db.openAt(path));
        auto& conn = *db.connection();
        EXPECT_EQ(storedVersion(path), 12);
        EXPECT_TRUE(reporter->errors.empty());
        for (const char* added : kAddedColumns) {
            const bool absent =
                std::find(c.absentAfter.begin(), c.absentAfter.end(), added) != c.absentAfter.end();
            EXPECT_EQ(column(conn, "company", added).has_value(), !absent) << added;
        }
        EXPECT_EQ(column(conn, "member", "allow_partial_payment").has_value(), c.memberFlagAfter);

        // rows kept; added flags read 0
        const auto company = conn.rawQuery("SELECT * FROM company");
        ASSERT_EQ(company.size(), 1u);
        EXPECT_EQ(company[0].value("limit_price_setting").toInt(), 1);
        // Checked only for the cases that end with the full set of columns; after version 11 this
        // column does not exist.
        if (c.absentAfter.empty()) {
            EXPECT_EQ(company[0].value("auto_authorize_customer_credit").toInt(), 0);
        }
        const auto members = conn.rawQuery("SELECT * FROM member");
        ASSERT_EQ(members.size(), 1u);
        EXPECT_EQ(members[0].value("phone").toText(), "555");
        db.close();
    }
}

// Starts at version 9 with just the two member tables. A failed part neither makes openAt answer
// false nor keeps the version from reaching 12.
TEST_F(EnterpriseDatabaseTest, AFailingPartIsLoggedAndTheRestGoesOn) {
    // no company table: parts 5 and 6 fail; part 5's member column is not tried
    const auto path = enterprisePath(9);
    seed(path,
         {std::string(MemberLevelTable::kCreateSql),
          testing::DbTest::withoutColumns(MemberTable::kCreateSql, {"allow_partial_payment"})},
         9);
    EnterpriseDatabase db;
    ASSERT_TRUE(db.openAt(path));
    EXPECT_EQ(storedVersion(path), 12);
    // One report per failed part: a part stops at its first failing statement, and the next part
    // is still tried.
    ASSERT_EQ(reporter->errors.size(), 2u);
    for (const auto& report : reporter->errors) {
        EXPECT_EQ(report.message, "数据库Sql发生异常");
        EXPECT_TRUE(report.upload);
        EXPECT_NE(report.error.find("ALTER TABLE company ADD COLUMN"), std::string::npos) << report.error;
    }
    // The member table is there, so this column could have been added. Its absence shows that part
    // 5 ended at the company statement before it.
    EXPECT_FALSE(column(*db.connection(), "member", "allow_partial_payment").has_value());
}

// A file that cannot be opened is answered with false and one report, not with an exception.
TEST_F(EnterpriseDatabaseTest, LockedFileAnswersFalseAndKeepsItsRows) {
    const auto path = enterprisePath(15);
    EnterpriseDatabase first;
    ASSERT_TRUE(first.openAt(path));
    first.connection()->insert("member",
                               {{"store_id", 1}, {"company_id", "C"}, {"name", "n"}, {"phone", "1"}});
    // Begun after the insert, so the row is already committed. The open transaction is what keeps
    // the second database from opening the file.
    first.connection()->begin(true);

    EnterpriseDatabase second;
    EXPECT_FALSE(second.openAt(path));
    ASSERT_EQ(reporter->errors.size(), 1u);
    EXPECT_EQ(reporter->errors[0].message, "打开数据库异常");
    EXPECT_TRUE(reporter->errors[0].upload);
    // its tables stay unbound: their use fails like any statement
    EXPECT_THROW(second.call<MemberTable>()->database(), zq_database_kit::DbException);

    // Ends the lock without undoing the row, which was written before the transaction began.
    first.connection()->rollback();
    EXPECT_EQ(first.connection()->rawQuery("SELECT * FROM member").size(), 1u);
}

}  // namespace
}  // namespace data_module
