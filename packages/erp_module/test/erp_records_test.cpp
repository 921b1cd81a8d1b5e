/*
 * Reads ERP records from JSON and checks what they hold and what they write back. Input comes
 * either from the fixture's seed answers or from short inline maps. It goes through fromJson,
 * PageEntity or the converter, and the typed fields are checked before toJson. Written maps are
 * compared by key order, null count and encoded text, because a record writes its unset keys as
 * null instead of dropping them. Quantities are held as whole ten-thousandths plus a flag and turn
 * into decimal text when encoded. The last tests cover the transfer status codes and the page
 * envelope, where one bad value can cost a list or the whole page.
 */
#include "erp_json_support.h"

#include "erp_module/src/entity/bottom_sheet_selector_entity.h"
#include "erp_module/src/entity/default_warehouse_entity.h"
#include "erp_module/src/entity/exp_elect_entity.h"
#include "erp_module/src/entity/file_entity.h"
#include "erp_module/src/entity/page_entity_json.h"
#include "erp_module/src/entity/transfer_stock_order_detail_entity.h"
#include "erp_module/src/entity/transfer_stock_record_entity.h"
#include "erp_module/src/entity/upload_image_entity.h"
#include "erp_module/src/entity/user_elect_entity.h"
#include "erp_module/src/entity/user_record_entity.h"
#include "erp_module/src/entity/warehouse_entity.h"

#include <unordered_set>

namespace erp_module::test {
namespace {

// Counts direct members only, so a null inside a nested map or list is not seen. An empty map
// gives 0.
int nullsIn(const Json& map) {
    int n = 0;
    for (const auto& [key, value] : map.items()) n += value.is_null() ? 1 : 0;
    return n;
}

}  // namespace

// Flags arrive as text, number or word and end up as booleans, while the id text "102" becomes a
// number. The same record type is then read as a plain list through the converter.
TEST_F(ErpJsonTest, WarehousesOfTheSeedPageAndTheGoodsStockList) {
    auto page = PageEntity<WarehouseEntity>::fromJson(seedJson("warehouse_elect.json"));
    ASSERT_EQ(page.dataOrEmpty().size(), 2u);
    // The rows get a name of their own so that the reference taken on the next line has something
    // that outlives the statement.
    const auto rows0 = page.dataOrEmpty();
    const auto& second = rows0[1];
    EXPECT_EQ(second.id, 102);       // "102"
    EXPECT_EQ(second.burden, true);  // "1"
    EXPECT_EQ(second.alloc, false);  // 0
    EXPECT_EQ(second.state, true);   // "true"
    EXPECT_FALSE(second.peopleId.has_value());

    auto stock = fromJsonAsT<List<WarehouseEntity>>(seedJson("crm_app_goods_warehouse.json"));
    // Both the right side and the value inside it are tested, because the list is dereferenced
    // next. ASSERT leaves the test before that can happen.
    ASSERT_TRUE(stock.isRight() && stock.right());
    const auto& rows = *stock.right();
    // Quantities are scaled by 10000: 12.5 is held as 125000 and 7 as 70000. The second argument
    // is the absent mark, false for a value that was really read.
    EXPECT_EQ(rows[0].stock, QuantityElement(125000, false));
    EXPECT_EQ(rows[1].stock, QuantityElement(70000, false));
    EXPECT_FALSE(rows[2].stock.has_value());

    const Json written = rows[0].toJson();
    // The comparison is between vectors, so the order of the keys counts as well as their
    // presence.
    EXPECT_EQ(keysOf(written),
              (std::vector<std::string>{"id", "name", "number", "companyId", "peopleId", "tel", "add",
                                        "burden", "alloc", "state", "data", "warehouseType", "stock"}));
    EXPECT_EQ(quantityIn(written["stock"]), QuantityElement(125000, false));
    // The encoder is what turns the held 125000 into the text "12.5". The line above still reads a
    // quantity out of the written map.
    EXPECT_NE(erpJsonEncode(written).find(R"("stock":"12.5")"), std::string::npos);

    auto few = WarehouseEntity::fromJson(parseJson(R"({"id":3,"name":"North","stock":"12.5"})"));
    // Three of the thirteen keys are given, which leaves ten to be written as null.
    EXPECT_EQ(nullsIn(few.toJson()), 10);
    // Text that is no number gives a zero carrying the absent mark. That differs from rows[2]
    // above, whose stock has no value at all.
    EXPECT_EQ(WarehouseEntity::fromJson(parseJson(R"({"stock":"abc"})")).stock, QuantityElement(0, true));
}

// Here companyId, state, py, roleId and user pass through with the JSON kind they came in. The
// state "on" stays text, where a warehouse would turn its state into a boolean.
TEST_F(ErpJsonTest, UserRecordsKeepRawFieldsWithTheirOwnKind) {
    auto user = UserRecordEntity::fromJson(
        parseJson(R"({"companyId":"12","state":"on","py":null,"roleId":[1,2],"user":7})"));
    const Json written = user.toJson();
    EXPECT_EQ(written["companyId"], Json("12"));
    EXPECT_EQ(written["state"], Json("on"));
    EXPECT_TRUE(written["py"].is_null());
    EXPECT_TRUE(written["roleId"].is_array());
    EXPECT_TRUE(written["user"].is_number_integer());
    // Only five keys were given, so the other nine are written although nothing was read for them.
    EXPECT_EQ(keysOf(written).size(), 14u);
    // An empty list in a raw field stays a list and does not collapse to null.
    EXPECT_EQ(UserRecordEntity::fromJson(parseJson(R"({"py":[]})")).py.json(), Json::array());
}

// Identity is the id alone: equality and hash must both ignore the name, or a user could be held
// twice in a set.
TEST_F(ErpJsonTest, UserElectRecordsAreOneUserPerId) {
    auto page = PageEntity<UserElectEntity>::fromJson(seedJson("user_elect.json"));
    ASSERT_EQ(page.dataOrEmpty().size(), 2u);
    EXPECT_EQ(page.dataOrEmpty()[1].id, 7782);
    EXPECT_EQ(page.dataOrEmpty()[1].state, true);

    UserElectEntity a, b, none1, none2;
    a.id = 5;
    a.name = "Amani";
    b.id = 5;
    b.name = "Wanjiru";
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::hash<UserElectEntity>{}(a), std::hash<UserElectEntity>{}(b));
    // Two users without an id count as equal, since both ids are unset.
    EXPECT_EQ(none1, none2);
    b.id = 6;
    EXPECT_NE(a, b);
    // The set holds its own copy, still named "Amani". Renaming the original must not change its
    // hash, so the lookup still finds that copy.
    std::unordered_set<UserElectEntity> chosen{a};
    a.name = "renamed";
    EXPECT_EQ(chosen.count(a), 1u);
}

