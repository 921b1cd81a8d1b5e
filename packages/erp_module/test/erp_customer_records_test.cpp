/*
 * Checks that customer, address, salesperson, filter and sales-figure records survive the trip
 * from JSON to typed entity and back. Most checks push a text through fromJson and toJson and
 * compare the encoded result as one string, so key order, number form and the choice between null
 * and a preset all count. Input comes from literals, from seed files through seedJson, and in one
 * test from a dev server started on the loopback address. Small case tables pair a name with a
 * conversion and its expected text, and a shared helper runs them. Bad input is checked on both
 * routes: fromJson throws JsonConvertError, while the registry's convert gives an empty optional.
 */
#include "erp_json_support.h"

#include "erp_module/src/entity/customer_credit_limit_entity.h"
#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/customer_stat_entity.h"
#include "erp_module/src/entity/customer_vo_entity.h"
#include "erp_module/src/entity/list_vo_entity.h"
#include "erp_module/src/entity/page_entity_json.h"
#include "erp_module/src/entity/pending_order_stat_entity.h"
#include "erp_module/src/entity/person_info_entity.h"
#include "erp_module/src/entity/sale_shipping_address_entity.h"
#include "erp_module/src/entity/sale_statistics_entity.h"
#include "erp_module/src/entity/sales_overview_entity.h"
#include "erp_module/src/entity/shipping_address_entity.h"

#include "tools/devserver/dev_server.h"

#include <httplib.h>

#include <functional>

namespace erp_module::test {
namespace {

// Builds the compact text of an object whose keys are all null, in the order given. The text
// starts as "{" with size 1, so the size test leaves the comma out before the first key only: id
// and name give {"id":null,"name":null}. An empty list gives {}. Keys go in without escaping, so
// they must hold no quotes or backslashes.
std::string customerAllNull(std::initializer_list<const char*> keys) {
    std::string text = "{";
    for (const char* key : keys) text += std::string(text.size() > 1 ? "," : "") + "\"" + key + "\":null";
    return text + "}";
}

// Runs one full round trip for any entity with a static fromJson and a toJson, and returns the
// encoded text. Keys the entity does not know are dropped on the way, and keys it knows but did
// not receive show up as null or as a preset, which is what the callers compare.
template <class E>
std::string customerWrittenFrom(const std::string& json) {
    return erpJsonEncode(E::fromJson(parseJson(json)).toJson());
}

// The keys CustomerEntity writes, in writing order. The order matters because the list is turned
// into a text and compared whole: a key added to the entity, or moved, has to be changed here at
// the same position, and the counts of 39 in the tests follow it.
const std::initializer_list<const char*> kCustomerKeys = {"id",
                                                          "name",
                                                          "email",
                                                          "genderName",
                                                          "balance",
                                                          "contactName",
                                                          "contactPhone",
                                                          "countryName",
                                                          "countryId",
                                                          "provinceName",
                                                          "cityName",
                                                          "regionName",
                                                          "address",
                                                          "paybackPeriodConfigId",
                                                          "paybackPeriodConfigName",
                                                          "postalCode",
                                                          "data",
                                                          "customerCategoryId",
                                                          "supplierId",
                                                          "headImg",
                                                          "headImgList",
                                                          "peopleId",
                                                          "salesmanName",
                                                          "locationLat",
                                                          "locationLng",
                                                          "distance",
                                                          "customerCategoryData",
                                                          "gradeData",
                                                          "auditStatus",
                                                          "state",
                                                          "number",
                                                          "availableQuota",
                                                          "userField",
                                                          "currencyId",
                                                          "currencyCode",
                                                          "currencyDTO",
                                                          "customerType",
                                                          "taxIdentificationNumber",
                                                          "defaultDeliveryAddress"};

// One row of a text table. The conversion is held as a function rather than a finished string, so
// it runs inside the loop, where a failure is already labelled with the row's name.
struct CustomerTextCase {
    const char* name;
    std::function<std::string()> written;
    std::string expected;
};

// Runs each row and compares its text exactly. EXPECT_EQ does not stop the loop, so one wrong row
// still lets the later ones report. SCOPED_TRACE lasts for one turn of the loop and adds the row's
// name to a failure message.
void expectTextCases(std::initializer_list<CustomerTextCase> cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.written(), c.expected);
    }
}

}  // namespace

