// Damaged user and store databases through the real sync thread: a damaged file is set aside
// under a dated name (never deleted), a fresh one is made, the unsent sales that still read are
// salvaged into it, and selling and numbering go on.
#include "sync_handlers_fixture.h"

#include "data_module/src/domain/repository/order_number.h"
#include "data_module/src/sync_worker/message/sync_message_types.h"
#include "tools/devserver/dev_server.h"

#include <nlohmann/json.hpp>

#include <QDateTime>
#include <QScopeGuard>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>

namespace data_module::testing {
namespace {

using json::Json;

constexpr int64_t kDamagedStore = 12;

class DamagedDatabaseTest : public SyncHandlersTest {
public:
    std::filesystem::path appPath() const {
        return zq_database_kit::FxDb::databasesFolder() / "pos_user_dev.db";
    }
    std::filesystem::path storePath() const { return root() / "database_dev" / "12" / "store_311.db"; }

    // A sale big enough to fill a page of its own, so that a damaged page takes one sale.
    void storeSale(int n) {
        const std::string number = "PS12" + std::to_string(10000 + n);
        OrderInsertOrderMessage insert;
        insert.storeId = kDamagedStore;
        insert.order = JsonMap(Json{{"form",
                                     {{"number", number},
                                      {"subNumber", "R-" + number},
                                      {"paymentRequestId", "12-" + number},
                                      {"data", "MARK-" + number + std::string(2600, '.')}}}});
        EXPECT_EQ(ok<bool>(std::move(insert)), true) << number;
    }
    std::vector<std::string> storedNumbers() {
        OrderQueryAllByStoreIdMessage query;
        query.storeId = kDamagedStore;
        std::vector<std::string> numbers;
        for (const auto& order : ok<std::vector<JsonMap>>(std::move(query)).value_or(std::vector<JsonMap>{}))
            numbers.push_back(order.json()["form"]["number"].get<std::string>());
        return numbers;
    }
    // A new sales file holding sales 1 to 6, closed; what an earlier case left is gone.
    void freshFileOfSixSales() {
        ok<JsonValue>(CloseDbMessage{});
        for (const auto& aside : setAside(appPath())) std::filesystem::remove(aside);
        std::filesystem::remove(appPath());
        ok<JsonValue>(InitDbMessage{});
        for (int n = 1; n <= 6; ++n) storeSale(n);
        ok<JsonValue>(CloseDbMessage{});
    }
    void reopenApp() {
        ok<JsonValue>(CloseDbMessage{});
        ok<JsonValue>(InitDbMessage{});
    }
    std::vector<std::filesystem::path> setAside(const std::filesystem::path& file) const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
            const auto name = entry.path().filename().string();
            if (name.starts_with(file.filename().string() + ".corrupt-") && !name.ends_with("-journal"))
                found.push_back(entry.path());
        }
        return found;
    }
    static std::string bytesOf(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void write(const std::filesystem::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    // The page that holds the marker gets a page type no b-tree has.
    static void damagePageOf(const std::filesystem::path& path, const std::string& marker) {
        auto bytes = bytesOf(path);
        const auto at = bytes.find(marker);
        ASSERT_NE(at, std::string::npos) << marker;
        const std::size_t page = at / 4096 * 4096;
        for (std::size_t i = 0; i < 8; ++i) bytes[page + i] = '\xff';
        write(path, bytes);
    }
    // Sales written straight into the closed file in one go, each filling a leaf page of its own:
    // enough of them give the order table's tree a level of interior pages below its root.
    void storeSalesInTheFile(int from, int count) const {
        auto db = Database::open(appPath());
        db->transaction([&](Database& tx) {
            for (int n = from; n < from + count; ++n) {
                const std::string number = "PS12" + std::to_string(10000 + n);
                const Json form{{"number", number},
                                {"subNumber", "R-" + number},
                                {"paymentRequestId", "12-" + number},
                                {"data", "MARK-" + number + std::string(2600, '.')}};
                tx.insert("order", {{"store_id", kDamagedStore},
                                    {"is_sync", 0},
                                    {"order_no", number},
                                    {"receipt_no", "R-" + number},
                                    {"meta", Json{{"form", form}}.dump()},
                                    {"request_id", "12-" + number}});
            }
        });
    }
    static uint32_t pageNumberAt(const std::string& bytes, std::size_t at) {
        uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
        return value;
    }
    // The order table's root page, or the first interior page below it.
    static uint32_t orderTreePage(const std::filesystem::path& path, bool belowRoot) {
        uint32_t root = 0;
        {
            auto db = Database::open(path);
            root =
                static_cast<uint32_t>(db->rawQuery("SELECT rootpage FROM sqlite_master WHERE name = 'order'")
                                          .front()
                                          .value("rootpage")
                                          .toInt()
                                          .value_or(0));
        }
        if (!belowRoot) return root;
        const auto bytes = bytesOf(path);
        const std::size_t start = std::size_t{root - 1} * 4096;
        const auto firstCell =
            (static_cast<uint8_t>(bytes[start + 12]) << 8) | static_cast<uint8_t>(bytes[start + 13]);
        const auto child = pageNumberAt(bytes, start + firstCell);
        return static_cast<uint8_t>(bytes[std::size_t{child - 1} * 4096]) == 0x05 ? child : 0;
    }
    // 32 bytes overwritten at the start of a page of the order table's tree.
    static void damageTreePage(const std::filesystem::path& path, bool belowRoot) {
        const auto page = orderTreePage(path, belowRoot);
        ASSERT_NE(page, 0u) << "the tree has the page";
        auto bytes = bytesOf(path);
        ASSERT_EQ(static_cast<uint8_t>(bytes[std::size_t{page - 1} * 4096]), 0x05) << "an interior page";
        for (std::size_t i = 0; i < 32; ++i) bytes[std::size_t{page - 1} * 4096 + i] = '\xff';
        write(path, bytes);
    }
    std::optional<Json> salvage() {
        const auto answer = ok<JsonMap>(DatabaseSalvageQueryMessage{});
        if (!answer) return std::nullopt;
        return answer->json();
    }
};

// Each damage with what it costs: the header, a leaf page, the root page or an interior page of the
// order table, found by the read of the waiting sales or by the next sale's insert (every sale kept:
// the rows that SQL cannot reach are read from the leaf pages), a file that is no database at all
// (nothing reads, but it stays for the shop's support).
TEST_F(DamagedDatabaseTest, ADamagedSalesDatabaseIsSetAsideAndItsUnsentSalesSalvaged) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> damage;
        bool nextSaleFirst;  // the damage is met by the next sale's insert, not by a read
        int64_t kept;
        int64_t unreadable;
        bool nothingRead;
        int moreInTheFile = 0;  // sales written straight into the file before the damage
    };
    const Case cases[] = {
        {"the header",
         [](const std::filesystem::path& path) {
             auto bytes = bytesOf(path);
             for (std::size_t i = 0; i < 100; ++i) bytes[i] = 'x';
             write(path, bytes);
         },
         false, 6, 0, false},
        {"the leaf page of a sale in the middle, met by a read",
         [](const std::filesystem::path& path) { damagePageOf(path, "MARK-PS1210003"); }, false, 6, 0, false},
        {"the leaf page the next sale goes to, met by its insert",
         [](const std::filesystem::path& path) { damagePageOf(path, "MARK-PS1210006"); }, true, 6, 0, false},
        {"the order table's root page",
         [](const std::filesystem::path& path) { damageTreePage(path, false); }, false, 6, 0, false},
        {"an interior page below the root, met by a read",
         [](const std::filesystem::path& path) { damageTreePage(path, true); }, false, 606, 0, false, 600},
        {"not a database at all",
         [](const std::filesystem::path& path) { write(path, std::string(20000, 'n')); }, false, 0, 0, true},
    };
    openAppDatabase();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshFileOfSixSales();
        if (c.moreInTheFile > 0) storeSalesInTheFile(100, c.moreInTheFile);
        c.damage(appPath());
        const std::string damaged = bytesOf(appPath());
        ok<JsonValue>(InitDbMessage{});