TEST_F(ErpJsonTest, UploadAnswerAndSelectorRows) {
    auto upload = fromJsonAsT<UploadImageEntity>(seedJson("upload_random_name.json"));
    ASSERT_TRUE(upload.isRight() && upload.right());
    EXPECT_EQ(upload.right()->fileName, "a81f3c2e.png");
    // A key that was not in the answer is still written, with null.
    EXPECT_TRUE(
        UploadImageEntity::fromJson(parseJson(R"({"fileName":"x.png"})")).toJson()["filePath"].is_null());

    EXPECT_EQ(fromJsonAsT<DefaultWarehouseEntity>(seedJson("default_warehouse.json")).right()->defaultWhId,
              101);
    EXPECT_EQ(PageEntity<ExpElectEntity>::fromJson(seedJson("exp_elect.json")).dataOrEmpty()[0].name,
              "Freight");
    auto accounts =
        PageEntity<BottomSheetSelectorEntity>::fromJson(seedJson("account_elect.json")).dataOrEmpty();
    ASSERT_EQ(accounts.size(), 2u);
    EXPECT_EQ(accounts[0].toJson()["warehouseType"], Json(1));  // a number stays a number
    // The same field takes a number in one row and a map in the next, so it has to be carried raw
    // and not converted to one type.
    EXPECT_EQ(accounts[1].toJson()["warehouseType"], parseJson(R"({"kind":"mobile"})"));
    EXPECT_EQ(accounts[1].state, false);

    // Each record built from an empty object must write nothing but nulls, so the null count has
    // to equal the number of keys. The dump in the trace shows which record failed.
    for (const Json& empty : {ExpElectEntity::fromJson(Json::object()).toJson(),
                              DefaultWarehouseEntity::fromJson(Json::object()).toJson(),
                              BottomSheetSelectorEntity::fromJson(Json::object()).toJson()}) {
        SCOPED_TRACE(empty.dump());
        EXPECT_EQ(nullsIn(empty), static_cast<int>(empty.size()));
    }
}