// Registration is checked by class name, since generic conversion such as fromJsonAsT or convert
// has to find a reader for the type. An entity added to this group needs its name in the list
// below to be covered.
TEST_F(ErpJsonTest, CustomerRecordsEnterTheRegistryAtTheirPlace) {
    for (const char* name :
         {"CustomFieldValueEntity", "CustomerCreditLimitEntity", "CustomerEntity", "CustomerSaleRankEntity",
          "CustomerSalesStatEntity", "CustomerVisitStatEntity", "PendingOrderStatEntity", "PersonInfoEntity",
          "SaleInvoiceStatEntity", "SaleOrderStatisticsEntity", "SaleShippingAddressEntity",
          "SalesOverviewDataEntity", "SalesOverviewEntity", "ShippingAddressEntity", "CustomerVOEntity",
          "GoodsListVoEntity", "PersonElectListVoEntity", "SaleListVo"}) {
        SCOPED_TRACE(name);
        const auto* entry = jsonConvert().classCollection()[name];
        // Has to be the fatal form: the next line reads through entry, so a null one must end the
        // test first.
        ASSERT_NE(entry, nullptr);
        EXPECT_NE(entry->read, nullptr);
    }
    // the address book is a list of the registry
    auto book = fromJsonAsT<List<ShippingAddressEntity>>(seedJson("delivery_address_list.json"));
    // Two conditions are needed before the list is used: isRight tells that the conversion did not
    // fail, and the second tells that it produced a value. The size check after it covers the
    // indexes 0 to 2 read below.
    ASSERT_TRUE(book.isRight() && book.right());
    ASSERT_EQ(book.right()->size(), 3u);
    EXPECT_EQ((*book.right())[1].id, 5121);  // numeric text
    EXPECT_EQ((*book.right())[1].customerId, 30418);
    EXPECT_EQ((*book.right())[1].carrierName, "");  // null keeps the preset
    EXPECT_EQ((*book.right())[0].isDefault, 1);
    EXPECT_EQ((*book.right())[2].isDefault, 0);
    EXPECT_EQ((*book.right())[2].provinceName, "");
}

// A customer's detail as the dev server answers it on its seed.
Json servedCustomerRecord(int64_t id) {
    // Starts a server of its own for each call and asks it for the port, so no fixed port is
    // assumed. The checks here are EXPECT forms because the fatal ASSERT forms can only be used in
    // functions that return void.
    devserver::DevServer seeded;
    EXPECT_GT(seeded.start(), 0);
    httplib::Client http("127.0.0.1", seeded.port());
    const auto answer = http.Get("/api/base/customer/info?id=" + std::to_string(id));
    EXPECT_TRUE(answer && answer->status == 200);
    // Without an answer, or with an answer that has no "info" key, the record becomes a null Json.
    // The function still reaches stop and returns, and the caller has to check that it got an
    // object.
    Json record = answer ? parseJson(answer->body).value("info", Json()) : Json();
    seeded.stop();
    return record;
}

// Uses the served record rather than a literal, so the entity's key list and the server's answer
// are held to each other: a key that is added, lost or moved on one side alone breaks the text
// comparison.
TEST_F(ErpJsonTest, CustomerFromTheSeedWritesAll39KeysAndReadsBackEqual) {
    const Json seed = servedCustomerRecord(30418);
    // Catches the null record that a failed request leaves behind, before anything is read from
    // it.
    ASSERT_TRUE(seed.is_object() && seed.contains("balance"));
    const auto read = fromJsonAsT<CustomerEntity>(seed);
    ASSERT_TRUE(read.isRight() && read.right());
    const CustomerEntity& customer = *read.right();

    // every value of the answer is written back as it came, in the same order
    const Json written = customer.toJson();
    EXPECT_EQ(written.size(), 39u);
    // Comparing encoded texts is stricter than comparing values: 7 and "7", or an absent key and a
    // null one, give different texts.
    EXPECT_EQ(erpJsonEncode(written), erpJsonEncode(seed));

    // the copy the customer detail works on
    const auto copy = CustomerEntity::fromJson(parseJson(erpJsonEncode(written)));
    // Equality of customers says little about their contents, as the end of this test shows with a
    // changed state. The text comparison on the next line is the one that would notice a field
    // lost in the copy.
    EXPECT_EQ(copy, customer);
    EXPECT_EQ(erpJsonEncode(copy.toJson()), erpJsonEncode(written));

    // the nested records hold what they should, not only their ids
    ASSERT_TRUE(copy.customerCategoryData && copy.customerCategoryData->sub);
    EXPECT_EQ(*copy.customerCategoryData->sub->at(0).name, "Building supplies");
    EXPECT_EQ(copy.gradeData->name, "Wholesale");
    EXPECT_EQ(copy.gradeData->gmtModifiedStr, "10/02/2024");
    EXPECT_EQ(copy.currencyDTO->currencySymbol, "KSh");
    ASSERT_TRUE(copy.userField);
    EXPECT_EQ(copy.userField->at(1),
              (CustomFieldValueEntity{.key = "delivery_window", .value = "07:00-10:00"}));
    EXPECT_EQ(copy.headImgList->size(), 2u);
    EXPECT_EQ(copy.defaultDeliveryAddress->licensePlate, "KDA 123B");
    EXPECT_EQ(copy.defaultDeliveryAddress->regionId, 470105);
    EXPECT_EQ(copy.state, true);
    EXPECT_EQ(copy.balance, seed["balance"].get<std::string>());
    // The parts are joined by a bare comma with no space. The one space after a comma here belongs
    // to the street text itself, "Mpaka Road, Shop 14", which is a single part.
    EXPECT_EQ(copy.fullAddress(), "Mpaka Road, Shop 14,Westlands,Nairobi,Nairobi County,Kenya");

    // a change on the copy leaves the original alone
    auto disabled = CustomerEntity::fromJson(customer.toJson());
    // Two fields are changed so that the encoded texts differ while the id stays the same. The
    // original is checked last: its state must still be true, which shows that the trip through
    // JSON shares nothing with it for that field.
    disabled.state = false;
    disabled.auditStatus = 1;
    EXPECT_NE(erpJsonEncode(disabled.toJson()), erpJsonEncode(customer.toJson()));
    EXPECT_EQ(disabled, customer);  // still the same customer: one customer is one id
    EXPECT_EQ(customer.state, true);
}