        if (c.nextSaleFirst) storeSale(7);
        auto numbers = storedNumbers();
        if (!c.nextSaleFirst) {
            storeSale(7);  // selling goes on
            numbers = storedNumbers();
        }
        EXPECT_EQ(static_cast<int64_t>(numbers.size()), c.kept + 1);
        EXPECT_EQ(std::count(numbers.begin(), numbers.end(), "PS1210007"), 1) << "the new sale, once";
        const auto aside = setAside(appPath());
        ASSERT_EQ(aside.size(), 1u) << "set aside under a dated name";
        EXPECT_EQ(bytesOf(aside[0]), damaged) << "never changed, never deleted";
        const auto told = salvage();
        ASSERT_TRUE(told);
        EXPECT_EQ((*told)["kept"], c.kept);
        EXPECT_EQ((*told)["unreadable"], c.unreadable);
        EXPECT_EQ((*told)["nothingRead"], c.nothingRead);
        EXPECT_EQ((*told)["aside"], aside[0].string());
        EXPECT_FALSE(salvage()) << "told once";
    }
}

// A kill while the salvage ran leaves its mark beside the fresh file: the next open salvages the
// file set aside again, and adds nothing twice.
TEST_F(DamagedDatabaseTest, ASalvageCutShortByAKillIsDoneAgainAtTheNextOpen) {
    openAppDatabase();
    for (int n = 1; n <= 3; ++n) storeSale(n);
    ok<JsonValue>(CloseDbMessage{});
    auto aside = appPath();
    aside += ".corrupt-20261229T101500000";
    std::filesystem::copy_file(appPath(), aside);
    {
        auto fresh = Database::open(appPath());  // the first sale was copied, then the kill
        fresh->execute("DELETE FROM `order` WHERE order_no <> 'PS1210001'");
    }
    auto mark = appPath();
    mark += ".aside";
    write(mark, aside.string());

    ok<JsonValue>(InitDbMessage{});
    auto numbers = storedNumbers();
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<std::string>{"PS1210001", "PS1210002", "PS1210003"}));
    EXPECT_FALSE(std::filesystem::exists(mark));
    EXPECT_TRUE(std::filesystem::exists(aside)) << "the damaged file stays";
    const auto told = salvage();
    ASSERT_TRUE(told);
    EXPECT_EQ((*told)["unreadable"], 0);
}