TEST_F(ErpJsonTest, FilesNeverWriteNullAndTakeTheLastSegmentOfAPicturePath) {
    // Unlike the records above, a file falls back to empty text for both a missing key and an
    // explicit null.
    EXPECT_EQ(FileEntity::fromJson(Json::object()).toJson().dump(), R"({"name":"","url":""})");
    EXPECT_EQ(FileEntity::fromJson(parseJson(R"({"name":null,"url":"u"})")).toJson().dump(),
              R"({"name":"","url":"u"})");
    struct Case {
        const char* path;
        const char* name;
    };
    // Both separators count, whichever comes last: "d/e\f.png" is cut at the backslash and gives
    // "f.png". A path without a separator is its own name.
    const Case cases[] = {
        {"C:\\pics\\a.png", "a.png"}, {"/tmp/x/b.jpg", "b.jpg"}, {"c.png", "c.png"}, {"d/e\\f.png", "f.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto file = FileEntity::fromUploadedPicture(c.path, "https://static.example/f");
        EXPECT_EQ(file.name, c.name);
        EXPECT_EQ(file.url, "https://static.example/f");
    }
}

// The two seed rows are chosen apart: the first has a user map and real quantities, the second has
// text where the map belongs and two different kinds of missing quantity.
TEST_F(ErpJsonTest, TransferRecordsOfTheSeedPage) {
    auto page = PageEntity<TransferStockRecordEntity>::fromJson(seedJson("transfers_order_record.json"));
    ASSERT_EQ(page.dataOrEmpty().size(), 2u);
    const auto first = page.dataOrEmpty()[0];
    const auto second = page.dataOrEmpty()[1];

    ASSERT_TRUE(first.userData.has_value());
    EXPECT_EQ(first.userData->state, true);                     // "1"
    EXPECT_EQ(first.userData->companyId.json(), Json("3301"));  // raw: stays text
    EXPECT_EQ(first.totalSkuCount, QuantityElement(1255000, false));
    EXPECT_EQ(first.receivedSkuTotalCount, QuantityElement(0, false));
    EXPECT_EQ(first.status(), TransferStockStatus::inTransit);
    EXPECT_FALSE(second.userData.has_value());  // a text, not a map
    EXPECT_EQ(second.number, "DB20240515002");
    EXPECT_EQ(second.totalSkuCount, QuantityElement(30000, false));
    EXPECT_FALSE(second.receivedSkuTotalCount.has_value());
    // Compare with the line above: received has no value at all, while out is a zero with the
    // absent mark. Both states have to survive writing and reading.
    EXPECT_EQ(second.outSkuTotalCount, QuantityElement(0, true));
    EXPECT_EQ(second.status(), TransferStockStatus::draft);

    // The key order is pinned in full, so a new or moved key in toJson has to be matched here.
    const Json written = first.toJson();
    EXPECT_EQ(keysOf(written), (std::vector<std::string>{"id",
                                                         "time",
                                                         "timeStr",
                                                         "number",
                                                         "cost",
                                                         "companyId",
                                                         "userId",
                                                         "userData",
                                                         "peopleId",
                                                         "logistic",
                                                         "file",
                                                         "field",
                                                         "data",
                                                         "examine",
                                                         "costStatus",
                                                         "personData",
                                                         "frameData",
                                                         "relation",
                                                         "relationList",
                                                         "outWarehouseId",
                                                         "outWarehouseName",
                                                         "inWarehouseId",
                                                         "inWarehouseName",
                                                         "totalSkuCount",
                                                         "receivedSkuTotalCount",
                                                         "outSkuTotalCount",
                                                         "isReceivedException"}));
    EXPECT_TRUE(written["logistic"]["number"].is_number_integer());  // a number stays a number
    EXPECT_EQ(written["relationList"], parseJson(R"([{"id":771,"number":"SO20240510004"}])"));
    EXPECT_TRUE(written["frameData"].is_null());
    EXPECT_EQ(keysOf(written["userData"]).size(), 14u);

    // the written map keeps quantities with their absent mark, and reads back to the same record
    const Json secondWritten = second.toJson();
    // An unset quantity becomes null, and a marked zero stays a quantity with its mark. Writing
    // both the same way would break the read-back of the second record below.
    EXPECT_TRUE(secondWritten["receivedSkuTotalCount"].is_null());
    EXPECT_EQ(quantityIn(secondWritten["outSkuTotalCount"]), QuantityElement(0, true));
    // Reading goes straight from the written map, without encoding, so fromJson must accept
    // quantities in the form toJson leaves them in.
    EXPECT_EQ(TransferStockRecordEntity::fromJson(written), first);
    EXPECT_EQ(TransferStockRecordEntity::fromJson(secondWritten), second);
    const std::string text = erpJsonEncode(written);
    // Searching for three neighbouring keys in one string checks their order and their decimal
    // text together: 1255000 is written as "125.5".
    EXPECT_NE(text.find(R"("totalSkuCount":"125.5","receivedSkuTotalCount":"0","outSkuTotalCount":"125.5")"),
              std::string::npos);
    // The wire form is a map whose quantities are already text, reached without encoding the whole
    // record.
    EXPECT_EQ(erpWireJson(written)["totalSkuCount"], Json("125.5"));

    EXPECT_EQ(nullsIn(TransferStockRecordField::fromJson(Json::object()).toJson()), 5);
    auto detailUser = TransferStockOrderDetailFormUserData::fromJson(
        parseJson(R"({"name":"Amani","state":"yes","companyId":"12"})"));
    // The word "yes" is not read as true, although "1" and "true" are in the records above.
    EXPECT_EQ(detailUser.state, false);
    EXPECT_EQ(detailUser.toJson()["companyId"], Json("12"));
}

TEST(TransferStockStatus, CodesMapToOneStatusAndEveryOtherCodeToNone) {
    struct Case {
        std::optional<int64_t> code;
        TransferStockStatus status;
    };
    // Codes -1 to 4 each have a status. 7 and -2 probe beyond both ends, and nullopt stands for a
    // code that was not sent.
    const Case cases[] = {{-1, TransferStockStatus::draft},
                          {0, TransferStockStatus::submitted},
                          {1, TransferStockStatus::approved},
                          {2, TransferStockStatus::inTransit},
                          {3, TransferStockStatus::completed},
                          {4, TransferStockStatus::rejected},
                          {7, TransferStockStatus::noStatus},
                          {-2, TransferStockStatus::noStatus},
                          {std::nullopt, TransferStockStatus::noStatus}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code ? std::to_string(*c.code) : "missing");
        EXPECT_EQ(transferStockStatusOf(c.code), c.status);
        // The way back is checked for real statuses only. 7, -2 and a missing code all fall into
        // noStatus, so the code they came from cannot be recovered.
        if (c.status != TransferStockStatus::noStatus) {
            EXPECT_EQ(transferStockStatusCode(c.status), c.code);
        }
    }
    EXPECT_EQ(transferStockStatusCode(TransferStockStatus::noStatus), std::nullopt);
}

