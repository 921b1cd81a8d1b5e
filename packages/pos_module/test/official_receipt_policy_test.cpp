/*
 * Checks what a printed receipt shows of the tax authority's data: the render mode, the tax band
 * table, the SCU lines and the QR code. Most tests start from one complete confirmed record, edit
 * a fresh copy and compare the outcome as a mode, a node's text or a dump of the nodes. The band
 * checks feed the mode, and the mode decides whether the SCU section has nodes at all, so one bad
 * band text can empty a whole section. English texts and a currency symbol with its date pattern
 * must be in place before a section is built, because the expected strings depend on both.
 */
#include "pos_test_support.h"

#include "data_module/src/entity/etims_info_entity.h"
#include "data_module/src/entity/receipt_entity.h"
#include "pos_module/src/receipt/render/official_receipt_policy.h"
#include "pos_module/src/receipt/render/receipt_render_dump.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace pos_module {
namespace {

using data_module::EtimsInfoEntity;
using Mode = OfficialReceiptRenderMode;

// Gives five bands that all count as complete, with the numbers written in different ways
// ("100.00", "50", "1.5"). Band C has a zero rate and zero amounts, so the tests that expect five
// bands also hold that zero is a value and not a gap.
data_module::EtimsTaxEntity fiveBands() {
    data_module::EtimsTaxEntity t;
    t.taxRateAName = "A-16";
    t.taxRateA = "16";
    t.taxableAmountA = "100.00";
    t.taxAmountA = "16.00";
    t.taxRateBName = "B-8";
    t.taxRateB = "8";
    t.taxableAmountB = "50";
    t.taxAmountB = "4";
    t.taxRateCName = "C-0";
    t.taxRateC = "0";
    t.taxableAmountC = "0";
    t.taxAmountC = "0";
    t.taxRateDName = "D-Exempt";
    t.taxRateD = "0.00";
    t.taxableAmountD = "10";
    t.taxAmountD = "0";
    t.taxRateEName = "E-2";
    t.taxRateE = "2";
    t.taxableAmountE = "1.5";
    t.taxAmountE = "0.03";
    return t;
}

// The baseline that yields finalReceipt. The blanks around the serial number, URL, internal data
// and signature are deliberate input: the expected lines have none, so " KRACU0100000001 " has to
// print as "KRACU0100000001". Both URLs are filled, which makes a case remove the verification URL
// before the offline one can matter.
EtimsInfoEntity confirmed() {
    EtimsInfoEntity info;
    info.status = 2;
    info.serialNumber = " KRACU0100000001 ";
    info.invoiceNumber = "207";
    info.etimsUrl = "  https://etims.example/verify?id=207  ";
    info.offlineUrl = "https://etims.example/offline/207";
    info.saleDate = "2024-03-05 14:07:09";
    info.creditNoteDate = "2024-04-01T08:30:00";
    info.internalData = " ABCD-EFGH ";
    info.receiptSignature = "SIG123 ";
    info.taxSummary = fiveBands();
    return info;
}

class OfficialReceiptPolicyTest : public ::testing::Test {
protected:
    // The expected headings and labels, such as "SCU Information", are the English ones.
    void SetUp() override { testing::loadTexts("en"); }
    // Supplies the KSh prefix and the date pattern for as long as the test's fixture lives. A test
    // that needs another pattern puts its own symbol over this one.
    testing::ScopedSymbol symbol_{testing::kenyanShillings()};
};

// The algorithm's steps in order: no data, pending, other statuses, completeness, the two URLs.
TEST_F(OfficialReceiptPolicyTest, RenderModeFollowsStatusCompletenessAndUrls) {
    struct Case {
        const char* name;
        // Edits a fresh confirmed() record, so no case sees the changes of the one before it and
        // their order does not matter.
        std::function<void(EtimsInfoEntity&)> edit;
        Mode mode;
    };
    const Case kCases[] = {
        {"confirmed with the verification URL", [](auto&) {}, Mode::finalReceipt},
        {"pending, even with full data", [](auto& i) { i.status = 1; }, Mode::pendingOnly},
        {"status 3", [](auto& i) { i.status = 3; }, Mode::hidden},
        {"status 5", [](auto& i) { i.status = 5; }, Mode::hidden},
        {"offline-confirmed with the verification URL", [](auto& i) { i.status = 4; }, Mode::finalReceipt},
        {"offline-confirmed with the offline URL only",
         [](auto& i) {
             // A URL of blanks counts as absent, so status 4 falls through to the offline URL.
             i.status = 4;
             i.etimsUrl = "   ";
         },
         Mode::offlineFallback},
        {"offline-confirmed without URLs",
         [](auto& i) {
             // With no usable URL, status 4 still waits as pendingOnly. Status 2 without its
             // verification URL is hidden instead, even when the offline URL is there.
             i.status = 4;
             i.etimsUrl.reset();
             i.offlineUrl = "";
         },
         Mode::pendingOnly},
        {"confirmed with the offline URL only: not a fallback", [](auto& i) { i.etimsUrl.reset(); },
         Mode::hidden},
        {"a rate with a percent sign makes the bands incomplete",
         [](auto& i) { i.taxSummary->taxRateB = "16%"; }, Mode::hidden},
        {"incomplete bands while offline wait for the authority",
         [](auto& i) {
             // The same kind of gap gives different modes by status: an incomplete band is hidden
             // at status 2 but pendingOnly at status 4.
             i.status = 4;
             i.taxSummary->taxAmountE = "NaN";
         },
         Mode::pendingOnly},
        {"no tax summary", [](auto& i) { i.taxSummary.reset(); }, Mode::hidden},
        {"not identified: receipt number 0 and blank numbers",
         [](auto& i) {
             // All four identifiers have to be unusable for this case. A blank text and the
             // receipt number 0 both count as none, while the cases below show that a single
             // usable one is enough.
             i.serialNumber = " ";
             i.invoiceNumber.reset();
             i.receiptNumber = 0;
             i.traderInvoiceNumber = "";
         },
         Mode::hidden},
        {"identified by receipt number 1",
         [](auto& i) {
             i.serialNumber.reset();
             i.invoiceNumber = "";
             i.receiptNumber = 1;
         },
         Mode::finalReceipt},
        {"identified by the invoice number", [](auto& i) { i.serialNumber.reset(); }, Mode::finalReceipt},
        {"identified by the trader's invoice number",
         [](auto& i) {
             i.serialNumber.reset();
             i.invoiceNumber.reset();
             i.traderInvoiceNumber = "T-9";
         },
         Mode::finalReceipt},
    };
    EXPECT_EQ(officialReceiptRenderMode(std::nullopt), Mode::hidden);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EtimsInfoEntity info = confirmed();
        c.edit(info);
        const EtimsPrintData data = info;
        EXPECT_EQ(officialReceiptRenderMode(data), c.mode);
        // The three functions have to agree: only these two modes show the official block, so for
        // pendingOnly and hidden the SCU section must be empty and not just shortened.
        const bool shown = c.mode == Mode::finalReceipt || c.mode == Mode::offlineFallback;
        EXPECT_EQ(showsOfficialReceipt(data), shown);
        EXPECT_EQ(buildOfficialScuSection(data, false).empty(), !shown);
    }
}