// Only waiting sales are told as lost: with the order table's root page damaged SQL reaches no row,
// and a sale uploaded (deleted, or marked synced in an older file) before the damage is no loss
// even where its row cannot be read; a row whose state nothing tells is counted as lost.
TEST_F(DamagedDatabaseTest, OnlyTheWaitingSalesThatCannotBeReadAreToldAsLost) {
    struct Case {
        const char* name;
        std::vector<int> uploaded;  // deleted before the damage
        std::vector<int> synced;
        std::vector<int> broken;  // bodies that no longer read as a sale
        bool withoutTheShiftIndex;
        int64_t kept;
        int64_t unreadable;
    };
    const Case cases[] = {
        {"sales uploaded before the damage", {1, 2, 3}, {}, {}, false, 3, 0},
        {"synced sales whose rows cannot be read", {}, {1, 2}, {1, 2}, false, 4, 0},
        {"a waiting sale beside uploaded and synced ones", {1}, {2}, {2, 3}, false, 3, 1},
        {"an older file that keeps no state apart", {1, 2}, {4}, {3, 4}, true, 2, 2},
    };
    const auto sale = [](int n) { return "PS12" + std::to_string(10000 + n); };
    const auto listed = [&](const std::vector<int>& ns) {
        std::string list;
        for (const int n : ns) list += (list.empty() ? "'" : ", '") + sale(n) + "'";
        return "(" + list + ")";
    };
    openAppDatabase();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        freshFileOfSixSales();
        {
            auto db = Database::open(appPath());
            db->execute("PRAGMA secure_delete = ON");  // as the app deletes an uploaded sale
            db->execute("DELETE FROM `order` WHERE order_no IN " + listed(c.uploaded));
            db->execute("UPDATE `order` SET is_sync = 1 WHERE order_no IN " + listed(c.synced));
            if (c.withoutTheShiftIndex) db->execute("DROP INDEX `idx_order_shift`");
        }
        damageTreePage(appPath(), false);
        auto bytes = bytesOf(appPath());
        for (const int n : c.broken) {
            const auto at = bytes.find("\"MARK-" + sale(n));
            ASSERT_NE(at, std::string::npos) << n;
            bytes[at] = 'x';
        }
        write(appPath(), bytes);
        ok<JsonValue>(InitDbMessage{});

        storedNumbers();  // the read meets the damage
        EXPECT_EQ(static_cast<int64_t>(storedNumbers().size()), c.kept);
        const auto told = salvage();
        ASSERT_TRUE(told);
        EXPECT_EQ((*told)["kept"], c.kept);
        EXPECT_EQ((*told)["unreadable"], c.unreadable);
    }
}

