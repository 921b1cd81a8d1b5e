/*
 * Checks the rules that turn a document's JSON and a print template into the texts, colours,
 * columns and rows of a printout. Most tests feed a table of small JSON inputs to one printing
 * function and compare the result with literal text, so rounding, separators and row order all
 * count. For totals, the form and template first go through printPreparedValues, and its result is
 * handed with the lines to printTotalsRows; the tax heading and header take prepared values too.
 * The tax summary rows are built straight from the form and the lines. The last test covers the
 * step before printing, where customer, supplier or store data is put into the form. Tests share
 * no data and can run in any order.
 */
#include "erp_json_support.h"
#include "print_pdf_fixture.h"

#include "config_module/src/config.h"
#include "core_base/generated/l10n/l10n.h"
#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/print_template_entity.h"
#include "erp_module/src/entity/supplier_record_entity.h"
#include "erp_module/src/pdf/print_pdf_gen.h"
#include "erp_module/src/pdf/print_pdf_helper.h"
#include "erp_module/src/pdf/print_pdf_item_table.h"
#include "erp_module/src/pdf/print_pdf_values.h"
#include "tests/support/await_task.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace erp_module::test {
namespace {

// Expected labels further down, such as "No.", "Sub Total:" and "Tax Rate", are fixed literals, so
// these tests depend on the texts that are in use once SetUp has run.
class PrintPdfRulesTest : public ErpJsonTest {
protected:
    void SetUp() override {
        // GoogleTest calls the most derived SetUp and nothing else, so the base set-up has to be
        // called by hand, and it runs before the texts are chosen.
        ErpJsonTest::SetUp();
        usePrintPdfTexts();
    }
};

// A template of the given sections, entries written as {"key": {"enabled": .., "value": ..}}.
PrintTemplateEntity templateOf(const char* json) {
    // Passing "{}" gives a template without any entry, which the tests use to see default paths
    // and to have no totals row switched on.
    return PrintTemplateEntity::fromJson(parseJson(json));
}

// Lets the case tables hold plain literals while the functions under test return QString; the
// bytes are read as UTF-8.
QString q(const char* text) {
    return QString::fromUtf8(text);
}

TEST_F(PrintPdfRulesTest, TheValueLookupWalksMapsOnlyAndSkipsEmptyAndCommaParts) {
    // The form has one value of each JSON kind, so that every way of turning a value into text,
    // and every kind that stops the walk, has something to hit.
    const Json form = parseJson(R"({
        "customerData": {"name": "Mama Njeri", "tags": ["a"], "n": 7, "rate": 16.5, "vip": true,
                         "nested": {"k": 1}, "none": null},
        "number": "SO-1", "list": [{"name": "x"}], "text": "plain"})");
    struct Case {
        const char* path;
        const char* text;
    };
    // A path is split at the dots first and each part is then cut at its comma:
    // "customerData,x.name,abc" gives "customerData" and "name". A part that is empty after the
    // cut is dropped, so ",x" leaves no path at all and the result is empty text, as it is for a
    // missing key or a null.
    const Case cases[] = {
        {"customerData.name", "Mama Njeri"},
        {"..customerData..name.", "Mama Njeri"},    // empty segments are dropped
        {"customerData,x.name,abc", "Mama Njeri"},  // each segment cut at its first comma
        {".number", "SO-1"},
        {"customerData.n", "7"},        // an integer without a point
        {"customerData.rate", "16.5"},  // other numbers in their shortest form
        {"customerData.vip", "true"},
        {"customerData.nested", R"({"k":1})"},  // maps as compact JSON
        {"customerData.tags", R"(["a"])"},
        {"customerData.none", ""},
        {"customerData.missing", ""},
        {"list.0.name", ""},  // a list on the way
        {"text.length", ""},  // a text on the way
        {"", ""},
        {"..", ""},
        {",x", ""},
    };
    for (const auto& c : cases) {
        // EXPECT_EQ lets the loop go on after a mismatch, so the trace is what tells which table
        // entry failed.
        SCOPED_TRACE(c.path);
        EXPECT_EQ(PrintPdfGen::valueAtPath(form, c.path), q(c.text));
    }
    // A whole number written with a point loses it, so 2.0 and 2 print alike.
    EXPECT_EQ(printJsonText(parseJson("2.0")), "2");
    EXPECT_EQ(printJsonText(parseJson("false")), "false");
}