// Separates three inputs that are easy to mix up: a key that did not come is written as null, an
// empty list is written as [], and a nested record with only some keys is written in full.
TEST_F(ErpJsonTest, CustomerWithoutNestedRecordsWritesThemAsNull) {
    expectTextCases({
        {"from an empty object: all 39 keys null", [] { return customerWrittenFrom<CustomerEntity>("{}"); },
         customerAllNull(kCustomerKeys)},
    });
    const auto plain = CustomerEntity::fromJson(
        parseJson(R"({"id":"7","name":"Kiosk","state":"1","headImgList":[],"userField":[]})"));
    const Json written = plain.toJson();
    for (const char* key : {"customerCategoryData", "gradeData", "currencyDTO", "defaultDeliveryAddress"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(written[key].is_null());
    }
    // dump shows the JSON kind as well as the value. The id came as the text "7" and must be
    // written as the number 7; had it stayed a text, the dump would carry quotes. In the same way
    // the state "1" has become a real true.
    EXPECT_EQ(written["id"].dump(), "7");
    EXPECT_EQ(written["state"].dump(), "true");
    EXPECT_EQ(written["headImgList"].dump(), "[]");  // an empty list stays a list
    EXPECT_EQ(written["userField"].dump(), "[]");

    // a default address or category that came without some keys still writes
    const auto partial = CustomerEntity::fromJson(parseJson(
        R"({"customerCategoryData":{"id":21,"name":"Shops"},"defaultDeliveryAddress":{"cityName":"Nakuru"}})"));
    const Json partialWritten = partial.toJson();
    // The two nested records fill their gaps differently. The category writes null for the pid and
    // sub it never got, while the address writes an empty text for orderType. Code that tests for
    // null therefore works on the first and not on the second.
    EXPECT_EQ(partialWritten["customerCategoryData"].dump(),
              R"({"id":21,"pid":null,"name":"Shops","sub":null})");
    EXPECT_EQ(partialWritten["defaultDeliveryAddress"]["orderType"], "");
    EXPECT_EQ(partialWritten["defaultDeliveryAddress"]["cityName"], "Nakuru");
    EXPECT_EQ(CustomerEntity::fromJson(partialWritten).defaultDeliveryAddress,
              partial.defaultDeliveryAddress);

    // a list element that gives nothing fails the customer
    EXPECT_THROW(CustomerEntity::fromJson(parseJson(R"({"headImgList":["a",null]})")), JsonConvertError);
    // The element 1 is no map, so it cannot become a custom field value. Elements are strict where
    // a single nested record is lenient: a bad element fails the whole customer, a bad gradeData
    // is merely left empty.
    EXPECT_THROW(CustomerEntity::fromJson(parseJson(R"({"userField":[1]})")), JsonConvertError);
    // a nested record of the wrong kind is only absent
    EXPECT_FALSE(CustomerEntity::fromJson(parseJson(R"({"gradeData":"Retail"})")).gradeData.has_value());
}

// The one-line address runs from the narrowest part to the widest: address, region, city,
// province, country. Parts that are absent or empty are skipped together with their comma, so no
// double or trailing comma appears.
TEST_F(ErpJsonTest, CustomerOneLineAddress) {
    struct Case {
        const char* name;
        CustomerEntity customer;
        std::string expected;
    };
    // In the second row the region is absent and the city is "", so both drop out and three parts
    // remain: "Moi Avenue 220,Coast,Kenya". The last row shows that nothing is trimmed: a city of
    // one blank counts as present and gives " ,Kenya". The initializers name the country first
    // because designated initializers must follow the order in which the fields are declared, not
    // the order of the output.
    const Case cases[] = {
        {"all five",
         {.countryName = "Kenya",
          .provinceName = "Nairobi County",
          .cityName = "Nairobi",
          .regionName = "Westlands",
          .address = "Mpaka Road"},
         "Mpaka Road,Westlands,Nairobi,Nairobi County,Kenya"},
        {"street, no region, empty city, province, country",
         {.countryName = "Kenya", .provinceName = "Coast", .cityName = "", .address = "Moi Avenue 220"},
         "Moi Avenue 220,Coast,Kenya"},
        {"all absent", {}, ""},
        {"all empty",
         {.countryName = "", .provinceName = "", .cityName = "", .regionName = "", .address = ""},
         ""},
        {"country alone", {.countryName = "Kenya"}, "Kenya"},
        {"a text of blanks is present", {.countryName = "Kenya", .cityName = " "}, " ,Kenya"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.customer.fullAddress(), c.expected);
    }
}

// The save body has its own 26 keys in its own order, for example locationLng before locationLat,
// so the customer's key list cannot be reused for it. Unset fields are written as null rather than
// left out. A custom field value behaves otherwise: its key and value fall back to empty texts.
TEST_F(ErpJsonTest, CustomerSaveBodyAndCustomFieldValues) {
    expectTextCases({
        {"only a name: 26 keys, 25 null",
         [] {
             CustomerVOEntity body;
             body.name = "Baraka Hardware Ltd";
             return erpJsonEncode(body.toJson());
         },
         R"({"id":null,"name":"Baraka Hardware Ltd","customerCategoryId":null,"priceGradeId":null,)"
         R"("supplierId":null,"provinceName":null,"cityName":null,"regionName":null,"address":null,)"
         R"("email":null,"data":null,"postalCode":null,"countryId":null,"peopleId":null,"currencyId":null,)"
         R"("countryName":null,"contactPhone":null,"contactName":null,"paybackPeriodConfigId":null,)"
         R"("locationLng":null,"locationLat":null,"headImgList":null,"headImg":null,"userField":null,)"
         R"("taxIdentificationNumber":null,"customerType":null})"},
        {"a custom field value without a value",
         [] { return erpJsonEncode(CustomFieldValueEntity{.key = "kra"}.toJson()); },
         R"({"key":"kra","value":""})"},
        {"a custom field value read from an empty object",
         [] { return customerWrittenFrom<CustomFieldValueEntity>("{}"); }, R"({"key":"","value":""})"},
        {"credit limit",
         [] { return customerWrittenFrom<CustomerCreditLimitEntity>(R"({"usedAmount":"100"})"); },
         R"({"customerAmount":null,"usedAmount":"100"})"},
    });

    // a full body round trips, lists of texts and of field values included
    const std::string full =
        R"({"id":30418,"name":"Baraka Hardware Ltd","customerCategoryId":21,"priceGradeId":2,"supplierId":870,)"
        R"("provinceName":"Nairobi County","cityName":"Nairobi","regionName":"Westlands","address":"Mpaka Road",)"
        R"("email":"orders@barakahardware.co.ke","data":"","postalCode":"00100","countryId":404,"peopleId":88,)"
        R"("currencyId":404,"countryName":"Kenya","contactPhone":"+254712345678","contactName":"Wanjiru Kamau",)"
        R"("paybackPeriodConfigId":3,"locationLng":"36.8028","locationLat":"-1.2649",)"
        R"("headImgList":["https://img.example.test/a.jpg","https://img.example.test/b.jpg"],)"
        R"("headImg":"https://img.example.test/a.jpg","userField":[{"key":"kra_branch","value":"Westlands"},)"
        R"({"key":"delivery_window","value":""}],"taxIdentificationNumber":"P051234567X","customerType":1})";
    // The input can serve as its own expected result only because it is compact and already has
    // the keys in writing order. It also holds values that a loose conversion would spoil:
    // postalCode "00100" must keep its zeros as a text, and an empty data must not turn into null.
    EXPECT_EQ(customerWrittenFrom<CustomerVOEntity>(full), full);
    const auto body = CustomerVOEntity::fromJson(parseJson(full));
    EXPECT_EQ(body.userField->size(), 2u);
    EXPECT_EQ(body.userField->at(1).value, "");

    struct Failing {
        const char* name;
        const char* json;
    };
    // Each bad input goes down both routes. fromJson reports it by throwing, and convert on the
    // registry turns the same failure into an empty optional, so callers of convert must test the
    // result instead of catching.
    for (const auto& c : {Failing{"null picture", R"({"headImgList":[null]})"},
                          Failing{"null field value", R"({"userField":[null]})"},
                          Failing{"field value not a map", R"({"userField":["kra"]})"},
                          Failing{"pictures not a list", R"({"headImgList":"a.jpg"})"}}) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(CustomerVOEntity::fromJson(parseJson(c.json)), JsonConvertError);
        EXPECT_FALSE(jsonConvert().convert<CustomerVOEntity>(parseJson(c.json)).has_value());
    }
}