// 64 bytes damaged inside one waiting sale's row, in a page SQLite still reads (quick_check passes,
// so nothing is set aside): the upload skips the row, and the question at the start names the sale
// with what its row still tells, at every start while it stays; the row itself is kept.
TEST_F(DamagedDatabaseTest, ARowDamagedInsideAReadablePageIsNamedAtEveryStartAndKept) {
    openAppDatabase();
    for (int n = 1; n <= 20; ++n) {
        const std::string number = "PS12" + std::to_string(10000 + n);
        OrderInsertOrderMessage insert;
        insert.storeId = kDamagedStore;
        insert.order = JsonMap(Json{{"form",
                                     {{"number", number},
                                      {"subNumber", "R-" + number},
                                      {"paymentRequestId", "12-" + number},
                                      {"time", "2026-12-17 09:" + std::to_string(10 + n) + ":00"},
                                      {"actual", std::to_string(100 + n) + ".00"},
                                      {"data", "MARK-" + number + std::string(2600, '.')}}}});
        EXPECT_EQ(ok<bool>(std::move(insert)), true) << number;
    }
    ok<JsonValue>(CloseDbMessage{});
    auto bytes = bytesOf(appPath());
    const auto at = bytes.find("MARK-PS1210007");
    ASSERT_NE(at, std::string::npos);
    for (std::size_t i = 0; i < 64; ++i) bytes[at + 20 + i] = '\xff';
    write(appPath(), bytes);
    {
        auto db = Database::open(appPath());
        EXPECT_EQ(db->rawQuery("PRAGMA quick_check").front().begin()->second.toText(), "ok");
    }
    ok<JsonValue>(InitDbMessage{});

    EXPECT_EQ(storedNumbers().size(), 19u) << "the damaged row is not sent";
    // its body holds neither lines nor payments: none is read
    const Json named = Json::array({{{"number", "PS1210007"},
                                     {"time", "2026-12-17 09:17:00"},
                                     {"amount", "107.00"},
                                     {"lines", Json::array()},
                                     {"linesWhole", false},
                                     {"payments", Json::array()},
                                     {"paymentsWhole", false},
                                     {"row", 7},
                                     {"sendable", false},
                                     {"refusal", "lines"},
                                     {"missing", Json::array({"/form/data"})}}});
    for (int start = 0; start < 2; ++start) {
        const auto told = salvage();
        ASSERT_TRUE(told);
        EXPECT_FALSE(told->contains("aside")) << "nothing was set aside";
        EXPECT_EQ((*told)["unsent"], named);
        reopenApp();
    }
    EXPECT_TRUE(setAside(appPath()).empty());
    EXPECT_EQ(appFile()->rawQuery("SELECT id FROM `order` WHERE order_no = 'PS1210007'").size(), 1u)
        << "the row is kept";
}