TEST_F(PrintPdfRulesTest, ColourTextsOfThreeSixAndEightDigitsWithOrWithoutHash) {
    // The fallback differs from every colour in the table, so a text that is wrongly accepted or
    // refused shows up.
    const QColor fallback(0xE7, 0xE7, 0xE7);
    struct Case {
        std::optional<std::string> text;
        QColor color;
    };
    // Three digits are doubled one by one, so "abc" becomes AA BB CC. With eight digits the alpha
    // comes last: "11223380" is red 11, green 22, blue 33, alpha 80. Qt's own colour names put
    // alpha first, so handing the text to QColor unchanged would give another colour. A missing
    // text, an empty one, a wrong length or a digit that is not hexadecimal gives the fallback.
    const Case cases[] = {
        {"#abc", QColor(0xAA, 0xBB, 0xCC)},
        {"abc", QColor(0xAA, 0xBB, 0xCC)},
        {"#1F2E3D", QColor(0x1F, 0x2E, 0x3D)},
        {"1f2e3d", QColor(0x1F, 0x2E, 0x3D)},
        {"#11223380", QColor(0x11, 0x22, 0x33, 0x80)},
        {"11223380", QColor(0x11, 0x22, 0x33, 0x80)},
        {std::nullopt, fallback},
        {"", fallback},
        {"#12345", fallback},
        {"#ggg", fallback},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.value_or("(none)"));
        EXPECT_EQ(printColorOf(c.text, fallback), c.color);
    }
}

TEST_F(PrintPdfRulesTest, PreparedValuesFollowTheEntrySourceElseTheDefaultPath) {
    const Json form = parseJson(R"({"number": "INV-9", "code": {"no": "X-1"}, "timeStr": "2026-03-01",
        "peopleData": {"name": "Otieno", "contactTel": "0700"}, "actual": "116", "uat": "16", "nucleus": 2,
        "foreignCurrencyCode": "USD", "localCurrencyCode": "KES", "exchangeRate": "13050", "magnifyNum": 100,
        "customerData": {"name": "Mama", "address": "Moi Ave", "cityName": "", "provinceName": "Nairobi"}})");
    // With no entries in the template each value comes from its default path, for example the
    // total from "actual" and the balance from "uat". Address parts that are empty are left out
    // together with their comma, which is why the blank cityName leaves "Moi Ave, Nairobi".
    const auto plain = printPreparedValues(form, templateOf("{}"));
    EXPECT_EQ(plain.documentNumber, "INV-9");
    EXPECT_EQ(plain.documentDate, "2026-03-01");
    EXPECT_EQ(plain.salesperson, "Otieno");
    EXPECT_EQ(plain.salespersonPhone, "0700");
    EXPECT_EQ(plain.paymentStatus, "2");
    EXPECT_EQ(plain.totalAmount, "116");
    EXPECT_EQ(plain.balanceDue, "16");
    EXPECT_EQ(plain.customerAddress, "Moi Ave, Nairobi");
    EXPECT_TRUE(plain.foreignCurrency());
    // 13050 for 100 units is divided down to 130.5 for one.
    EXPECT_EQ(plain.exchangeRate, "130.5");  // the rate of one unit, not of "magnifyNum" units

    // A source is a lookup path like any other, so "code.no,x" is cut to "code.no" and finds
    // "X-1".
    const auto sourced = printPreparedValues(
        form,
        templateOf(R"({"document": {"documentNumber": {"source": "code.no,x"}, "salesperson": {"source": ""}},
                            "total": {"totalAmount": {"source": "uat"}}})"));
    EXPECT_EQ(sourced.documentNumber, "X-1");
    EXPECT_EQ(sourced.salesperson, "Otieno");  // an empty source keeps the default path
    EXPECT_EQ(sourced.totalAmount, "16");

    struct Rate {
        const char* form;
        const char* rate;
        bool foreign;
    };
    // Without a "magnifyNum" the rate text is kept as written, so "130.50" keeps its last zero,
    // and a "magnifyNum" of 0 causes no division. 1 divided by 3 gives more digits than a double
    // can hold, so the division has to be a decimal one. A currency counts as foreign when its
    // code is set and differs from the local one.
    const Rate rates[] = {
        {R"({"foreignCurrencyCode": "USD", "localCurrencyCode": "KES", "exchangeRate": "130.50"})", "130.50",
         true},
        {R"({"foreignCurrencyCode": "USD", "localCurrencyCode": "KES", "exchangeRate": 130.5, "magnifyNum": 0})",
         "130.5", true},
        {R"({"foreignCurrencyCode": "USD", "localCurrencyCode": "KES", "exchangeRate": "1", "magnifyNum": "3"})",
         "0.333333333333333333333333333333333333", true},
        {R"({"foreignCurrencyCode": "KES", "localCurrencyCode": "KES", "exchangeRate": "1"})", "1", false},
        {R"({"localCurrencyCode": "KES"})", "", false},
    };
    for (const auto& r : rates) {
        SCOPED_TRACE(r.form);
        const auto v = printPreparedValues(parseJson(r.form), templateOf("{}"));
        EXPECT_EQ(v.exchangeRate, q(r.rate));
        EXPECT_EQ(v.foreignCurrency(), r.foreign);
    }
}