TEST_F(OfficialReceiptPolicyTest, BandTextsThatAreNoFiniteNumberOrBlankFailTheBand) {
    struct Case {
        std::optional<std::string> rate;
        std::optional<std::string> name;
        bool complete;
    };
    // Surrounding blanks, a negative zero and a missing leading digit are accepted. "NaN" and
    // "Infinity" are refused although common number parsers read them, because a rate has to be
    // finite.
    const Case kCases[] = {
        {"16", "A", true},           {" 16.50 ", "A", true},     {"-0", "A", true},
        {".5", "A", true},           {"NaN", "A", false},        {"Infinity", "A", false},
        {"16%", "A", false},         {"abc", "A", false},        {"", "A", false},
        {"  ", "A", false},          {std::nullopt, "A", false}, {"16", " ", false},
        {"16", std::nullopt, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.rate.value_or("<absent>") + " / " + c.name.value_or("<absent>"));
        EtimsInfoEntity info = confirmed();
        // Only band C is edited, so the count is 5 when it passes and 4 when it fails. The
        // remaining four good bands do not save the receipt: one failed band turns the mode to
        // hidden.
        info.taxSummary->taxRateC = c.rate;
        info.taxSummary->taxRateCName = c.name;
        const auto bands = officialTaxBands(info);
        EXPECT_EQ(bands.size(), c.complete ? 5u : 4u);
        EXPECT_EQ(officialReceiptRenderMode(info), c.complete ? Mode::finalReceipt : Mode::hidden);
    }
    EtimsInfoEntity blankAmount = confirmed();
    // An amount is held to the same rule as a rate: a blank one drops band A and leaves four.
    blankAmount.taxSummary->taxAmountA = " ";
    EXPECT_EQ(officialTaxBands(blankAmount).size(), 4u);
}

