/*
 * Pins down how ERP value types turn into text, compare with each other and write themselves back
 * to JSON. Many records are built by decoding a short JSON text, so those cases also fix how
 * absent keys are read; data module classes and pricing structs are filled in directly. The label
 * tests hold a type's own label against the text its selector row shows, and the equality tests
 * put equal pairs beside unequal ones. Rates need care: some types treat them as decimals, so "16"
 * and "16.00" are the same, while others keep and compare the stored text.
 */
#include "erp_json_support.h"

#include "data_module/src/domain/value_object/sku_item.h"
#include "data_module/src/domain/value_object/tax_type_entity.h"
#include "data_module/src/entity/category_brand_entity.h"
#include "data_module/src/entity/employee_entity.h"
#include "erp_module/src/entity/base_category_entity.h"
#include "erp_module/src/entity/batch_entity.h"
#include "erp_module/src/entity/bottom_sheet_selector_entity.h"
#include "erp_module/src/entity/brand_entity.h"
#include "erp_module/src/entity/country_entity.h"
#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/employee_entity.h"
#include "erp_module/src/entity/etims_payment_entity.h"
#include "erp_module/src/entity/exp_elect_entity.h"
#include "erp_module/src/entity/goods_unit_data.h"
#include "erp_module/src/entity/payback_period_entity.h"
#include "erp_module/src/entity/price_grade_entity.h"
#include "erp_module/src/entity/supplier_record_entity.h"
#include "erp_module/src/entity/tax_type_entity.h"
#include "erp_module/src/entity/user_elect_entity.h"
#include "erp_module/src/json/erp_json_encoder.h"
#include "erp_module/src/pricing/sku_item.h"
#include "erp_module/src/pricing/sku_price.h"
#include "erp_module/src/tax/sale_tax_selection.h"
#include "erp_module/src/text/decimal_rate_text.h"
#include "erp_module/src/ui/selector/selector_item_text.h"

#include <functional>
#include <string>

namespace erp_module::test {
namespace {

// Two records that the equality row calls the same: equal, and hashing alike.
template <class E>
void expectSameByRow(const E& a, const E& b) {
    // Equal records must also hash alike, or an unordered set could hold both and a lookup by one
    // could miss the other. Failures are reported inside this helper, so callers set a
    // SCOPED_TRACE first to show which class was being compared.
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::hash<E>{}(a), std::hash<E>{}(b));
}

// Builds a record through its own fromJson, so a key left out of the text takes the value that
// decoder gives an absent key. E cannot be deduced from the argument and must be named at the
// call.
template <class E>
E helperRecord(const std::string& json) {
    return E::fromJson(parseJson(json));
}

// Makes a single-rate selection with a fixed type and id, because the label cases vary only the
// name and the rate. The rate goes in as raw text: shortening "16.000" to "16" is the label's
// work, not the helper's.
SaleTaxSelection helperSelection(const std::string& name, const std::string& rate) {
    return SaleTaxSelection({.selectionType = SaleTaxSelectionType::singleRate,
                             .selectionId = 12,
                             .selectionName = name,
                             .aggregateRate = rate});
}

}  // namespace