// Filters write keys that were not set as null, so the body has the same shape whatever the user
// picked. The filled-in row shows the reading rules: the text "30419" becomes a number within the
// id list, an empty personIdList stays [], and the unknown key "other" is dropped. In the goods
// row, "1" turns into true and the page "2" into 2, and the keys come out in the entity's order,
// not the input's.
TEST_F(ErpJsonTest, ListFiltersWriteEveryKeyInOrder) {
    expectTextCases({
        {"sales list with page and size",
         [] {
             SaleListVo filter;
             filter.page = 1;
             filter.size = 20;
             return erpJsonEncode(filter.toJson());
         },
         R"({"page":1,"size":20,"pageType":null,"appSearchKeyword":null,"startTime":null,"endTime":null,)"
         R"("customerIdList":null,"personIdList":null,"invoice":null,"nucleus":null,"orderStatusList":null,)"
         R"("mentList":null})"},
        {"sales list filled in",
         [] {
             return customerWrittenFrom<SaleListVo>(
                 R"({"page":2,"size":20,"pageType":1,"appSearchKeyword":"SO-2024","startTime":"2024-05-01 00:00:00",)"
                 R"("endTime":"2024-05-31 23:59:59","customerIdList":[30418,"30419"],"personIdList":[],)"
                 R"("invoice":[0,2],"nucleus":[4],"orderStatusList":[10,20],"mentList":[0],"other":1})");
         },
         R"({"page":2,"size":20,"pageType":1,"appSearchKeyword":"SO-2024","startTime":"2024-05-01 00:00:00",)"
         R"("endTime":"2024-05-31 23:59:59","customerIdList":[30418,30419],"personIdList":[],"invoice":[0,2],)"
         R"("nucleus":[4],"orderStatusList":[10,20],"mentList":[0]})"},
        {"salesperson picker",
         [] { return customerWrittenFrom<PersonElectListVoEntity>(R"({"query":"Ami"})"); },
         R"({"page":null,"size":null,"query":"Ami","id":null})"},
        {"goods list from texts",
         [] {
             return customerWrittenFrom<GoodsListVoEntity>(
                 R"({"page":"2","displayOutOfStock":"1","category":[3,4],"warehouseId":12})");
         },
         R"({"keyword":null,"category":[3,4],"brand":null,"displayOutOfStock":true,"page":2,"size":null,)"
         R"("status":null,"customerId":null,"priceGradeId":null,"warehouseId":12})"},
    });

    // Holds a whole read as a function returning nothing, because the rows convert to different
    // entity types and only the exception matters.
    struct Failing {
        const char* name;
        std::function<void()> read;
    };
    // List elements have no preset to fall back on. A text such as "open" in a list of numbers
    // therefore fails the read, whereas a numeric text is accepted.
    const Failing failing[] = {
        {"null customer id", [] { SaleListVo::fromJson(parseJson(R"({"customerIdList":[1,null]})")); }},
        {"text order status", [] { SaleListVo::fromJson(parseJson(R"({"orderStatusList":["open"]})")); }},
        {"brand not a list", [] { GoodsListVoEntity::fromJson(parseJson(R"({"brand":5})")); }},
        {"null category", [] { GoodsListVoEntity::fromJson(parseJson(R"({"category":[null]})")); }},
    };
    for (const auto& c : failing) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(c.read(), JsonConvertError);
    }
    // a null list key is only absent
    EXPECT_FALSE(SaleListVo::fromJson(parseJson(R"({"mentList":null})")).mentList.has_value());
}