TEST_F(ErpJsonTest, PagesReadLenientlyAndWriteFourKeys) {
    auto seed = PageEntity<TransferStockRecordEntity>::fromJson(seedJson("transfers_order_record.json"));
    EXPECT_EQ(seed.total, 45);
    EXPECT_EQ(seed.size, 20);
    EXPECT_EQ(seed.current, 2);
    EXPECT_EQ(seed.pages, 3);
    EXPECT_TRUE(seed.hasNextPage());  // 40 < 45
    seed.current = 3;
    EXPECT_FALSE(seed.hasNextPage());  // 60 is not less than 45
    // Without a total there is nothing to compare the position with, so no further page is
    // offered.
    seed.total.reset();
    EXPECT_FALSE(seed.hasNextPage());
    // The record list is not among the written keys, although the page holds one.
    EXPECT_EQ(keysOf(seed.toJson()), (std::vector<std::string>{"total", "size", "current", "pages"}));

    auto wrongKind =
        PageEntity<WarehouseEntity>::fromJson(parseJson(R"({"total":"45","size":20,"data":[{"id":1}]})"));
    // One counter of the wrong kind, total as text, empties the whole page, including the good
    // size and data.
    EXPECT_FALSE(wrongKind.total || wrongKind.size || wrongKind.current || wrongKind.pages || wrongKind.data);
    EXPECT_TRUE(wrongKind.dataOrEmpty().empty());
    auto realCounter =
        PageEntity<WarehouseEntity>::read(parseJson(R"({"total":45,"size":20.0})"),
                                          [](const Json&) { return std::optional<WarehouseEntity>(); });
    EXPECT_EQ(realCounter.page.total, 45);
    EXPECT_FALSE(realCounter.page.size.has_value());
    EXPECT_TRUE(realCounter.failure.has_value());

    auto nullData = PageEntity<WarehouseEntity>::fromJson(parseJson(R"({"total":1,"data":null})"));
    // An explicit null becomes a list that is present but empty, unlike a list that failed to
    // read.
    ASSERT_TRUE(nullData.data.has_value());
    EXPECT_TRUE(nullData.data->empty());
    EXPECT_EQ(nullData.total, 1);

    auto badRecord = PageEntity<WarehouseEntity>::fromJson(
        parseJson(R"({"total":2,"size":20,"current":1,"data":[{"id":1},"x"]})"));
    EXPECT_EQ(badRecord.total, 2);
    // One bad record, the text "x", drops the list as a whole and not just that entry. The
    // counters are kept.
    EXPECT_FALSE(badRecord.data.has_value());
    EXPECT_TRUE(badRecord.dataOrEmpty().empty());

    // A null and a list in place of the page both give a default page instead of an error.
    auto nullInfo = PageEntity<WarehouseEntity>::fromJson(Json());
    EXPECT_EQ(nullInfo, PageEntity<WarehouseEntity>{});
    auto notAnObject = PageEntity<WarehouseEntity>::fromJson(parseJson("[1]"));
    EXPECT_EQ(notAnObject, PageEntity<WarehouseEntity>{});
}

}  // namespace erp_module::test