TEST_F(OfficialReceiptPolicyTest, BandTableKeepsTheTextsAsReceived) {
    EtimsInfoEntity info = confirmed();
    // Starts from an empty summary so that only B and D carry texts. D fails on its infinite rate,
    // which leaves the single row of B in the dump below.
    info.taxSummary = data_module::EtimsTaxEntity{};
    info.taxSummary->taxRateBName = " B ";
    info.taxSummary->taxRateB = " 16 ";
    info.taxSummary->taxableAmountB = "1234.5";
    info.taxSummary->taxAmountB = "197.52";
    info.taxSummary->taxRateDName = "D";
    info.taxSummary->taxRateD = "Infinity";
    info.taxSummary->taxableAmountD = "1";
    info.taxSummary->taxAmountD = "1";

    data_module::ReceiptTotal totals;
    // Without a heading text in the totals the section falls back to "Tax Summary". The heading is
    // the first node, ahead of the table.
    EXPECT_EQ(dumpReceiptNode(buildOfficialTaxBandSection(totals, info).front()),
              QStringLiteral("KeyValue style=balanced bold=false \"Tax Summary\" \"\""));
    totals.taxSummary.emplace();
    totals.taxSummary->value = "VAT Breakdown";
    totals.taxSummary->enabled = false;  // the heading follows the text, switched on or not

    // The band's name and rate keep their blanks, giving " B ( 16 %)", while the amounts are
    // formatted as money: "1234.5" becomes "KSh1,234.50".
    const auto nodes = buildOfficialTaxBandSection(totals, info);
    QStringList dump;
    for (const auto& n : nodes) dump << dumpReceiptNode(n);
    EXPECT_EQ(
        dump.join(QLatin1Char('\n')),
        QStringLiteral("KeyValue style=balanced bold=false \"VAT Breakdown\" \"\"\n"
                       "Table header=[(\"Tax Rate\" flex=1 left), (\"Taxable Amount\" flex=1 center), "
                       "(\"Tax Amount\" flex=1 right)] rows=[{cells=[(\" B ( 16 %)\" flex=1 left), "
                       "(\"KSh1,234.50\" flex=1 center), (\"KSh197.52\" flex=1 right)] specification=none "
                       "serials=[] subRows=[]}]"));

    // B was the last complete band. With no row left the heading goes too, so the result is empty
    // and not a title over nothing.
    info.taxSummary->taxAmountB = "abc";
    EXPECT_TRUE(buildOfficialTaxBandSection(totals, info).empty());
    info.taxSummary.reset();
    EXPECT_TRUE(buildOfficialTaxBandSection(totals, info).empty());
    EXPECT_TRUE(buildOfficialTaxBandSection(totals, std::nullopt).empty());
}

// Puts one node on each line, so a single comparison covers the nodes' order and number as well as
// their texts.
QString dumpOf(const std::vector<ReceiptRenderNode>& nodes) {
    QStringList lines;
    for (const auto& n : nodes) lines << dumpReceiptNode(n);
    return lines.join(QLatin1Char('\n'));
}

TEST_F(OfficialReceiptPolicyTest, ScuLinesComeOutWordForWord) {
    // The invoice line joins the trimmed serial number and the invoice number with a slash, and
    // the QR code comes last with the verification URL, although an offline URL is present.
    EXPECT_EQ(dumpOf(buildOfficialScuSection(confirmed(), false)),
              QStringLiteral("Text role=etims bold=true \"SCU Information\"\n"
                             "Text role=etims bold=false \"Date:05/03/2024 14:07:09\"\n"
                             "Text role=etims bold=false \"SCU ID:KRACU0100000001\"\n"
                             "Text role=etims bold=false \"SCU Invoice No:KRACU0100000001/207\"\n"
                             "Text role=etims bold=false \"Internal Data:ABCD-EFGH\"\n"
                             "Text role=etims bold=false \"Receipt Signature:SIG123\"\n"
                             "QrCode data=\"https://etims.example/verify?id=207\""));
}