// Address-book entries fill gaps with 0 or an empty text, never null, in the texts checked here.
// The id 0 marks an entry that is not saved yet: toJson still writes it, but saveBody leaves the
// key out, while the entry with id 5121 keeps it.
TEST_F(ErpJsonTest, AddressBookEntriesAndDocumentAddresses) {
    expectTextCases({
        {"a new address from its default mark",
         [] { return customerWrittenFrom<ShippingAddressEntity>(R"({"isDefault":1})"); },
         R"({"customerId":0,"id":0,"carrierName":"","contactName":"","contactPhone":"","provinceName":"",)"
         R"("cityName":"","detailAddress":"","countryId":0,"countryName":"","isDefault":1})"},
        {"a new address saves without id",
         [] {
             auto address = ShippingAddressEntity::fromJson(parseJson(R"({"isDefault":0})"));
             address.customerId = 30418;
             address.contactName = "Peter Njoroge";
             return erpJsonEncode(address.saveBody());
         },
         R"({"customerId":30418,"carrierName":"","contactName":"Peter Njoroge","contactPhone":"",)"
         R"("provinceName":"","cityName":"","detailAddress":"","countryId":0,"countryName":"","isDefault":0})"},
        {"an edited address saves with its id",
         [] {
             auto address = ShippingAddressEntity::fromJson(seedJson("delivery_address_list.json")[1]);
             address.isDefault = 1;
             return erpJsonEncode(address.saveBody());
         },
         R"({"customerId":30418,"id":5121,"carrierName":"","contactName":"Peter Njoroge",)"
         R"("contactPhone":"+254700222333","provinceName":"Mombasa County","cityName":"Mombasa",)"
         R"("detailAddress":"Moi Avenue 220, Warehouse B","countryId":404,"countryName":"Kenya","isDefault":1})"},
        {"a document address without carrier keys",
         [] {
             // The five carrier and driver keys at the end stay null when they did not come,
             // unlike the other fields, which fall back to 0 or "". The orderId arrives as the
             // text "9001" and is written as a number.
             return customerWrittenFrom<SaleShippingAddressEntity>(
                 R"({"orderType":"SALE_ORDER","orderId":"9001","addressId":5120,"countryName":"Kenya",)"
                 R"("cityName":"Nairobi","detailAddress":"Mpaka Road","contactName":"Wanjiru"})");
         },
         R"({"orderType":"SALE_ORDER","orderId":9001,"addressId":5120,"countryId":0,"countryCode":"",)"
         R"("countryName":"Kenya","provinceId":0,"provinceName":"","cityId":0,"cityName":"Nairobi","regionId":0,)"
         R"("regionName":"","detailAddress":"Mpaka Road","contactName":"Wanjiru","contactPhone":"",)"
         R"("carrierId":null,"carrierName":null,"driverName":null,"driverPhone":null,"licensePlate":null})"},
    });

    // a sales order's address becomes the address-book entry it was taken from
    const auto orderAddress =
        SaleShippingAddressEntity::fromJson(seedJson("customer_info.json")["defaultDeliveryAddress"]);
    // The customer id is passed in separately because a document address has no such key. Region,
    // driver and licence plate have no place in the entry and are lost. The entry's isDefault
    // comes out as 0 although the source is the customer's default address, so the mark does not
    // carry over.
    const auto entry = ShippingAddressEntity::fromSaleAddress(orderAddress, 30418);
    EXPECT_EQ(
        erpJsonEncode(entry.toJson()),
        R"({"customerId":30418,"id":5120,"carrierName":"","contactName":"Wanjiru Kamau",)"
        R"("contactPhone":"+254712345678","provinceName":"Nairobi County","cityName":"Nairobi",)"
        R"("detailAddress":"Mpaka Road, Shop 14","countryId":404,"countryName":"Kenya","isDefault":0})");
    EXPECT_EQ(ShippingAddressEntity::fromSaleAddress(orderAddress, std::nullopt).customerId, 0);
    // an address taken from no book entry saves as a new one
    EXPECT_FALSE(
        ShippingAddressEntity::fromSaleAddress(SaleShippingAddressEntity{}, 30418).saveBody().contains("id"));
}