TEST_F(PrintPdfRulesTest, ItemColumnsComeByTheirEntriesAndWidthsWithTheReferenceAfterTheTotal) {
    // The entries are deliberately not in print order. "brand" is switched off, "description" is
    // switched on but has no column of its own, and several entries leave out the width, which
    // then counts as 1.
    const auto t = templateOf(R"({"table": {
        "settlementNumber": {"enabled": true, "width": 3}, "lineNumber": {"enabled": true},
        "goodsName": {"enabled": true, "width": 4, "source": "goodsData.alias"}, "brand": {"enabled": false},
        "amount": {"enabled": true, "width": 2}, "discount": {"enabled": true, "source": "ignored"},
        "taxRate": {"enabled": true}, "description": {"enabled": true}}})");
    const auto columns = printItemColumns(t);
    std::vector<std::string> keys;
    for (const auto& c : columns) keys.push_back(c.key);
    // The column order is fixed by the code and follows neither the order in the template nor the
    // alphabet; "settlementNumber" comes last although it is written first.
    EXPECT_EQ(keys, (std::vector<std::string>{"lineNumber", "goodsName", "taxRate", "discount", "amount",
                                              "settlementNumber"}));
    EXPECT_EQ(columns[0].header, "No.");
    EXPECT_EQ(columns[0].width, 1);
    EXPECT_EQ(columns[1].path, "goodsData.alias");
    EXPECT_EQ(columns[1].width, 4);
    EXPECT_EQ(columns[4].header, "Total");
    EXPECT_EQ(columns[4].width, 2);
    EXPECT_EQ(columns[5].header, "Reference No.");
    EXPECT_EQ(columns[5].path, "settle");
    EXPECT_EQ(columns[5].width, 3);

    const Json line =
        parseJson(R"({"goodsData": {"alias": "Maize"}, "goodTaxRate": "16", "priceTaxIncluded": "1234.5",
                                    "settle": "R-7", "discountType": 1, "discount": "12.345"})");
    // Cells are matched to columns by index, so this list must keep the order of the keys checked
    // above. The row index passed below is 2 and counts from zero, hence the line number "3". The
    // discount cell is worked out from the line's discount type, and the template's source
    // "ignored" has no effect on it.
    const std::vector<QString> cells = {"3", "Maize", "16%", "12.35%", "1,234.50", "R-7"};
    for (std::size_t i = 0; i < columns.size(); ++i) {
        SCOPED_TRACE(columns[i].key);
        EXPECT_EQ(printItemCellText(columns[i], line, 2), cells[i]);
    }
}