// A waiting sale damaged in its third goods line: what reads of it is told for the cashier to check
// it by (its first two lines, "…" for the rest, and its payments from the row's copy beside the
// body), and the row is neither sent nor changed: a partial sale would book a wrong one.
TEST_F(DamagedDatabaseTest, WhatReadsOfADamagedSaleIsToldAndNothingOfItIsSent) {
    openAppDatabase();
    const auto line = [](int64_t goods, const char* nums, const std::string& data) {
        return Json{{"goodsId", goods}, {"nums", nums}, {"total", "10.00"}, {"data", data}};
    };
    OrderInsertOrderMessage insert;
    insert.storeId = kDamagedStore;
    insert.order =
        JsonMap(Json{{"form",
                      {{"number", "PS1210031"},
                       {"subNumber", "R-PS1210031"},
                       {"paymentRequestId", "12-PS1210031"},
                       {"time", "2026-12-17 10:31:00"},
                       {"actual", "57.00"}}},
                     {"posInfoList", Json::array({line(41, "2", ""), line(42, "1", ""),
                                                  line(43, "3", "MARK-" + std::string(2600, 'm'))})},
                     {"settlementList", Json::array({{{"paymentTypeDesc", "Cash"}, {"amount", "50.00"}},
                                                     {{"paymentTypeDesc", "M-Pesa"}, {"amount", "7.00"}}})}});
    ASSERT_EQ(ok<bool>(std::move(insert)), true);
    ok<JsonValue>(CloseDbMessage{});
    {
        // 32 bytes of the third line's note overwritten where the body is stored
        auto db = Database::open(appPath());
        auto meta = *db->rawQuery("SELECT meta FROM `order` WHERE order_no = 'PS1210031'")
                         .front()
                         .value("meta")
                         .toText();
        const auto at = meta.find("MARK-mmm");
        ASSERT_NE(at, std::string::npos);
        for (std::size_t i = 0; i < 32; ++i) meta[at + 100 + i] = '\xff';
        db->execute("UPDATE `order` SET meta = ? WHERE order_no = 'PS1210031'", {meta});
        db->close();
    }
    ok<JsonValue>(InitDbMessage{});

    EXPECT_TRUE(storedNumbers().empty()) << "the damaged sale is not sent";
    const auto told = salvage();
    ASSERT_TRUE(told);
    ASSERT_EQ((*told)["unsent"].size(), 1u);
    const Json& sale = (*told)["unsent"][0];
    EXPECT_EQ(sale["number"], "PS1210031");
    // it can be sent: told with every line it would book, the damaged note left out
    EXPECT_EQ(sale["lines"], Json::parse(R"([{"name":"","goodsId":"41","quantity":"2","total":"10.00"},
                                             {"name":"","goodsId":"42","quantity":"1","total":"10.00"},
                                             {"name":"","goodsId":"43","quantity":"3","total":"10.00"}])"));
    EXPECT_EQ(sale["linesWhole"], true);
    EXPECT_EQ(sale["payments"],
              Json::parse(R"([{"method":"Cash","amount":"50.00"},{"method":"M-Pesa","amount":"7.00"}])"));
    EXPECT_EQ(sale["paymentsWhole"], true);
    // its damage lies in a note alone: it may be sent once the cashier has seen what was read
    EXPECT_EQ(sale["sendable"], true);
    EXPECT_EQ(sale["missing"], Json::array({"/posInfoList/2/data"}));
    EXPECT_EQ(appFile()->rawQuery("SELECT id FROM `order` WHERE order_no = 'PS1210031'").size(), 1u)
        << "the row is kept as it is";
}