// Two groups of fields live side by side in this record. Typed ones are converted, so an id sent
// as text becomes 15. Raw ones keep the JSON kind they came with: deptId is the number 7 while
// parentId is the text "3", regionName is a map and extendId a list. Code that reads a raw field
// has to expect more than one kind.
TEST_F(ErpJsonTest, SalespersonInformationKeepsRawFieldsWithTheirKind) {
    const auto person = jsonConvert().convert<PersonInfoEntity>(seedJson("salesman_get_by_id.json"));
    ASSERT_TRUE(person.has_value());
    EXPECT_EQ(person->id, 15);  // numeric text
    EXPECT_EQ(person->contactName, "Amina Otieno");
    EXPECT_EQ(person->status, 0);     // a text that is no number keeps the preset
    EXPECT_EQ(person->deptName, "");  // missing: preset
    EXPECT_EQ(
        erpJsonEncode(person->toJson()),
        R"({"id":15,"headImg":"https://img.example.test/staff/15.jpg","contactName":"Amina Otieno",)"
        R"("contactTel":"+254711000111","contactEmail":"amina.otieno@example.test","deptId":7,"parentId":"3",)"
        R"("employeeNumber":"E-0015","provinceId":47,"provinceName":"Nairobi County","cityId":"4701",)"
        R"("cityName":"Nairobi","regionId":null,"regionName":{"zh":null,"en":"Westlands"},)"
        R"("address":"Riverside Drive 12","auditStatus":2,"salesmanStatus":true,"staffName":"Amina",)"
        R"("extendId":[4,5],"status":0,"countryId":404,"countryName":"Kenya","whatsApp":"+254711000111",)"
        R"("entryTime":1704067200000,"resignTime":null,"parentName":"Peter Njoroge","entryTimeStr":"01/01/2024",)"
        R"("resignTimeStr":null,"deptName":""})");
    // Here deptId comes as a text and must keep its quotes, where the seed above has it as a
    // number. Looking for the fragment is enough, since only this key is of interest.
    EXPECT_EQ(customerWrittenFrom<PersonInfoEntity>(R"({"deptId":"7"})").find(R"("deptId":"7")") !=
                  std::string::npos,
              true);
    // the presets a result without a record hands the customer editor
    const PersonInfoEntity none;
    EXPECT_EQ(none.id, 0);
    EXPECT_EQ(none.contactName, "");
}