TEST_F(PrintPdfRulesTest, DiscountTextsOfBothTypes) {
    struct Case {
        const char* line;
        const char* text;
    };
    // Type 1, as number or text, is a percentage rounded to at most two decimals with no padding:
    // 12.345 gives "12.35%" and 10 gives "10%". Type 2 prints "discountAmount" as money with two
    // fixed decimals and ignores "discount". A line without a type is treated as an amount, and an
    // amount that can't be read counts as zero.
    const Case cases[] = {
        {R"({"discountType": 1, "discount": "12.345"})", "12.35%"},
        {R"({"discountType": "1", "discount": 10})", "10%"},
        {R"({"discountType": 1, "discount": "12.5"})", "12.5%"},
        {R"({"discountType": 1})", "0%"},
        {R"({"discountType": 2, "discountAmount": "5"})", "5.00"},
        {R"({"discountType": 2, "discountAmount": 1234.567, "discount": "50"})", "1,234.57"},
        {R"({"discountAmount": "abc"})", "0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(printDiscountText(parseJson(c.line)), q(c.text));
    }
}

TEST_F(PrintPdfRulesTest, TheTotalQuantityAddsExactDecimals) {
    struct Case {
        const char* lines;
        const char* sum;
    };
    // Numbers and numeric texts are added, with blanks around a text ignored. In the third case 2
    // and 1.25 count, while "x", null, true and the missing value add nothing, giving 3.25. Lines
    // that are null add up to "0", just like an empty list.
    const Case cases[] = {
        {R"([{"nums": 2}, {"nums": 3}])", "5"},
        {R"([{"nums": 2}, {"nums": 0.5}])", "2.5"},
        {R"([{"nums": "2"}, {"nums": " 1.25 "}, {"nums": "x"}, {"nums": null}, {"nums": true}, {}])", "3.25"},
        {R"([{"nums": 0.1}, {"nums": 0.2}])", "0.3"},  // never through binary floating point
        {R"([])", "0"},
        {R"(null)", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        EXPECT_EQ(printQuantitySum(parseJson(c.lines)), q(c.sum));
    }
}

TEST_F(PrintPdfRulesTest, TotalsRowsShowForSetValuesAndHideForEmptyOrZeroOnes) {
    const auto allOn = templateOf(R"({"total": {"subtotal": {"enabled": true}, "tax": {"enabled": true},
        "discountAmount": {"enabled": true}, "totalAmount": {"enabled": true}, "paymentAmount": {"enabled": true},
        "payablesBalance": {"enabled": true}}})");
    // The tax row is not read from the form but added up from the lines: 10.005 + 6 = 16.005,
    // printed as 16.01. That is why it appears in every case below, whatever the form holds.
    const Json lines = parseJson(R"([{"goodTaxAmount": "10.005"}, {"goodTaxAmount": "6"}])");
    struct Case {
        const char* name;
        const char* form;
        std::vector<PrintTotalsRow> rows;
    };
    // Two hiding rules are at work. Subtotal, total and balance are hidden when the value is
    // missing or empty but shown when it is zero; adjustment and payment are hidden at zero as
    // well, and a payment of "x" is hidden too. The flag set to true belongs to the total and
    // balance rows, and with a foreign currency those two labels also carry its code.
    const std::vector<Case> cases = {
        {"all set",
         R"({"total": "100", "discount": "-2", "actual": "116", "amount": "50", "uat": "66"})",
         {{"Sub Total:", "100.00"},
          {"Tax Amount:", "16.01"},
          {"Adjustment:", "-2.00"},
          {"Total Amount:", "116.00", true},
          {"Payment Amount:", "50.00"},
          {"Balance Due:", "66.00", true}}},
        {"zeros: zero tests hide, empty tests show",
         R"({"total": "0", "discount": "0.00", "actual": "0", "amount": "0", "uat": "0"})",
         {{"Sub Total:", "0.00"},
          {"Tax Amount:", "16.01"},
          {"Total Amount:", "0.00", true},
          {"Balance Due:", "0.00", true}}},
        {"empty", R"({"total": "", "discount": "", "amount": "x"})", {{"Tax Amount:", "16.01"}}},
        {"foreign currency",
         R"({"actual": "10", "uat": "1", "foreignCurrencyCode": "USD", "localCurrencyCode": "KES"})",
         {{"Tax Amount:", "16.01"},
          {"Total Amount(USD):", "10.00", true},
          {"Balance Due(USD):", "1.00", true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Json form = parseJson(c.form);
        EXPECT_EQ(printTotalsRows(allOn, printPreparedValues(form, allOn), lines), c.rows);
    }
    // switched off, or no tax on the lines: no rows
    const Json form = parseJson(R"({"total": "100", "actual": "116"})");
    EXPECT_TRUE(
        printTotalsRows(templateOf("{}"), printPreparedValues(form, templateOf("{}")), lines).empty());
    // The form sets "total" and "actual", which gives the two rows; with no lines the tax adds up
    // to zero and its row is left out.
    EXPECT_EQ(printTotalsRows(allOn, printPreparedValues(form, allOn), parseJson("[]")).size(), 2u);
    // the tax total reads the "tax" entry's source
    const auto sourced =
        templateOf(R"({"total": {"tax": {"enabled": true, "source": "localGoodTaxAmount"}}})");
    EXPECT_EQ(printTotalsRows(sourced, printPreparedValues(form, sourced),
                              parseJson(R"([{"localGoodTaxAmount": 3}])")),
              (std::vector<PrintTotalsRow>{{"Tax Amount:", "3.00"}}));
}

TEST_F(PrintPdfRulesTest, TheTaxSummaryHeadingAndHeaderCarryTheCurrencies) {
    const auto foreign = printPreparedValues(
        parseJson(R"({"foreignCurrencyCode": "USD", "localCurrencyCode": "KES", "exchangeRate": "130.5"})"),
        templateOf("{}"));
    EXPECT_EQ(printTaxSummaryHeading(foreign), "Tax Summary(1 USD = 130.5 KES)");
    EXPECT_EQ(printTaxSummaryHeader(foreign),
              (std::vector<QString>{"Tax Rate", "Taxable Amount(KES)", "Tax(KES)"}));
    // A local currency alone is not enough for the brackets: without a foreign code neither the
    // rate nor the currency is printed.
    const auto local = printPreparedValues(parseJson(R"({"localCurrencyCode": "KES"})"), templateOf("{}"));
    EXPECT_EQ(printTaxSummaryHeading(local), "Tax Summary");
    EXPECT_EQ(printTaxSummaryHeader(local), (std::vector<QString>{"Tax Rate", "Taxable Amount", "Tax"}));
}

TEST_F(PrintPdfRulesTest, TheTaxSummaryFromTheEtimsMapAndFromTheLines) {
    // Rates here are texts or numbers, with or without blanks, and B is written before A on
    // purpose.
    const Json etimsForm = parseJson(R"({"etimsInfo": {"taxSummary": {
        "taxRateB": "16", "taxRateBName": "B", "taxableAmountB": "100", "taxAmountB": "16",
        "taxRateA": " 0 ", "taxRateAName": "A-Exempt", "taxableAmountA": 50, "taxAmountA": 0,
        "taxRateEName": "E"}}})");
    // Rows come by letter, and letters without data get none. The rate is added to the name when
    // it is set and not zero, so " 0 " leaves "A-Exempt" bare while "16" gives "B(16%)". E has a
    // name alone and still gets a row, with zero amounts.
    EXPECT_EQ(printTaxSummaryRows(etimsForm, parseJson("[]")),
              (std::vector<PrintTaxSummaryRow>{{"A-Exempt", "50.00", "0.00"},
                                               {"B(16%)", "100.00", "16.00"},
                                               {"E", "0.00", "0.00"},
                                               {"Total", "150.00", "16.00"}}));

    // tax-type groups before rate groups, each in the order of its first line
    const Json lines = parseJson(R"([
        {"goodTaxRate": 16, "localTotal": "10", "localGoodTaxAmount": "1.6"},
        {"goodTaxTypeData": {"id": 7, "taxName": "VAT", "taxRate": "16"}, "localTotal": "100", "localGoodTaxAmount": "16"},
        {"goodTaxRate": "8", "localTotal": "5"},
        {"goodTaxTypeData": {"id": "7", "taxName": "other"}, "localTotal": "0.005", "localGoodTaxAmount": "0.001"},
        {"goodTaxTypeData": {"id": 9, "taxName": "Zero", "taxRate": 0}, "localTotal": "1"},
        {"localTotal": "2"},
        {"goodTaxRate": "16.000", "localTotal": "1", "localGoodTaxAmount": "0.16"}])");
    // The ids 7 and "7" are the same group, and its first line gives the name and rate: 100 +
    // 0.005 is printed as 100.01 and 16 + 0.001 as 16.00. Rates are compared as numbers, so 16 and
    // "16.000" share a row with 10 + 1 = 11.00, and a line with neither type nor rate goes to
    // 0.00%. Unlike the form's own summary, a zero rate is shown after the name here, as in
    // "Zero(0%)".
    EXPECT_EQ(printTaxSummaryRows(parseJson("{}"), lines),
              (std::vector<PrintTaxSummaryRow>{{"VAT(16%)", "100.01", "16.00"},
                                               {"Zero(0%)", "1.00", "0.00"},
                                               {"16.00%", "11.00", "1.76"},
                                               {"8.00%", "5.00", "0.00"},
                                               {"0.00%", "2.00", "0.00"},
                                               {"Total", "119.01", "17.76"}}));
    // The total row is present even when there is nothing to add.
    EXPECT_EQ(printTaxSummaryRows(parseJson("{}"), parseJson("null")),
              (std::vector<PrintTaxSummaryRow>{{"Total", "0.00", "0.00"}}));
}