// A sales database damaged at its header while a cart's sale is being settled: the cart comes back
// in the fresh file with the sale its checkout took.
TEST_F(DamagedDatabaseTest, ACartsCheckoutMarkIsSalvagedWithTheCart) {
    openAppDatabase();
    CartUpsertMessage cart;
    cart.uuid = "cart-a";
    cart.userId = 31;
    cart.storeId = kDamagedStore;
    cart.cart = JsonMap(Json{{"uuid", "cart-a"}});
    ASSERT_EQ(ok<bool>(std::move(cart)), true);
    CartMarkCheckoutMessage mark;
    mark.uuid = "cart-a";
    mark.userId = 31;
    mark.storeId = kDamagedStore;
    mark.number = "PS1210042";
    mark.began = "2026-12-17 10:42:00";
    ASSERT_EQ(ok<bool>(std::move(mark)), true);
    ok<JsonValue>(CloseDbMessage{});
    auto bytes = bytesOf(appPath());
    for (std::size_t i = 0; i < 100; ++i) bytes[i] = 'x';
    write(appPath(), bytes);
    ok<JsonValue>(InitDbMessage{});
    ASSERT_EQ(setAside(appPath()).size(), 1u);

    CartCheckoutMarkMessage read;
    read.uuid = "cart-a";
    read.userId = 31;
    read.storeId = kDamagedStore;
    const auto kept = ok<JsonMap>(std::move(read));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->json(), Json({{"number", "PS1210042"}, {"began", "2026-12-17 10:42:00"}}));
}

// A zero-byte sales database is an empty one: nothing is set aside and selling goes on.
TEST_F(DamagedDatabaseTest, AZeroByteSalesDatabaseIsTakenAsEmpty) {
    std::filesystem::create_directories(appPath().parent_path());
    write(appPath(), "");
    openAppDatabase();
    storeSale(1);
    EXPECT_EQ(storedNumbers(), std::vector<std::string>{"PS1210001"});
    EXPECT_TRUE(setAside(appPath()).empty());
    EXPECT_FALSE(salvage());
}

// A damaged store database never stops the till: the number draw meets the damage, the file is
// set aside and made anew, and the numbers go on past those used up before.
TEST_F(DamagedDatabaseTest, ADamagedStoreDatabaseIsRemadeAndNumbersGoOn) {
    openAppDatabase();
    const auto worker = std::shared_ptr<AbsSyncWorker>(&this->worker, [](AbsSyncWorker*) {});
    const auto init = [&] {
        InitStoreDbMessage message;
        message.enterpriseDbPath = enterprisePath().string();
        message.storeDbPath = storePath().string();
        ok<JsonValue>(std::move(message));
    };
    init();
    {
        auto db = Database::open(enterprisePath());
        db->insert(
            "orderNumber",
            {{"company_id", "1870"},
             {"meta",
              Json{{"saleOrderRule", {{"list", {{"text", "S"}, {"digit", 2}, {"state", true}}}}}}.dump()}});
    }
    OrderNumberContext context;
    context.worker = worker;
    context.companyId = "1870";
    context.storeId = kDamagedStore;
    context.deviceNo = "udid-9f2c";
    context.clock = [] { return QDateTime(QDate(2026, 12, 17), QTime(9, 30)); };
    const auto use = [&] {
        const auto drawn = pavu_test::await(drawOrderNumber(context));
        EXPECT_TRUE(drawn.isRight()) << (drawn.isLeft() ? drawn.left().message : "");
        if (drawn.isLeft()) return std::string();
        OrderPlusSeqMessage advance;
        advance.storeId = std::to_string(kDamagedStore);
        advance.deviceNo = context.deviceNo;
        advance.day = "261217";
        advance.prefix = drawn.right().prefix;
        advance.value = drawn.right().value;
        EXPECT_TRUE(send<JsonValue>(std::move(advance)).isRight());
        return drawn.right().number;
    };
    EXPECT_EQ(use(), "S1201");
    EXPECT_EQ(use(), "S1202");

    ok<JsonValue>(CloseStoreDbMessage{});
    auto bytes = bytesOf(storePath());
    // every page but the header's: the counter's table among them
    for (std::size_t page = 4096; page + 8 <= bytes.size(); page += 4096)
        for (std::size_t i = 0; i < 8; ++i) bytes[page + i] = '\xff';
    write(storePath(), bytes);
    init();
    EXPECT_EQ(use(), "S1203") << "no number handed out twice";
    EXPECT_EQ(use(), "S1204");
    const auto aside = setAside(storePath());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(bytesOf(aside[0]), bytes);
}

