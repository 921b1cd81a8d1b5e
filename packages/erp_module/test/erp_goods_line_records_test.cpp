/*
 * Sends JSON text through the fromJson and toJson of ERP record types and expects the same keys,
 * in the same order, with the same values. Most tests fill a table in which a row holds a record's
 * name, its conversion, the text and the expected keys, and hand it to expectRoundTrips. Records
 * with a common field set share one key list and sometimes one text, so a type that drifts from
 * its twin fails in its own row. The tax summary has long, regular key names, so its test builds
 * keys and input in loops and makes the same two comparisons itself.
 */
#include "erp_json_support.h"

#include "erp_module/src/entity/application_entity.h"
#include "erp_module/src/entity/delivery_info_entity.h"
#include "erp_module/src/entity/etims_tax_entity.h"
#include "erp_module/src/entity/invoice_record_entity.h"
#include "erp_module/src/entity/other_stock_order_detail_goods_data.h"
#include "erp_module/src/entity/other_stock_record_entity.h"
#include "erp_module/src/entity/rariz_uzive_goods_data.h"
#include "erp_module/src/entity/transfer_stock_record_entity.h"

#include <functional>
#include <string>
#include <vector>

namespace erp_module::test {
namespace {

// A record read from `text` and written again: the keys in their order and every value kept.
struct SharedFieldsCase {
    // Serves just as the trace label in a failure message; no lookup depends on it.
    const char* record;
    // Type-erased, so that rows for unrelated record types can sit in one vector.
    std::function<Json(const Json&)> roundTrip;
    std::string text;
    // Kept apart from the text because order is part of the check: these are compared as a list
    // with the keys toJson writes.
    std::vector<std::string> keys;
};

// Ties a record type to the common signature. Record needs a static fromJson taking the parsed map
// and a toJson whose result converts to Json; a type without them fails to compile here.
template <class Record>
std::function<Json(const Json&)> roundTripOf() {
    return [](const Json& map) { return Record::fromJson(map).toJson(); };
}

// Uses EXPECT checks throughout, so one failing row doesn't keep the later ones from running.
void expectRoundTrips(const std::vector<SharedFieldsCase>& cases) {
    for (const auto& c : cases) {
        // Both checks below stand on the same lines for every row; the trace is what tells which
        // record failed.
        SCOPED_TRACE(c.record);
        const Json given = parseJson(c.text);
        const Json written = c.roundTrip(given);
        // A vector comparison, so a swapped pair fails as well as a key that is lost or added.
        EXPECT_EQ(keysOf(written), c.keys);
        // Compares with the parsed input and not with the text, so spaces and line breaks in the
        // raw strings don't matter, while a value that changes does.
        EXPECT_EQ(written, given);
    }
}

const std::vector<std::string> kUnitKeys = {"id", "name", "state", "data"};
// The two records with these keys differ in "nums": one row gives the text "12", the other the
// number 12, and each has to come back in the form it had.
const std::vector<std::string> kMultiUnitKeys = {"nums", "name", "goodUnitId", "disabled"};
// The spec record of the other stock order starts with these four keys too, but goes on with five
// channel and eTIMS keys, so it spells out its own list.
const std::vector<std::string> kSkuKeys = {"skuId", "skuCode", "attributeList", "attributeValue"};

// The values are picked to be easy to lose. Null fields such as "salesChannel" must still be
// written, as must "pid" 0 and the empty "data". The SKU's "attributeList" holds an object beside
// a null, and both entries have to survive. In the brand, "gmtCreateStr" is a number and
// "gmtModifiedStr" a text, so neither may be forced into the other's type.
TEST_F(ErpJsonTest, GoodsLineRecordsSharingFieldsKeepTheirKeysAndValues) {
    const std::vector<SharedFieldsCase> cases = {
        {"OtherStockOrderDetailUnitData", roundTripOf<OtherStockOrderDetailUnitData>(),
         R"({"id": 3, "name": "Bag", "state": true, "data": "note"})", kUnitKeys},
        {"RarizUziveGoodUnitData", roundTripOf<RarizUziveGoodUnitData>(),
         R"({"id": 3, "name": "Bag", "state": false, "data": "note"})", kUnitKeys},
        {"OtherStockOrderDetailMultiUnitData", roundTripOf<OtherStockOrderDetailMultiUnitData>(),
         R"({"nums": "12", "name": "Box", "goodUnitId": 7, "disabled": false})", kMultiUnitKeys},
        {"RarizUziveMultiUnitData", roundTripOf<RarizUziveMultiUnitData>(),
         R"({"nums": 12, "name": "Box", "goodUnitId": 7, "disabled": true})", kMultiUnitKeys},
        {"OtherStockOrderDetailAttributeData",
         roundTripOf<OtherStockOrderDetailAttributeData>(),
         R"({"id": 1, "name": "Red", "attributeGroupId": 2, "attributeGroupName": "Colour"})",
         {"id", "name", "attributeGroupId", "attributeGroupName"}},
        {"OtherStockOrderDetailSpecData",
         roundTripOf<OtherStockOrderDetailSpecData>(),
         R"({"skuId": 9, "skuCode": "S-9", "attributeList": [{"id": 1, "name": "Red", "attributeGroupId": 2,
             "attributeGroupName": "Colour"}], "attributeValue": "Red", "salesChannel": null,
             "channelPrice": null, "etimsPushStatus": 1, "etimsItemCode": "KE1", "etimsFailRemark": null})",
         {"skuId", "skuCode", "attributeList", "attributeValue", "salesChannel", "channelPrice",
          "etimsPushStatus", "etimsItemCode", "etimsFailRemark"}},
        {"RarizUziveSkuData", roundTripOf<RarizUziveSkuData>(),
         R"({"skuId": 9, "skuCode": "S-9", "attributeList": [{"any": 1}, null], "attributeValue": "Red"})",
         kSkuKeys},
        {"RarizUziveCategoryData",
         roundTripOf<RarizUziveCategoryData>(),
         R"({"id": 1, "pid": 0, "name": "Drinks", "code": "D", "sort": 2, "data": "", "state": true,
             "pname": {"en": "Root"}, "pcode": "R"})",
         {"id", "pid", "name", "code", "sort", "data", "state", "pname", "pcode"}},
        {"RarizUziveBrandData",
         roundTripOf<RarizUziveBrandData>(),
         R"({"id": 1, "name": "Acme", "code": "A", "brandCategoryId": 4, "state": true, "data": "",
             "gmtCreate": "2026-01-02", "gmtCreateStr": 20260102, "gmtModified": "2026-01-03",
             "gmtModifiedStr": "03/01/2026"})",
         {"id", "name", "code", "brandCategoryId", "state", "data", "gmtCreate", "gmtCreateStr",
          "gmtModified", "gmtModifiedStr"}},
        {"OtherStockOrderDetailRelation",
         roundTripOf<OtherStockOrderDetailRelation>(),
         R"({"id": 5, "form": {"a": 1}, "info": [1], "model": "m", "number": "N-1", "state": false, "type": 2})",
         {"id", "form", "info", "model", "number", "state", "type"}},
        {"OtherStockOrderDetailStr",
         roundTripOf<OtherStockOrderDetailStr>(),
         R"({"spec": "Red / XL", "cell": "A-3", "serial": ["S-1"], "exp": 30, "code": "C-9", "type": {"t": 1}})",
         {"spec", "cell", "serial", "exp", "code", "type"}},
    };
    expectRoundTrips(cases);
}