// Counts are whole numbers that start at 0, so a count left out of the answer reads as 0, like
// unpaidOrderCnt in the first row. Order statistics are reals and may be null, like
// totalCostAmount. Invoice figures are kept as the texts that came, so "4500.00" keeps both
// decimals, and a figure left out is written as an empty text and not as 0.
TEST_F(ErpJsonTest, HomeCountsAndOrderFigures) {
    expectTextCases({
        {"pending orders from texts and floats, a missing count at 0",
         [] {
             return erpJsonEncode(
                 PendingOrderStatEntity::fromJson(seedJson("app_sales_order_stat.json")).toJson());
         },
         R"({"pendingReviewOrderCnt":4,"notShippedOrderCnt":12,"unpaidOrderCnt":0,"notBilledOrderCnt":3})"},
        {"a new pending record", [] { return erpJsonEncode(PendingOrderStatEntity{}.toJson()); },
         R"({"pendingReviewOrderCnt":0,"notShippedOrderCnt":0,"unpaidOrderCnt":0,"notBilledOrderCnt":0})"},
        {"visit counts unchanged",
         [] {
             return erpJsonEncode(
                 CustomerVisitStatEntity::fromJson(seedJson("app_un_visit_cus_stat.json")).toJson());
         },
         R"({"unVisit1CusCnt":3,"unVisit8CusCnt":5,"unVisit15CusCnt":0,"unVisitCusCnt":12})"},
        {"order counts from text and a real cut to a whole",
         [] {
             return erpJsonEncode(
                 CustomerSalesStatEntity::fromJson(seedJson("app_un_order_cus_stat.json")).toJson());
         },
         R"({"unOrder1CusCnt":7,"unOrder8CusCnt":7,"unOrder15CusCnt":2,"unOrderCusCnt":0})"},
        {"order statistics as numbers",
         [] {
             return erpJsonEncode(
                 SaleOrderStatisticsEntity::fromJson(seedJson("sale_order_statistics_for_app.json"))
                     .toJson());
         },
         R"({"totalCount":42,"totalAmount":198400.5,"totalDiscountAmount":1200.0,"totalActualAmount":197200.5,)"
         R"("localTotalActualAmount":197200.5,"totalCostAmount":null})"},
        {"invoice figures as the texts that came",
         [] {
             return erpJsonEncode(
                 SaleInvoiceStatEntity::fromJson(seedJson("sales_and_invoice_stat.json")).toJson());
         },
         R"({"orderAmt":"12.5","orderCnt":"9","invoiceReceivableAmt":"4500.00"})"},
        {"invoice figures left out write as empty texts",
         [] { return customerWrittenFrom<SaleInvoiceStatEntity>("{}"); },
         R"({"orderAmt":"","orderCnt":"","invoiceReceivableAmt":""})"},
    });
    const auto visits = CustomerVisitStatEntity::fromJson(seedJson("app_un_visit_cus_stat.json"));
    // Pins the count to a whole-number type: with a floating one, std::to_string would give
    // "12.000000".
    EXPECT_EQ(std::to_string(visits.unVisitCusCnt), "12");
}