TEST_F(OfficialReceiptPolicyTest, ScuDateLine) {
    auto monthNames = testing::kenyanShillings();
    // Names of the day and month make the language visible, which a purely numeric pattern would
    // not. The pattern has no time, so the "14:07:09" in the expected line is added by the
    // section.
    monthNames.dateTimeFormat = QStringLiteral("EEE, MMM d yyyy");
    struct Case {
        const char* name;
        std::optional<std::string> saleDate;
        std::optional<std::string> creditNoteDate;
        bool returnReceipt;
        const char* line;
    };
    // The kind of receipt picks the date and there is no falling back to the other: a return
    // without a credit-note date prints "--" although a sale date is there, and a sale ignores the
    // credit-note date in the same way.
    const Case kCases[] = {
        {"a sale shows the sale date", "2024-03-05 14:07:09", "2024-04-01 08:30:00", false,
         "Date:Tue, Mar 5 2024 14:07:09"},
        {"a return shows the credit-note date", "2024-03-05 14:07:09", "2024-04-01 08:30:00", true,
         "Date:Mon, Apr 1 2024 08:30:00"},
        {"a return without a credit-note date", "2024-03-05 14:07:09", std::nullopt, true, "Date:--"},
        {"an unreadable sale date", "05/03/2024", std::nullopt, false, "Date:--"},
        {"no sale date", std::nullopt, "2024-04-01 08:30:00", false, "Date:--"},
    };
    testing::ScopedSymbol symbol(monthNames);
    // A default-constructed QLocale copies the current default, which has to be taken before the
    // next line replaces it for the whole process.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::French));  // English names whatever the application's language
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EtimsInfoEntity info = confirmed();
        info.saleDate = c.saleDate;
        info.creditNoteDate = c.creditNoteDate;
        const auto nodes = buildOfficialScuSection(info, c.returnReceipt);
        // Node 0 is the heading and node 1 the date line. The assertion stops the test before the
        // index could run past the end.
        ASSERT_GE(nodes.size(), 2u);
        EXPECT_EQ(std::get<ReceiptTextNode>(nodes[1]).text, QString::fromLatin1(c.line));
    }
    QLocale::setDefault(previous);
}

TEST_F(OfficialReceiptPolicyTest, ScuDateOfAPatternThatCarriesTheTimeShowsItOnce) {
    auto withTime = testing::kenyanShillings();
    // This pattern already prints the time, so adding it again would give "05/03/2024 14:07:09
    // 14:07:09".
    withTime.dateTimeFormat = QStringLiteral("dd/MM/yyyy HH:mm:ss");
    testing::ScopedSymbol symbol(withTime);
    const auto nodes = buildOfficialScuSection(confirmed(), false);
    ASSERT_GE(nodes.size(), 2u);
    EXPECT_EQ(std::get<ReceiptTextNode>(nodes[1]).text, QStringLiteral("Date:05/03/2024 14:07:09"));
}

TEST_F(OfficialReceiptPolicyTest, QrCodeOnlyWithData) {
    EtimsInfoEntity offline = confirmed();
    offline.status = 4;
    offline.etimsUrl.reset();
    // The leading blank and the trailing tab must not reach the QR code, since they would become
    // part of the scanned address.
    offline.offlineUrl = " https://etims.example/offline/207\t";
    EXPECT_EQ(officialQrData(offline), "https://etims.example/offline/207");
    EXPECT_EQ(std::get<ReceiptQrCodeNode>(buildOfficialScuSection(offline, false).back()).data,
              QStringLiteral("https://etims.example/offline/207"));

    EtimsInfoEntity pending = confirmed();
    // Both URLs are still filled here; the pending status alone withholds the code and the
    // section.
    pending.status = 1;
    EXPECT_EQ(officialQrData(pending), std::nullopt);
    EXPECT_TRUE(buildOfficialScuSection(pending, false).empty());

    // the absent fields of a shown block print empty, never "null"
    EtimsInfoEntity bare = confirmed();
    // The serial number stays, so the record is still identified and the block is shown. Each
    // emptied field keeps its line, which is why the indexes 3 to 5 below still hold, and the
    // invoice line keeps its slash.
    bare.invoiceNumber.reset();
    bare.internalData.reset();
    bare.receiptSignature.reset();
    const auto nodes = buildOfficialScuSection(bare, false);
    EXPECT_EQ(std::get<ReceiptTextNode>(nodes[3]).text, QStringLiteral("SCU Invoice No:KRACU0100000001/"));
    EXPECT_EQ(std::get<ReceiptTextNode>(nodes[4]).text, QStringLiteral("Internal Data:"));
    EXPECT_EQ(std::get<ReceiptTextNode>(nodes[5]).text, QStringLiteral("Receipt Signature:"));
}

}  // namespace
}  // namespace pos_module