TEST_F(ErpJsonTest, DocumentHeaderRecordsSharingFieldsKeepTheirKeysAndValues) {
    const std::vector<std::string> userKeys = {"id",        "name",  "username", "py",     "companyId",
                                               "roleId",    "user",  "avatar",   "person", "account",
                                               "warehouse", "filed", "state",    "data"};
    // The two rows using these keys leave a different one empty, "b" in the first and "c" in the
    // second; an empty text has to be written as "" and not dropped or turned into null.
    const std::vector<std::string> freeTextKeys = {"a", "b", "c", "d", "e"};
    // One text for two record types, so they are held to identical behaviour. It mixes plain
    // values with lists, an object and a null; the invoice's user has its own text because its
    // "state" is a number and most of its fields are null.
    const char* user =
        R"({"id": 4, "name": "Ann", "username": "ann", "py": "an", "companyId": 2, "roleId": [1],
        "user": null, "avatar": "a.png", "person": {"id": 9}, "account": "A-1", "warehouse": [3], "filed": "x",
        "state": true, "data": ""})";
    const std::vector<SharedFieldsCase> cases = {
        {"TransferStockRecordUserData", roundTripOf<TransferStockRecordUserData>(), user, userKeys},
        {"OtherStockUserEntity", roundTripOf<OtherStockUserEntity>(), user, userKeys},
        // this one keeps its "state" as it came, a number too
        {"InvoiceRecordUserData", roundTripOf<InvoiceRecordUserData>(),
         R"({"id": 4, "name": "Ann", "username": "ann", "py": null, "companyId": null, "roleId": null,
             "user": null, "avatar": null, "person": null, "account": null, "warehouse": null, "filed": null,
             "state": 1, "data": null})",
         userKeys},
        {"TransferStockRecordField", roundTripOf<TransferStockRecordField>(),
         R"({"a": "one", "b": "", "c": "three", "d": "four", "e": "five"})", freeTextKeys},
        {"OtherStockFieldEntity", roundTripOf<OtherStockFieldEntity>(),
         R"({"a": "one", "b": "two", "c": "", "d": "four", "e": "five"})", freeTextKeys},
    };
    expectRoundTrips(cases);
}