TEST(ErpFieldHelpersTest, RateTextsAreNormalisedDecimals) {
    struct Case {
        const char* text;
        const char* rate;
    };
    // Trailing zeros go but inner ones stay, so "100.0100" becomes "100.01". A negative zero loses
    // its sign and an exponent is written out, "1e1" giving "10". Text that does not parse as a
    // number gives "0", and a leading space is enough for that: " 5" is not read as 5.
    const Case cases[] = {
        {"16.000", "16"},       {"7.50", "7.5"}, {"16", "16"},  {"0.125", "0.125"},
        {"-2.50", "-2.5"},      {"-0.00", "0"},  {"0", "0"},    {"", "0"},
        {"null", "0"},          {"abc", "0"},    {"1e1", "10"}, {" 5", "0"},
        {"100.0100", "100.01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(decimalRateText(c.text), c.rate);
    }
}

TEST(ErpFieldHelpersTest, SaleTaxSelectionLabels) {
    struct Case {
        const char* name;
        const char* rate;
        const char* label;
    };
    // The label is the name, a space and the normalised rate in brackets. The untrimmed " VAT "
    // therefore ends up with two spaces before its bracket, one from the name and one from the
    // format. A rate that is not a number shows as 0%.
    const Case cases[] = {
        {"VAT", "16.000", "VAT (16%)"},
        {" VAT ", "7.50", " VAT  (7.5%)"},  // the name as sent, untrimmed
        {"Exempt", "0", "Exempt (0%)"},
        {"Levy", "abc", "Levy (0%)"},
        {"   ", "16", ""},  // a blank name: no label whatever the rate
        {"", "16", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto selection = helperSelection(c.name, c.rate);
        EXPECT_EQ(selection.label(), c.label);
        // The selector row must show the label unchanged, including the empty text for a blank
        // name.
        EXPECT_EQ(selectorItemText(selection), c.label);
    }
}

TEST(ErpFieldHelpersTest, TaxTypeLabelsKeepTheRateAsStored) {
    struct Case {
        int64_t emptyRateFlag;
        const char* rate;
        const char* label;
    };
    // A flag of 1 drops the rate from the label; 0 and 2 both keep it, so the check is for exactly
    // 1 and not for any non-zero value. The rate is printed as stored, "16.00" staying "16.00",
    // with no space before the bracket. An empty rate still leaves the brackets and percent sign,
    // "VAT(%)".
    const Case cases[] = {
        {1, "16.00", "VAT"},
        {0, "16.00", "VAT(16.00%)"},
        {0, "", "VAT(%)"},
        {2, "8", "VAT(8%)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Designated initialisers must follow the order in which the members are declared, so a
        // new member has to be slotted in at its declared place. The id is a text in this class.
        const TaxTypeEntity type{
            .id = "7", .taxName = "VAT", .taxRate = c.rate, .emptyRateFlag = c.emptyRateFlag};
        EXPECT_EQ(type.label(), c.label);
        EXPECT_EQ(type.displayText(), c.label);
        EXPECT_EQ(selectorItemText(type), c.label);
    }
}

TEST_F(ErpJsonTest, SelectorItemTexts) {
    struct Case {
        const char* sheet;
        // A function rather than a finished text, so the record is decoded when the loop calls it.
        // By then the row's trace is set, and a failure names the sheet it belongs to.
        std::function<std::string()> text;
        const char* expected;
    };
    // A record without a name gives an empty row text instead of failing. Payment types are the
    // exception in form: they join code and name with a hyphen that stays when either side is
    // absent, giving "A1-" or "-Cash".
    const Case cases[] = {
        {"employee",
         [] { return selectorItemText(helperRecord<EmployeeEntity>(R"({"id": 1, "name": "Amina"})")); },
         "Amina"},
        {"employee without name",
         [] { return selectorItemText(helperRecord<EmployeeEntity>(R"({"id": 1})")); }, ""},
        {"category",
         [] { return selectorItemText(helperRecord<BaseCategoryEntity>(R"({"id": 1, "name": "Flour"})")); },
         "Flour"},
        {"category sent without name",
         [] { return selectorItemText(helperRecord<BaseCategoryEntity>(R"({"id": 1})")); }, ""},
        {"unit", [] { return selectorItemText(helperRecord<GoodsUnitData>(R"({"name": "Box"})")); }, "Box"},
        {"unit without name", [] { return selectorItemText(helperRecord<GoodsUnitData>("{}")); }, ""},
        {"payment type",
         [] {
             return selectorItemText(
                 helperRecord<EtimsPaymentEntity>(R"({"code": "A1", "codeName": "Cash"})"));
         },
         "A1-Cash"},
        {"payment type without name",
         [] { return selectorItemText(helperRecord<EtimsPaymentEntity>(R"({"code": "A1"})")); }, "A1-"},
        {"payment type without code",
         [] { return selectorItemText(helperRecord<EtimsPaymentEntity>(R"({"codeName": "Cash"})")); },
         "-Cash"},
        {"user", [] { return selectorItemText(helperRecord<UserElectEntity>(R"({"name": "Juma"})")); },
         "Juma"},
        {"user without name", [] { return selectorItemText(helperRecord<UserElectEntity>("{}")); }, ""},
        {"supplier", [] { return selectorItemText(helperRecord<SupplierRecordEntity>("{}")); }, ""},
        {"store or fund account",
         [] { return selectorItemText(helperRecord<BottomSheetSelectorEntity>(R"({"name": "Till"})")); },
         "Till"},
        {"price grade", [] { return selectorItemText(helperRecord<PriceGradeEntity>("{}")); }, ""},
        {"payback period",
         [] { return selectorItemText(helperRecord<PaybackPeriodEntity>(R"({"name": "30 days"})")); },
         "30 days"},
        {"expense user", [] { return selectorItemText(helperRecord<ExpElectEntity>("{}")); }, ""},
        {"customer",
         [] { return selectorItemText(helperRecord<CustomerEntity>(R"({"name": "Baraka Ltd"})")); },
         "Baraka Ltd"},
        {"country", [] { return selectorItemText(helperRecord<CountryEntity>("{}")); }, ""},
        {"brand", [] { return selectorItemText(helperRecord<BrandEntity>(R"({"name": "Jembe"})")); },
         "Jembe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sheet);
        EXPECT_EQ(c.text(), c.expected);
    }
}

// Equality here stands for identity: two copies of a record with the same key match even when
// their other fields have changed. The key is the id for several classes, the code for payment
// types, and a group of values for batches and tax types.
TEST_F(ErpJsonTest, RecordsOfOneIdAreEqualWhateverElseTheyHold) {
    {
        SCOPED_TRACE("customer");
        expectSameByRow(helperRecord<CustomerEntity>(R"({"id": 5, "name": "Baraka", "state": true})"),
                        helperRecord<CustomerEntity>(R"({"id": 5, "name": "Other", "balance": "-3"})"));
        EXPECT_NE(helperRecord<CustomerEntity>(R"({"id": 5})"), helperRecord<CustomerEntity>(R"({"id": 6})"));
    }
    {
        SCOPED_TRACE("expense type");
        expectSameByRow(helperRecord<ExpElectEntity>(R"({"id": 2, "name": "Fuel"})"),
                        helperRecord<ExpElectEntity>(R"({"id": 2, "name": "Rent"})"));
        // A record with no id at all must not match one whose id is 2.
        EXPECT_NE(helperRecord<ExpElectEntity>(R"({"id": 2})"), helperRecord<ExpElectEntity>("{}"));
    }
    {
        SCOPED_TRACE("selector row");
        expectSameByRow(
            helperRecord<BottomSheetSelectorEntity>(R"({"id": 3, "name": "Till", "state": true})"),
            helperRecord<BottomSheetSelectorEntity>(R"({"id": 3, "name": "Bank", "number": "9"})"));
        EXPECT_NE(helperRecord<BottomSheetSelectorEntity>(R"({"id": 3})"),
                  helperRecord<BottomSheetSelectorEntity>(R"({"id": 4})"));
    }
    {
        SCOPED_TRACE("eTIMS payment type");
        // Payment types are told apart by code. The name and tax rate differ here and are ignored.
        expectSameByRow(
            helperRecord<EtimsPaymentEntity>(R"({"code": "A1", "codeName": "Cash"})"),
            helperRecord<EtimsPaymentEntity>(R"({"code": "A1", "codeName": "Mobile", "taxRate": 3})"));
        EXPECT_NE(helperRecord<EtimsPaymentEntity>(R"({"code": "A1"})"),
                  helperRecord<EtimsPaymentEntity>(R"({"code": "A2"})"));
    }
    {
        SCOPED_TRACE("user");
        expectSameByRow(helperRecord<UserElectEntity>(R"({"id": 8, "name": "Juma"})"),
                        helperRecord<UserElectEntity>(R"({"id": 8, "name": "Other"})"));
    }
    {
        SCOPED_TRACE("employee");
        expectSameByRow(helperRecord<EmployeeEntity>(R"({"id": 9, "name": "Amina", "number": "E9"})"),
                        helperRecord<EmployeeEntity>(R"({"id": 9, "name": "A.", "state": 1})"));
    }
    {
        SCOPED_TRACE("batch: number and dates");
        // The quantity, 4 against 9, plays no part in the comparison, while a different maturity
        // time alone makes two batches distinct.
        expectSameByRow(helperRecord<BatchEntity>(R"({"number": "B1", "productionDate": "d", "nums": 4})"),
                        helperRecord<BatchEntity>(R"({"number": "B1", "productionDate": "d", "nums": 9})"));
        EXPECT_NE(helperRecord<BatchEntity>(R"({"number": "B1", "maturityTime": "x"})"),
                  helperRecord<BatchEntity>(R"({"number": "B1", "maturityTime": "y"})"));
    }
    {
        SCOPED_TRACE("tax type: all four values");
        const auto vat = helperRecord<TaxTypeEntity>(R"({"id": 7, "taxName": "VAT", "taxRate": "16"})");
        // A numeric id 7 and a text id "7" decode to the same value, so the form in which the id
        // was sent does not affect equality.
        expectSameByRow(vat,
                        helperRecord<TaxTypeEntity>(R"({"id": "7", "taxName": "VAT", "taxRate": "16"})"));
        // Rates are compared as text in this class: "16" and "16.0" are the same number but make
        // different tax types.
        EXPECT_NE(vat, helperRecord<TaxTypeEntity>(R"({"id": 7, "taxName": "VAT", "taxRate": "16.0"})"));
        // An absent flag does not count as 1, so setting it is enough to make the types differ.
        EXPECT_NE(vat, helperRecord<TaxTypeEntity>(
                           R"({"id": 7, "taxName": "VAT", "taxRate": "16", "emptyRateFlag": 1})"));
    }
}

TEST_F(ErpJsonTest, TheWritersOfEmployeeCategoryAndUnitAreTheOwnersOnes) {
    // The output has a fixed key order whatever order the input used: warehouseType comes first in
    // the input and last in the result. Absent fields are still written, the number as an empty
    // text and the state as null.
    EXPECT_EQ(erpJsonEncode(
                  helperRecord<EmployeeEntity>(R"({"warehouseType": 2, "id": 9, "name": "Amina"})").toJson()),
              R"({"id":9,"name":"Amina","number":"","state":null,"warehouseType":2})");
    // The unit's id is read from "id" but written as "goodUnitId", so the output is not a mirror
    // of the input.
    EXPECT_EQ(erpJsonEncode(helperRecord<GoodsUnitData>(R"({"disabled": true, "id": 4})").toJson()),
              R"({"nums":0,"name":"","goodUnitId":4,"disabled":true})");

    // Food holds Flour and Oil, and Flour holds Maize. Maize has an empty child list while Oil has
    // no "sub" key, which lets one tree show that the two cases stay apart through decoding and
    // writing.
    const auto tree = helperRecord<BaseCategoryEntity>(
        R"({"id": 1, "pid": 0, "name": "Food", "sub": [{"id": 2, "pid": 1, "name": "Flour", "sub": [)"
        R"({"id": 4, "pid": 2, "name": "Maize", "sub": []}]}, {"id": 3, "pid": 1, "name": "Oil"}]})");
    const Json written = tree.toJson();
    // The size checks are assertions because the lines below index into these lists, which must
    // not happen when an element is absent.
    ASSERT_EQ(written["sub"].size(), 2u);
    ASSERT_EQ(written["sub"][0]["sub"].size(), 1u);
    EXPECT_TRUE(written["sub"][0]["sub"][0]["sub"].is_array());  // an empty child list stays a list
    EXPECT_TRUE(written["sub"][0]["sub"][0]["sub"].empty());
    EXPECT_TRUE(written["sub"][1]["sub"].is_null());  // no child list at all
    EXPECT_EQ(erpJsonEncode(written["sub"][1]), R"({"id":3,"pid":1,"name":"Oil","sub":null})");
}

// The rows of classes other parts of the code own, held against what the ERP screens rely on.
TEST(ErpFieldHelpersTest, EqualityRowsOfNeighbouringClasses) {
    {
        SCOPED_TRACE("category or brand: id and selection mark");
        data_module::CategoryBrandEntity a, b;
        // Both get the same id, then differing names and a code on one side only, to show that
        // those fields are ignored.
        a.id = b.id = "4";
        a.name = "Flour";
        b.name = "Oil";
        b.code = "C9";
        EXPECT_EQ(a, b);
        EXPECT_EQ(std::hash<data_module::CategoryBrandEntity>{}(a),
                  std::hash<data_module::CategoryBrandEntity>{}(b));
        // Unlike the other fields, the selection mark counts: ticking an entry makes it unequal to
        // its unticked copy.
        b.isSelected = true;
        EXPECT_NE(a, b);
    }
    {
        SCOPED_TRACE("data module employee: id");
        data_module::EmployeeEntity a, b;
        a.id = b.id = 9;
        a.name = "Amina";
        b.number = "E9";
        EXPECT_EQ(a, b);
        EXPECT_EQ(std::hash<data_module::EmployeeEntity>{}(a), std::hash<data_module::EmployeeEntity>{}(b));
        b.id = 10;
        EXPECT_NE(a, b);
    }
    {
        SCOPED_TRACE("data module tax type: all four values");
        // The id is a number in this class, whereas the ERP class of the same name holds it as
        // text.
        const data_module::TaxTypeEntity vat{.id = 7, .taxName = "VAT", .taxRate = "16", .emptyRateFlag = 0};
        auto other = vat;
        EXPECT_EQ(vat, other);
        other.taxRate = "16.00";
        EXPECT_NE(vat, other);
    }
    {
        SCOPED_TRACE("line price and discount: decimals");
        // Price and discount rate are compared by numeric value, so "10.50" equals "10.5" and "5"
        // equals "5.0".
        EXPECT_EQ((SkuPrice{.price = "10.50", .discount = {.rate = "5"}}),
                  (SkuPrice{.price = "10.5", .discount = {.rate = "5.0"}}));
        // A price that does not parse counts as zero and so equals "0".
        EXPECT_EQ((SkuPrice{.price = "abc"}), (SkuPrice{.price = "0"}));
        EXPECT_NE((SkuPrice{.price = "10", .discount = {.rate = "5"}}),
                  (SkuPrice{.price = "10", .discount = {.rate = "6"}}));
        EXPECT_EQ((SkuDiscountPercentage{.rate = "10"}), (SkuDiscountPercentage{.rate = "10.000"}));
    }
    {
        SCOPED_TRACE("document line: its listed fields, rates as decimals");
        SkuItem a;
        a.goodsId = 501;
        a.skuId = 1;
        a.taxRate = "16";
        a.note = "fragile";
        // Copied after the shared fields are filled, so whatever is changed on b below is the
        // whole difference between the lines.
        SkuItem b = a;
        b.taxRate = "16.00";
        b.quantity = QuantityElement::from(5);
        b.stock = QuantityElement::from(2);
        b.sellerPrice = "80";
        b.priceLevelData = {{.name = "Retail", .id = 3, .price = 100}};
        // Still equal after changes to quantity, stock, seller price and price levels, which are
        // outside the comparison. The tax rate is inside it, but "16" and "16.00" are one decimal.
        // Code that must notice a changed quantity cannot rely on this operator.
        EXPECT_EQ(a, b);
        b.note = "other";
        EXPECT_NE(a, b);
    }
    {
        SCOPED_TRACE("cart line: every field");
        data_module::SkuItem a;
        a.goodsId = 501;
        data_module::SkuItem b = a;
        EXPECT_EQ(a, b);
        b.isPresale = true;
        EXPECT_NE(a, b);
        // Resets b so that the stock is the only difference in the next check. Stock counts for
        // this class, while the document line above ignores it.
        b = a;
        b.stock = QuantityElement::from(1);
        EXPECT_NE(a, b);
    }
}

}  // namespace erp_module::test