// A damaged page of the enterprise database's number-rule table never stops selling: the draw
// meets it, the file is set aside and made anew with the members not uploaded yet, the rule is
// pulled again, and the numbers go on under it past those used up before. Without a server the
// draw goes on under the default rule.
TEST_F(DamagedDatabaseTest, ADamagedNumberRuleTableIsSetAsideTheRulePulledAgainAndSellingGoesOn) {
    devserver::DevServer server;
    ASSERT_GT(server.start(), 0);
    const auto savedApiBase = qgetenv("PAVU_API_BASE_URL");
    qputenv("PAVU_API_BASE_URL", QByteArray::fromStdString(server.baseUrl()));
    const auto restoreApiBase = qScopeGuard([&] {
        if (savedApiBase.isEmpty())
            qunsetenv("PAVU_API_BASE_URL");
        else
            qputenv("PAVU_API_BASE_URL", savedApiBase);
    });
    constexpr const char* kRulePath = "/api/pos/posPull/getDocNumberRule";
    const Json rule{{"saleOrderRule", {{"list", {{"text", "S"}, {"digit", 2}, {"state", true}}}}}};
    server.addFault(
        {.path = kRulePath, .body = Json{{"code", "1"}, {"message", "ok"}, {"info", rule}}.dump()});

    openAppDatabase();
    InitDioMessage dio;
    dio.headers = JsonMap(Json{{"store_id", "311"}, {"company_id", "1870"}});
    ok<JsonValue>(std::move(dio));
    const auto worker = std::shared_ptr<AbsSyncWorker>(&this->worker, [](AbsSyncWorker*) {});
    const auto init = [&] {
        InitStoreDbMessage message;
        message.enterpriseDbPath = enterprisePath().string();
        message.storeDbPath = storePath().string();
        ok<JsonValue>(std::move(message));
    };
    init();
    {
        auto db = Database::open(enterprisePath());
        db->insert("orderNumber", {{"company_id", "1870"}, {"meta", rule.dump()}});
        db->insert("member", {{"store_id", 311},
                              {"company_id", "1870"},
                              {"name", "Amina Otieno"},
                              {"phone", "0712000111"},
                              {"publish_status", 0}});
        db->insert("member", {{"store_id", 311},
                              {"company_id", "1870"},
                              {"name", "From the server"},
                              {"phone", "0712000222"},
                              {"publish_status", 1}});
    }
    OrderNumberContext context;
    context.worker = worker;
    context.companyId = "1870";
    context.storeId = kDamagedStore;
    context.deviceNo = "udid-9f2c";
    context.clock = [] { return QDateTime(QDate(2026, 12, 17), QTime(9, 30)); };
    const auto use = [&] {
        const auto drawn = pavu_test::await(drawOrderNumber(context));
        EXPECT_TRUE(drawn.isRight()) << (drawn.isLeft() ? drawn.left().message : "");
        if (drawn.isLeft()) return std::string();
        OrderPlusSeqMessage advance;
        advance.storeId = std::to_string(kDamagedStore);
        advance.deviceNo = context.deviceNo;
        advance.day = "261217";
        advance.prefix = drawn.right().prefix;
        advance.value = drawn.right().value;
        EXPECT_TRUE(send<JsonValue>(std::move(advance)).isRight());
        return drawn.right().number;
    };
    const auto damageTheRuleTable = [&] {
        ok<JsonValue>(CloseStoreDbMessage{});
        uint32_t page = 0;
        {
            auto db = Database::open(enterprisePath());
            page = static_cast<uint32_t>(
                db->rawQuery("SELECT rootpage FROM sqlite_master WHERE name = 'orderNumber'")
                    .front()
                    .value("rootpage")
                    .toInt()
                    .value_or(0));
        }
        ASSERT_GT(page, 1u);
        auto bytes = bytesOf(enterprisePath());
        for (std::size_t i = 0; i < 8; ++i) bytes[std::size_t{page - 1} * 4096 + i] = '\xff';
        write(enterprisePath(), bytes);
        init();
    };
    const auto rulePulls = [&] {
        const auto requests = server.requests();
        return std::count_if(requests.begin(), requests.end(),
                             [kRulePath](const auto& request) { return request.path == kRulePath; });
    };
    EXPECT_EQ(use(), "S1201");
    EXPECT_EQ(use(), "S1202");

    damageTheRuleTable();
    EXPECT_EQ(use(), "S1203") << "the rule pulled again, no number handed out twice";
    EXPECT_EQ(rulePulls(), 1);
    EXPECT_EQ(use(), "S1204");
    EXPECT_EQ(rulePulls(), 1) << "pulled once, at the remake";
    const auto aside = setAside(enterprisePath());
    ASSERT_EQ(aside.size(), 1u) << "set aside under a dated name";
    {
        auto db = Database::open(enterprisePath());
        const auto members = db->rawQuery("SELECT name FROM member ORDER BY id");
        ASSERT_EQ(members.size(), 1u) << "the member not uploaded yet is kept";
        EXPECT_EQ(members.front().value("name").toText(), "Amina Otieno");
    }

    // without the server: the default rule, and selling still goes on
    server.clearFaults();
    server.addFault({.path = kRulePath, .status = 500});
    damageTheRuleTable();
    const auto offline = use();
    EXPECT_TRUE(offline.starts_with("QX12")) << offline;
    EXPECT_EQ(setAside(enterprisePath()).size(), 2u);

    // a damaged value in the rule's row, in a page that still reads: the row is dropped and the
    // rule pulled again, whatever the page's state
    server.clearFaults();
    server.addFault(
        {.path = kRulePath, .body = Json{{"code", "1"}, {"message", "ok"}, {"info", rule}}.dump()});
    ok<JsonValue>(CloseStoreDbMessage{});
    {
        auto db = Database::open(enterprisePath());
        db->rawQuery("DELETE FROM orderNumber");
        db->insert("orderNumber", {{"company_id", "1870"}, {"meta", rule.dump()}});
    }
    init();
    EXPECT_EQ(use(), "S1206") << "the day's sequence goes on past the offline number";
    const auto damageTheRuleRow = [&] {
        ok<JsonValue>(CloseStoreDbMessage{});
        auto bytes = bytesOf(enterprisePath());
        const auto at = bytes.find(R"({"saleOrderRule")");
        ASSERT_NE(at, std::string::npos);
        for (std::size_t i = 0; i < 32 && at + i < bytes.size(); ++i) bytes[at + i] = '#';
        write(enterprisePath(), bytes);
        {
            auto db = Database::open(enterprisePath());
            EXPECT_EQ(db->rawQuery("PRAGMA quick_check").front().value("quick_check").toText(), "ok");
        }
        init();
    };
    const auto pullsBefore = rulePulls();
    damageTheRuleRow();
    EXPECT_EQ(use(), "S1207") << "selling goes on with the rule pulled again, past the used numbers";
    EXPECT_EQ(rulePulls(), pullsBefore + 1);
    EXPECT_EQ(use(), "S1208");
    EXPECT_EQ(rulePulls(), pullsBefore + 1) << "the pulled rule is read from then on";

    // offline: the default rule draws, past every number it drew before
    server.clearFaults();
    server.addFault({.path = kRulePath, .status = 500});
    damageTheRuleRow();
    const auto first = use();
    const auto second = use();
    EXPECT_TRUE(first.starts_with("QX12")) << first;
    EXPECT_GT(second, first);
    EXPECT_NE(first, offline) << "no number handed out twice";
}

}  // namespace
}  // namespace data_module::testing