TEST_F(ErpJsonTest, DocumentListTotalsOfBothListsKeepTheirKeysAndValues) {
    const std::vector<std::string> keys = {"total",  "localTotal",  "actual",   "localActual",
                                           "money",  "localMoney",  "cost",     "localCost",
                                           "amount", "localAmount", "discount", "localDiscount"};
    // Twelve different values, "1" to "12", so that crossed fields show: if "localTotal" were
    // filled from "total", it would come back as "1" where "2" is expected.
    const char* totals =
        R"({"total": "1", "localTotal": "2", "actual": "3", "localActual": "4", "money": "5", "localMoney": "6",
            "cost": "7", "localCost": "8", "amount": "9", "localAmount": "10", "discount": "11",
            "localDiscount": "12"})";
    const std::vector<SharedFieldsCase> cases = {
        {"DeliveryStatEntity", roundTripOf<DeliveryStatEntity>(), totals, keys},
        {"OtherStockStatEntity", roundTripOf<OtherStockStatEntity>(), totals, keys},
    };
    expectRoundTrips(cases);
}

// The application record this module shares with the POS's: every key in the POS's order, its
// values kept, and no user information of the POS's own.
TEST_F(ErpJsonTest, TheApplicationRecordSharedWithThePosKeepsItsKeysAndValues) {
    // "price" is 0 here and must still be written. Since the key lists have to be equal, a further
    // key written by toJson fails the row even if its value is null.
    const std::vector<SharedFieldsCase> cases = {
        {"ApplicationEntity",
         roundTripOf<ApplicationEntity>(),
         R"({"id": 40, "name": "POS", "logoImage": "pos.png", "description": "Tills", "status": 1, "price": 0,
             "createUserId": 7, "modifyUserId": 8, "gmtCreate": "2026-01-02", "gmtModified": "2026-01-03",
             "modifyUserName": "Ann", "createUserName": "Ben", "zh": "z", "fr": "f", "pt": "p", "en": "e",
             "ha": "h", "sw": "s", "systemType": 40})",
         {"id", "name", "logoImage", "description", "status", "price", "createUserId", "modifyUserId",
          "gmtCreate", "gmtModified", "modifyUserName", "createUserName", "zh", "fr", "pt", "en", "ha", "sw",
          "systemType"}},
    };
    expectRoundTrips(cases);
}

// The expected order is put together piece by piece, 29 keys in all, so the order of the steps
// below is itself the expectation.
TEST_F(ErpJsonTest, TheEtimsTaxSummaryWritesEveryBandKeyInOrder) {
    std::vector<std::string> keys = {"id", "saleCreditId"};
    // The group is the outer loop: taxableAmountA to taxableAmountE come first, then taxRateA to
    // taxRateE. The band is made a one-letter string because adding a char to a literal would move
    // the pointer instead of joining text.
    for (const char* group : {"taxableAmount", "taxRate"})
        for (const char band : std::string("ABCDE")) keys.push_back(group + std::string(1, band));
    // The two levy rates stand between the band rates and the band amounts, which is why
    // "taxAmount" can't join the loop above.
    keys.insert(keys.end(), {"cateringLevyRate", "serviceChargeRate"});
    for (const char band : std::string("ABCDE")) keys.push_back("taxAmount" + std::string(1, band));
    keys.insert(keys.end(),
                {"cateringLevyAmount", "serviceChargeAmount", "createTime", "updateTime", "isDeleted"});
    // Here the band sits inside the key, as in "taxRateAName", so the suffix is added after the
    // letter.
    for (const char band : std::string("ABCDE")) keys.push_back("taxRate" + std::string(1, band) + "Name");

    Json given = Json::object();
    // Each text value is made from its own key, "taxRateB" holding "taxRateB-text", so a value
    // that lands under a wrong key is seen at once. "id" and "isDeleted" get the number 1 instead.
    for (const auto& key : keys)
        given[key] = key == "id" || key == "isDeleted" ? Json(1) : Json(key + "-text");
    const Json written = EtimsTaxEntity::fromJson(given).toJson();
    EXPECT_EQ(keysOf(written), keys);
    EXPECT_EQ(written, given);
}

}  // namespace
}  // namespace erp_module::test