// The points must stay in the order in which the answer lists them, and a point without an amount
// must remain distinct from one with an amount of 0.
TEST_F(ErpJsonTest, SalesOverviewKeepsServerOrderAndRowsWithoutAnAmount) {
    const auto overview = fromJsonAsT<SalesOverviewDataEntity>(seedJson("app_sales_overview.json"));
    ASSERT_TRUE(overview.isRight() && overview.right());
    const auto& data = *overview.right();
    EXPECT_DOUBLE_EQ(data.orderAmt, 184250.75);
    // Fatal, because the lines below index up to 3.
    ASSERT_EQ(data.datas.size(), 4u);
    std::vector<std::string> periods;
    for (const auto& point : data.datas) periods.push_back(point.period);
    EXPECT_EQ(periods, (std::vector<std::string>{"2024-05-01", "2024-05-02", "2024-05-03", "2024-05-04"}));
    EXPECT_EQ(data.datas[1].orderCnt, 17);
    // The amount of a point is optional and has to be dereferenced, while the total above is a
    // plain number with a preset of 0.
    EXPECT_DOUBLE_EQ(*data.datas[3].orderAmt, 71000.25);
    // a point without an amount reads, writes and stays without one
    EXPECT_FALSE(data.datas[2].orderAmt.has_value());
    // The amount stays null even though the count beside it is 0. Falling back to 0.0 here would
    // make a period with no figure look like one with no sales.
    EXPECT_EQ(erpJsonEncode(data.datas[2].toJson()),
              R"({"period":"2024-05-03","orderAmt":null,"orderCnt":0})");
    EXPECT_EQ(erpJsonEncode(data.datas[0].toJson()),
              R"({"period":"2024-05-01","orderAmt":52000.0,"orderCnt":14})");
    EXPECT_EQ(SalesOverviewDataEntity::fromJson(data.toJson()), data);

    expectTextCases({
        {"a new overview", [] { return erpJsonEncode(SalesOverviewDataEntity{}.toJson()); },
         R"({"orderAmt":0.0,"datas":[]})"},
        {"an answer without datas",
         [] { return customerWrittenFrom<SalesOverviewDataEntity>(R"({"orderAmt":"10"})"); },
         R"({"orderAmt":10.0,"datas":[]})"},
    });
    // A datas key that is absent gives an empty list, as in the row above, but one that holds a
    // map instead of a list fails the read.
    EXPECT_THROW(SalesOverviewDataEntity::fromJson(parseJson(R"({"datas":{"period":"x"}})")),
                 JsonConvertError);
}

TEST_F(ErpJsonTest, SalesRankingRowsAndBars) {
    // The page reader is told how to build a row by the function passed in. That function goes
    // through convert, so a row that cannot be read arrives as an empty optional rather than as an
    // exception.
    const auto page = PageEntity<CustomerSaleRankEntity>::read(
        seedJson("list_app_stat_by_cus_with_page.json"),
        [](const Json& map) -> std::optional<CustomerSaleRankEntity> {
            return jsonConvert().convert<CustomerSaleRankEntity>(map);
        });
    ASSERT_FALSE(page.failure.has_value());
    // The list is taken by value here, and its size is asserted before rows 0 to 4 are used by
    // index.
    const auto rows = page.page.dataOrEmpty();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(erpJsonEncode(rows[0].toJson()),
              R"({"name":"Baraka Hardware Ltd","orderAmt":1500.0,"orderCnt":9})");
    EXPECT_EQ(erpJsonEncode(rows[2].toJson()),
              R"({"name":"Kisumu Agro Supplies","orderAmt":null,"orderCnt":2})");
    EXPECT_EQ(erpJsonEncode(rows[3].toJson()),
              R"({"name":"Nakuru Fresh Mart","orderAmt":375.0,"orderCnt":0})");
    EXPECT_EQ(CustomerSaleRankEntity::fromJson(rows[2].toJson()), rows[2]);

    // Each bar is the row's amount divided by the amount of the first row, so the first row sets
    // the scale: 375 / 1500 gives 0.25. The rows are expected to arrive already ranked, with the
    // leading amount on top.
    const auto bars = customerSaleRankBars(rows);
    ASSERT_EQ(bars.size(), 5u);
    EXPECT_DOUBLE_EQ(bars[0], 1.0);
    EXPECT_DOUBLE_EQ(bars[1], 1125.5 / 1500.0);
    EXPECT_DOUBLE_EQ(bars[2], 0.0);  // no amount counts as 0
    EXPECT_DOUBLE_EQ(bars[3], 0.25);
    EXPECT_DOUBLE_EQ(bars[4], 0.0);

    struct Case {
        const char* name;
        std::vector<CustomerSaleRankEntity> rows;
        std::vector<double> expected;
    };
    // When the first amount is zero or absent there is nothing to divide by, and each bar is 0.0,
    // even for the second row with its 50.0. No larger row is looked for to take over the scale.
    // An empty list gives an empty result, and a single row of 12.0 measures itself and gives 1.0.
    const Case cases[] = {
        {"first amount zero", {{.orderAmt = 0.0}, {.orderAmt = 50.0}}, {0.0, 0.0}},
        {"first amount absent", {{.name = "a"}, {.orderAmt = 50.0}}, {0.0, 0.0}},
        {"no rows", {}, {}},
        {"one row", {{.orderAmt = 12.0}}, {1.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Exact comparison of doubles works here because the expected bars are only 0.0 and 1.0,
        // and a number divided by itself is exactly 1.0. The fractions above use EXPECT_DOUBLE_EQ
        // instead.
        EXPECT_EQ(customerSaleRankBars(c.rows), c.expected);
    }
}

}  // namespace erp_module::test