TEST_F(PrintPdfRulesTest, ALineWithSavedPartsCountsWithItsPartsInLocalMoney) {
    // a USD line at 130: its parts in local money, the last part taking what is left of the line's tax
    const Json lines = parseJson(R"([
        {"goodTaxTypeData": {"id": 40, "taxName": "Spirits", "taxRate": "36"}, "goodTaxRate": 36,
         "total": "100", "localTotal": "13000", "goodTaxAmount": "36", "localGoodTaxAmount": "4680.01",
         "taxSnapshot": {"selectionType": "TAX_GROUP", "selectionId": 40, "selectionName": "Spirits",
                         "aggregateRate": "36",
                         "items": [{"taxItemId": 1, "taxName": "VAT", "taxRate": "16",
                                    "taxableAmount": "100", "taxAmount": "16"},
                                   {"taxItemId": 2, "taxName": "Excise", "taxRate": "20",
                                    "taxableAmount": "100", "taxAmount": "20"}]}},
        {"goodTaxTypeData": {"id": 1, "taxName": "VAT", "taxRate": "16"}, "goodTaxRate": 16,
         "total": "10", "localTotal": "1300", "goodTaxAmount": "1.6", "localGoodTaxAmount": "208"},
        {"goodTaxRate": 16, "localTotal": "5", "localGoodTaxAmount": "0.8",
         "taxSnapshot": {"selectionType": "NONE", "items": []}},
        {"goodTaxRate": 8, "localTotal": "5", "localGoodTaxAmount": "0.4", "taxSnapshot": "unread"}])");
    // In the first line VAT takes 16 x 130 = 2,080.00 and Excise the remainder, 4,680.01 -
    // 2,080.00 = 2,600.01, so the parts add up to the line's tax exactly. The second line joins
    // the VAT part: 13,000 + 1,300 and 2,080 + 208. Both parts carry the full taxable amount, so
    // the total counts those 13,000 twice: 14,300 + 13,000 + 5 + 5 = 27,310. A snapshot without
    // parts, or one that is not a map, leaves its line in the group of its rate.
    EXPECT_EQ(printTaxRowTexts(printTaxSummaryRows(parseJson("{}"), lines)),
              (std::vector<std::string>{"VAT(16%) | 14,300.00 | 2,288.00",
                                        "Excise(20%) | 13,000.00 | 2,600.01", "16.00% | 5.00 | 0.80",
                                        "8.00% | 5.00 | 0.40", "Total | 27,310.00 | 4,889.21"}));
}

