/*
 * Checks how the configuration record is read from and written to JSON, how a mask selects a
 * document type by bit position, and how RemoteConfigManager holds the record. The entity tests
 * need no server. The manager tests make the dev server answer a chosen "info", await
 * refreshBusinessConfig() and only then read the switches, because those answer from the record
 * last taken. Until a load succeeds, a manager answers from the all-defaults record.
 */
#include "erp_module/src/entity/business_config_entity.h"

#include "core_base/src/di/di.h"
#include "erp_module/src/config/biz_type.h"
#include "erp_module/src/config/remote_config_manager.h"
#include "erp_module/src/erp_services_binding.h"
#include "erp_module/src/json/erp_json_encoder.h"
#include "erp_module/test/erp_api_fixture.h"
#include "erp_module/test/erp_json_support.h"
#include "tests/support/await_task.h"

namespace erp_module::test {
namespace {

using pavu_test::await;

// The conversion result has two layers: a left side for failure, and a right side that may still
// be empty. In both bad cases a default record is returned, so the caller's checks go on without
// dereferencing nothing; only a left side is also reported here.
BusinessConfigEntity businessConfigFrom(const std::string& text) {
    auto converted = fromJsonAsT<BusinessConfigEntity>(parseJson(text));
    EXPECT_TRUE(converted.isRight());
    if (converted.isLeft() || !converted.right()) return BusinessConfigEntity{};
    return *converted.right();
}

class BusinessConfigTest : public ErpJsonTest {};

TEST_F(BusinessConfigTest, EmptyObjectGivesTheDefaultsWithTaxShownAndWritesWithoutError) {
    const auto config = businessConfigFrom("{}");
    EXPECT_EQ(config, BusinessConfigEntity{});
    EXPECT_EQ(config.appShowTax, 1);
    EXPECT_TRUE(config.customerAuditSources.empty());
    EXPECT_FALSE(config.purchaseTaxRate.has_value());
    EXPECT_FALSE(config.saleTaxRate.has_value());
    EXPECT_TRUE(config.domainName.isNull());
    EXPECT_FALSE(config.saleTaxSelectionData.has_value());

    const auto written = checkedToJson(config);
    ASSERT_TRUE(written.isRight());
    const Json& map = written.right();
    // Unset nullable fields still count among the 42 keys, since they are written as null. A field
    // added to or dropped from the writer changes this number.
    EXPECT_EQ(map.size(), 42u);
    // Sorted keys would put "appShowTax" before "id", so this holds only while the JSON type keeps
    // the order in which the keys were written.
    EXPECT_EQ(map.begin().key(), "id");
    EXPECT_EQ((--map.end()).key(), "documentMaskInventory");
    EXPECT_TRUE(map["purchaseTaxRate"].is_null());
    EXPECT_TRUE(map["saleTaxRate"].is_null());
    EXPECT_TRUE(map["domainName"].is_null());
    EXPECT_EQ(map["appShowTax"], 1);
    EXPECT_EQ(map["customerAuditSources"], Json::array());
    EXPECT_FALSE(map.contains("saleTaxSelectionData"));
}

TEST_F(BusinessConfigTest, ValuesAsTheServerSendsThem) {
    struct Case {
        const char* json;
        int64_t appShowTax;
        const char* domainName;  // as written back
    };
    // An explicit null gives the default 1, just as a missing key does, while 0 and 2 are kept as
    // sent. A number in quotes is read as a number. domainName has no fixed type: a number, a text
    // or an object comes back out in the form it came in.
    const Case cases[] = {
        {R"({"appShowTax":null})", 1, "null"},
        {R"({"appShowTax":0})", 0, "null"},
        {R"({"appShowTax":2})", 2, "null"},
        {R"({"appShowTax":"0","domainName":5})", 0, "5"},
        {R"({"domainName":"shop.example.test"})", 1, R"("shop.example.test")"},
        {R"({"domainName":{"a":[1]}})", 1, R"({"a":[1]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        const auto config = businessConfigFrom(c.json);
        EXPECT_EQ(config.appShowTax, c.appShowTax);
        EXPECT_EQ(erpJsonEncode(config.toJson()["domainName"]), c.domainName);
    }
    // Numbers are taken bare or quoted: 16 becomes 16.0, "8.5" becomes 8.5, and the list [1,"3"]
    // becomes 1 and 3.
    const auto rates =
        businessConfigFrom(R"({"purchaseTaxRate":16,"saleTaxRate":"8.5","customerAuditSources":[1,"3"]})");
    EXPECT_EQ(rates.purchaseTaxRate, std::optional<double>(16.0));
    EXPECT_EQ(rates.saleTaxRate, std::optional<double>(8.5));
    EXPECT_EQ(rates.customerAuditSources, (List<int64_t>{1, 3}));
}

TEST_F(BusinessConfigTest, TaxSelectionIsReadFromAnObjectOnlyAndNeverWritten) {
    struct Case {
        const char* value;
        bool read;
    };
    const Case cases[] = {
        {R"({"selectionType":"SINGLE_RATE","selectionId":7,"selectionName":"VAT","aggregateRate":"16"})",
         true},
        {R"([{"selectionType":"SINGLE_RATE"}])", false},
        {R"("SINGLE_RATE")", false},
        {"16", false},
        {"null", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // The case text is spliced in as raw JSON, not as a quoted string, which lets one loop try
        // an object, a list, a text, a number and null.
        const auto config = businessConfigFrom(std::string(R"({"saleTaxSelectionData":)") + c.value + "}");
        // This has to be an ASSERT: the check below dereferences the optional.
        ASSERT_EQ(config.saleTaxSelectionData.has_value(), c.read);
        if (c.read) {
            EXPECT_EQ(config.saleTaxSelectionData->aggregateRate(), "16");
        }
        // The writer leaves the key out even when the selection was read, so a record that is
        // written and read again comes back without it.
        EXPECT_FALSE(config.toJson().contains("saleTaxSelectionData"));
    }
}

TEST_F(BusinessConfigTest, AnAuditSourceThatIsNoIntegerFailsTheRecord) {
    for (const char* json :
         {R"({"customerAuditSources":[1,"x"]})", R"({"customerAuditSources":[1,{"a":1}]})"}) {
        SCOPED_TRACE(json);
        // Called directly, the entity's reader throws; fromJsonAsT below must turn the same input
        // into a result without a record. One bad element is enough: the valid 1 before it does
        // not save the list.
        EXPECT_THROW(BusinessConfigEntity::fromJson(parseJson(json)), JsonConvertError);
        const auto converted = fromJsonAsT<BusinessConfigEntity>(parseJson(json));
        // Either a left side or an empty right side passes here. What must not come out is a
        // usable record with the bad source dropped.
        EXPECT_FALSE(converted.isRight() && converted.right().has_value());
    }
}

TEST_F(BusinessConfigTest, MaskSelectsPositionsZeroTo63Only) {
    struct Case {
        int64_t mask;
        int position;
        bool selected;
    };
    // INT64_MIN has just its top bit set, so the sign bit counts as position 63. A mask of -1 has
    // all 64 bits set, so the false answers at 64, 100 and -1 can come only from a range check on
    // the position. Shifting a 64-bit value by such an amount would be undefined in C++.
    const Case cases[] = {
        {1, 0, true},          {1, 1, false},   {int64_t{1} << 62, 62, true},
        {INT64_MIN, 63, true}, {-1, 64, false}, {-1, 100, false},
        {-1, -1, false},       {0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mask) + " @" + std::to_string(c.position));
        EXPECT_EQ(maskSelects(c.mask, c.position), c.selected);
    }
}

class RemoteConfigManagerTest : public ErpApiTest {
protected:
    // The holder's next load answers this "info".
    void answerWith(const std::string& info) {
        // Old faults go first, so the answer set for one turn of a loop cannot also serve the
        // next.
        server.clearFaults();
        // "info" is inserted without quotes, so the argument must itself be valid JSON, such as an
        // object.
        server.addFault({.path = "/api/base/businessConfig/getBusinessConfigAll",
                         .body = R"({"code":"1","message":"","info":)" + info + "}"});
    }
};

TEST_F(RemoteConfigManagerTest, AutomaticApprovalNeedsTheSwitchAndTheTypesBit) {
    struct Case {
        const char* json;
        bool outbound, invoice, otherIn, otherOut, receipt, posReceipt;
    };
    // In the sales mask bit 0 is outbound and bit 1 invoice; in the inventory mask bit 0 is other
    // inbound and bit 1 other outbound; in the finance mask bit 0 is receipt and bit 1 POS
    // receipt. Take the fourth row: sales 1 allows outbound only, inventory 2 allows other
    // outbound only, and finance 3 allows both. The second and third rows show that full masks
    // give nothing when the switch is 0 or 2.
    const Case cases[] = {
        {R"({"billAutoAudit":1,"documentMaskSales":0})", false, false, false, false, false, false},
        {R"({"billAutoAudit":0,"documentMaskSales":-1,"documentMaskInventory":-1,"documentMaskFinance":-1})",
         false, false, false, false, false, false},
        {R"({"billAutoAudit":2,"documentMaskSales":-1,"documentMaskFinance":-1})", false, false, false, false,
         false, false},
        {R"({"billAutoAudit":1,"documentMaskSales":1,"documentMaskInventory":2,"documentMaskFinance":3})",
         true, false, false, true, true, true},
        {R"({"billAutoAudit":1,"documentMaskSales":2,"documentMaskInventory":1,"documentMaskFinance":2})",
         false, true, true, false, false, true},
        {R"({"billAutoAudit":1,"documentMaskSales":-1,"documentMaskInventory":-1,"documentMaskFinance":-1})",
         true, true, true, true, true, true},
    };
    // One manager runs through all the rows, so each load must also wipe out what the row before
    // had enabled.
    RemoteConfigManager manager(api_shared());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        answerWith(c.json);
        ASSERT_TRUE(await(manager.refreshBusinessConfig()).isRight());
        EXPECT_EQ(manager.isDocumentMaskEnabled(SalesBizType::saleOutbound), c.outbound);
        EXPECT_EQ(manager.isDocumentMaskEnabled(SalesBizType::saleInvoice), c.invoice);
        EXPECT_EQ(manager.isInventoryDocumentMaskEnabled(InventoryBizType::otherInbound), c.otherIn);
        EXPECT_EQ(manager.isInventoryDocumentMaskEnabled(InventoryBizType::otherOutbound), c.otherOut);
        EXPECT_EQ(manager.isFinanceDocumentMaskEnabled(FinanceBizType::receiptOrder), c.receipt);
        EXPECT_EQ(manager.isFinanceDocumentMaskEnabled(FinanceBizType::posReceiptOrder), c.posReceipt);
    }
}

TEST_F(RemoteConfigManagerTest, SwitchesAreOnAtOneOnly) {
    RemoteConfigManager manager(api_shared());
    EXPECT_TRUE(manager.isAppShowTax());  // the all-defaults record shows tax
    EXPECT_FALSE(manager.isBillAutoAudit());
    EXPECT_FALSE(manager.isGoodPriceInTax());
    // 2 and -1 are here to catch a test for "not zero": a switch is on only when its value equals
    // 1.
    for (int value : {0, 1, 2, -1}) {
        SCOPED_TRACE(value);
        const std::string v = std::to_string(value);
        // All five switches get the same value in one answer, so one load per value checks them
        // together.
        answerWith(R"({"appShowTax":)" + v + R"(,"billAutoAudit":)" + v + R"(,"goodPriceInTax":)" + v +
                   R"(,"financialDocumentAttachmentRequired":)" + v + R"(,"customerCreditLimit":)" + v + "}");
        ASSERT_TRUE(await(manager.refreshBusinessConfig()).isRight());
        EXPECT_EQ(manager.isAppShowTax(), value == 1);
        EXPECT_EQ(manager.isBillAutoAudit(), value == 1);
        EXPECT_EQ(manager.isGoodPriceInTax(), value == 1);
        EXPECT_EQ(manager.isFinancialDocumentAttachmentRequired(), value == 1);
        EXPECT_EQ(manager.isCustomerCreditLimit(), value == 1);
    }
}

TEST_F(RemoteConfigManagerTest, KeepsItsRecordAfterAFailedOrEmptyLoadAndTakesAGoodOne) {
    RemoteConfigManager manager(api_shared());
    EXPECT_EQ(manager.businessConfig(), BusinessConfigEntity{});

    // No fault is set yet, so the dev server answers from its own seed data.
    const auto seeded = await(manager.refreshBusinessConfig());  // the seed configuration
    ASSERT_TRUE(seeded.isRight() && seeded.right());
    EXPECT_EQ(manager.businessConfig(), *seeded.right());
    EXPECT_EQ(manager.businessConfig().companyId, 3301);
    ASSERT_TRUE(manager.businessConfig().saleTaxSelectionData.has_value());
    EXPECT_EQ(manager.businessConfig().saleTaxSelectionData->selectionName(), "VAT");
    // A copy, not a reference: the loop below compares against it after each load, and a reference
    // could change along with the manager.
    const BusinessConfigEntity held = manager.businessConfig();

    struct Case {
        const char* name;
        devserver::Fault fault;
        bool fails;
    };
    const char* path = "/api/base/businessConfig/getBusinessConfigAll";
    // A null payload counts as a successful load without a record, so it is the one row that does
    // not fail, yet the held record stays. The last row carries a readable "info" with appShowTax
    // 0; the failing code must keep that from being taken.
    const Case cases[] = {
        {"HTTP 500", {.path = path, .status = 500}, true},
        {"null payload", {.path = path, .body = R"({"code":"1","message":"","info":null})"}, false},
        {"a record that does not convert",
         {.path = path, .body = R"({"code":"1","message":"","info":{"customerAuditSources":["x"]}})"},
         true},
        {"business code",
         {.path = path, .body = R"({"code":"500100","message":"no","info":{"appShowTax":0}})"},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearFaults();
        server.addFault(c.fault);
        const auto result = await(manager.refreshBusinessConfig());
        EXPECT_EQ(result.isLeft(), c.fails);
        EXPECT_EQ(manager.businessConfig(), held);
    }

    // Only two fields are sent. The others must fall back to their defaults instead of keeping the
    // values of the seed record.
    answerWith(R"({"appShowTax":0,"companyId":9})");
    ASSERT_TRUE(await(manager.refreshBusinessConfig()).isRight());
    EXPECT_FALSE(manager.isAppShowTax());
    EXPECT_EQ(manager.businessConfig().companyId, 9);
    EXPECT_FALSE(manager.businessConfig().saleTaxSelectionData.has_value());  // replaced whole
}

// The dev server's seed configuration selects by the same positions as the application.
TEST_F(RemoteConfigManagerTest, SeedMasksFollowTheTableOfPositions) {
    RemoteConfigManager manager(api_shared());
    ASSERT_TRUE(await(manager.refreshBusinessConfig()).isRight());
    // In each pair below one type is on and the other off, so a seed with its bits shifted or
    // swapped would fail. A true answer also needs billAutoAudit to be 1 in the seed, because the
    // switch is required along with the mask bit.
    EXPECT_TRUE(manager.isDocumentMaskEnabled(SalesBizType::saleOutbound));
    EXPECT_FALSE(manager.isDocumentMaskEnabled(SalesBizType::saleInvoice));
    EXPECT_FALSE(manager.isInventoryDocumentMaskEnabled(InventoryBizType::otherInbound));
    EXPECT_TRUE(manager.isInventoryDocumentMaskEnabled(InventoryBizType::otherOutbound));
    EXPECT_FALSE(manager.isFinanceDocumentMaskEnabled(FinanceBizType::receiptOrder));
    EXPECT_TRUE(manager.isFinanceDocumentMaskEnabled(FinanceBizType::posReceiptOrder));
}

// The binding gives one holder, made on first use, that loads through the registered service.
TEST_F(RemoteConfigManagerTest, BindingRegistersOneHolderThatLoadsThroughTheRegisteredService) {
    // The container is shared by the whole process, so it is emptied before the test and again
    // after it; otherwise registrations would carry over between tests.
    core_module::DI::reset();
    ERPServicesBinding::dependencies();
    // The service is registered after the bindings, which works because the holder is built at the
    // first get and not inside dependencies().
    core_module::DI::registerSingleton<zq_http_kit::ApiService>(api_shared());
    const auto holder = core_module::DI::get<RemoteConfigManager>();
    EXPECT_EQ(holder, core_module::DI::get<RemoteConfigManager>());
    // No load has run yet, so this answer comes from the defaults; the one after the refresh comes
    // from the server.
    EXPECT_TRUE(holder->isAppShowTax());
    ASSERT_TRUE(await(holder->refreshBusinessConfig()).isRight());
    EXPECT_TRUE(holder->isDocumentMaskEnabled(SalesBizType::saleOutbound));
    core_module::DI::reset();
}

}  // namespace
}  // namespace erp_module::test