TEST_F(PrintPdfRulesTest, PartyDataGoesIntoAFormThatIsAMap) {
    CustomerEntity customer;
    customer.id = 2201;
    customer.name = "Mama Njeri Shop";
    SupplierRecordEntity supplier;
    supplier.id = 31;
    supplier.name = "Unga Ltd";
    const Json form = parseJson(R"({"form": {"number": "D-1"}})");
    // The old customer name and the phone number are there to show that the first is replaced and
    // the second is not carried over into "customerData".
    const Json store = parseJson(R"({"form": {"customerType": 3, "customerData": {"name": "old"},
        "storeDateDTO": {"storeName": "Westlands", "detailAddress": "Ring Rd", "cityName": "Nairobi",
                         "provinceName": "Nairobi County", "contactTel": "07"}}})");
    struct Case {
        const char* name;
        Json document;
        std::optional<CustomerEntity> customer;
        std::optional<SupplierRecordEntity> supplier;
        Json form;  // the "form" after, or the whole document when it has none
    };
    // The customer is expected as its own toJson gives it, while the supplier is spelled out to
    // show that just the fields that were set are written. For the store, "storeName" becomes the
    // name and "detailAddress" the address, with no customer passed in. A form that is a list
    // stays as it was even with both parties given.
    const std::vector<Case> cases = {
        {"customer only", form, customer, std::nullopt,
         [&] {
             // Works on a copy, since the same form is the input of several cases.
             Json f = form["form"];
             f["customerData"] = customer.toJson();
             return f;
         }()},
        {"supplier only", form, std::nullopt, supplier,
         parseJson(R"({"number": "D-1", "supplierData": {"id": 31, "name": "Unga Ltd"}})")},
        {"both", form, customer, supplier,
         [&] {
             Json f = form["form"];
             f["customerData"] = customer.toJson();
             f["supplierData"] = parseJson(R"({"id": 31, "name": "Unga Ltd"})");
             return f;
         }()},
        {"form not a map", parseJson(R"({"form": [1]})"), customer, supplier, parseJson(R"({"form": [1]})")},
        {"a store payee", store, std::nullopt, std::nullopt,
         parseJson(R"({"customerType": 3, "customerData": {"name": "Westlands", "address": "Ring Rd",
             "cityName": "Nairobi", "provinceName": "Nairobi County"}, "storeDateDTO": {"storeName": "Westlands",
             "detailAddress": "Ring Rd", "cityName": "Nairobi", "provinceName": "Nairobi County", "contactTel": "07"}})")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Json out = PrintPdfHelper::withPartyData(c.document, c.customer, c.supplier);
        // The document is const here, so operator[] can't add a missing key; each case therefore
        // has to contain "form".
        if (c.document["form"].is_object())
            EXPECT_EQ(out["form"], c.form);
        else
            EXPECT_EQ(out, c.form);
    }
    // Kept out of the table because a list as the root has no "form" to look up; it must come back
    // unchanged.
    EXPECT_EQ(PrintPdfHelper::withPartyData(parseJson("[]"), customer, supplier), parseJson("[]"));
}

}  // namespace
}  // namespace erp_module::test
