/*
 * Renders whole documents with PrintPdfGen from JSON fixtures and templates, then reads the result
 * back with command line PDF tools. A test passes a document and a template to generate, saves the
 * bytes with written and hands the path to textOf, pagesOf, imagesOf or runPdfTool. Text is
 * compared through pdfComparable on both sides, so spacing and certain marks do not count. The
 * output folder is shared by the tests, and the dev server runs only where a logo has to be
 * fetched.
 */
#include "erp_json_support.h"
#include "print_pdf_fixture.h"

#include "config_module/src/config.h"
#include "core_base/generated/l10n/l10n.h"
#include "erp_module/src/entity/customer_entity.h"
#include "erp_module/src/entity/print_template_entity.h"
#include "erp_module/src/entity/supplier_record_entity.h"
#include "erp_module/src/pdf/print_pdf_document.h"
#include "erp_module/src/pdf/print_pdf_gen.h"
#include "erp_module/src/pdf/print_pdf_helper.h"
#include "tests/support/await_task.h"
#include "tests/support/test_paths.h"
#include "tools/devserver/dev_server.h"

#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

// Has to stand before the ZXing header, which takes the return type of text() from it; the QR
// check compares that text with a narrow string.
#define ZX_USE_UTF8 1  // text() as UTF-8
#include <ZXing/ReadBarcode.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <sstream>

namespace erp_module::test {
namespace {

using Result = core_module::Either<QString, QByteArray>;

// Parsed from the file on each call, so a test can change its template without affecting the next
// caller.
PrintTemplateEntity fullTemplate() {
    return PrintTemplateEntity::fromJson(printFixture("full_template.json"));
}

// Returns standard output alone. A program that does not start or runs past 60 seconds is not
// reported here: the caller gets what was read so far, and its own expectations have to notice.
QString runPdfTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Inter draws ":", "-", "+", "=" and brackets between capitals and digits with contextual
// alternates that have no character of their own, so text extraction leaves them out; they are on
// the page (PNG).
QString pdfComparable(QString text) {
    // White space goes too, so "Total Amount(USD):" compares as "TotalAmountUSD" however the
    // columns were spaced. It also means that "-5.00" compares as "5.00": the sign is not part of
    // what these comparisons show.
    static const QRegularExpression dropped(QStringLiteral("[:\\-\\s()=+]"));
    return text.remove(dropped);
}

class PrintPdfDocumentsTest : public ErpJsonTest {
protected:
    // The English texts and the default currency format are set again before each test, which also
    // undoes a symbol changed by an earlier test.
    void SetUp() override {
        ErpJsonTest::SetUp();
        usePrintPdfTexts();
        QDir().mkpath(outputDir());
    }
    void TearDown() override { server.stop(); }

    static QString outputDir() {
        return QString::fromStdString((pavu_test::binaryDir() / "print_pdf_test").string());
    }
    // The font callback returns nothing, so the packaged font is used unless a test replaces it.
    // The short logo timeout keeps the case of a server that never answers to a fraction of a
    // second.
    PrintPdfGenParams params() const {
        return {.logoTimeout = std::chrono::milliseconds(400),
                .fontAssetPath = QString::fromStdString(pavu_test::shippedFont().string()),
                .downloadedFont = [] { return std::optional<QByteArray>(); }};
    }
    Result generate(const Json& document, const PrintTemplateEntity& t,
                    std::optional<PrintPdfGenParams> p = {}) {
        // The generator is a temporary that lives to the end of this full expression, so it
        // outlasts the task awaited inside it.
        return pavu_test::await(PrintPdfGen(p.value_or(params())).generate(document, t));
    }
    // Writes the PDF as <name>.pdf and its pages as <name>-<n>.png beside it.
    QString written(const QByteArray& pdf, const QString& name) {
        const QString path = QDir(outputDir()).filePath(name + QStringLiteral(".pdf"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(pdf);
        // Closed before the tool starts, so that the buffered bytes are in the file it opens.
        file.close();
        // The last argument is only a prefix: pdftoppm adds the page number and the extension,
        // which gives "invoice-1.png" for a one-page invoice.
        runPdfTool("pdftoppm", {"-r", "150", "-png", path, QDir(outputDir()).filePath(name)});
        return path;
    }
    static QString textOf(const QString& pdf, std::optional<int> page = std::nullopt) {
        QStringList arguments{"-layout"};
        // The same number as first and last page limits the extraction to that page; pages count
        // from 1.
        if (page) arguments << "-f" << QString::number(*page) << "-l" << QString::number(*page);
        // The "-" sends the text to standard output, where runPdfTool reads it. With -layout,
        // cells that stand side by side come out on one line from left to right, which the order
        // checks depend on.
        return runPdfTool("pdftotext", arguments << pdf << "-");
    }
    static int pagesOf(const QString& pdf) {
        static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
        // Without a match the captured text is empty and the result is 0, so a PDF that pdfinfo
        // cannot read fails the page checks.
        return pages.match(runPdfTool("pdfinfo", {pdf})).captured(1).toInt();
    }
    static int imagesOf(const QString& pdf) {
        // The list starts with two heading lines, hence the subtraction: three lines mean one
        // image, two mean none. With no output at all the result is -2, which no expected count
        // equals.
        return int(runPdfTool("pdfimages", {"-list", pdf}).split('\n', Qt::SkipEmptyParts).size()) - 2;
    }
    // Each text appears after the one before it.
    static void expectInOrder(const QString& text, const QStringList& lines) {
        const QString comparable = pdfComparable(text);
        qsizetype at = 0;
        QStringList missing;
        for (const auto& line : lines) {
            // A missing text leaves the position where it was, so the texts after it are still
            // looked for and the report names just the ones not found. After a match the search
            // goes on one character past its start: "1,500.00" listed twice needs two occurrences.
            const auto found = comparable.indexOf(pdfComparable(line), at);
            if (found < 0)
                missing.push_back(line);
            else
                at = found + 1;
        }
        EXPECT_TRUE(missing.isEmpty()) << "not in order: " << missing.join(" | ").toStdString() << "\n"
                                       << text.toStdString();
    }
    static bool contains(const QString& text, const QString& line) {
        // This is a substring test, so a short text such as "Total" is also found inside "Sub
        // Total:".
        return pdfComparable(text).contains(pdfComparable(line));
    }
    // Pixels of the stamp's green on the first rendered page of <name>.
    static int stampPixels(const QString& name) {
        // Reads the image that written left beside the PDF, so written has to run first under the
        // same name. The "-1" suffix fits documents of fewer than ten pages, since pdftoppm pads
        // the number for longer ones.
        const QImage page(QDir(outputDir()).filePath(name + QStringLiteral("-1.png")));
        int count = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QColor c = page.pixelColor(x, y);
                // The condition adds 1 or 0. A pixel of (20, 150, 60) counts: 20 < 60, 150 > 110,
                // 60 < 90 and 150 - 20 = 130 > 60. White fails on red, and edge pixels blended far
                // towards white drop out for the same reason.
                count += c.red() < 60 && c.green() > 110 && c.blue() < 90 && c.green() - c.red() > 60;
            }
        return count;
    }
    std::string logoUrl(const std::string& name) const { return server.origin() + "/files/" + name; }
    // A plain blue picture built in memory. Its green of 90 is below the limit in stampPixels, so
    // it could not be mistaken for the stamp.
    static QByteArray pngLogo() {
        QImage image(120, 60, QImage::Format_RGB32);
        image.fill(QColor(0, 90, 200));
        QByteArray png;
        QBuffer buffer(&png);
        // The encoder writes through the buffer into png, which requires the buffer to be open for
        // writing.
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return png;
    }
    // Needs a template that has a company with a logo entry, as the full fixture does; only the
    // address is replaced.
    static PrintTemplateEntity withLogo(PrintTemplateEntity t, const std::string& url) {
        t.company->companyLogo->value = url;
        return t;
    }

    // Idle until a test calls start; logoUrl is useful only after that.
    devserver::DevServer server;
};

TEST_F(PrintPdfDocumentsTest, AForeignCurrencyInvoiceWithEtimsQrAndThePaidStamp) {
    const auto pdf = generate(printFixture("invoice.json"), fullTemplate());
    ASSERT_TRUE(pdf.isRight()) << pdf.left().toStdString();
    const QString path = written(pdf.right(), "invoice");
    const QString text = textOf(path);

    // Each group is checked from the top of the text again, because blocks printed side by side
    // are interleaved line by line in the extraction and have no single order among them.
    expectInOrder(text, {"Pavu Mart Ltd", "+254 700 000 111", "hello@pavumart.example",
                         "Kimathi Street 4, Nairobi", "KRA PIN: P051234567Q"});
    expectInOrder(text, {"Customer", "Mama Njeri Shop", "Phone: 0722 000 999", "Email: njeri@shop.example",
                         "Address: Moi Avenue 12, Nairobi, Nairobi County"});
    expectInOrder(
        text, {"Invoice No:", "INV-2026-0042", "Invoice Date:", "2026-03-05", "Due Date:", "2026-04-04",
               "Terms:", "Net 30", "Prepared by:", "Achieng", "Salesperson:", "Otieno Kamau", "0711 222 333",
               "otieno@pavumart.example", "Copies:", "3"});
    for (const char* header : {"No.", "SKU No.", "Product Name", "UOM", "Unit Price", "Discount", "Total"})
        EXPECT_TRUE(contains(text, header)) << header;
    // The amounts fit together: 2 at 100.00 less 12.5% gives 175.00, and 0.5 at 250.00 gives
    // 125.00. The description "2kg bag" is expected after the figures of its row because it stands
    // on a line below them.
    expectInOrder(text, {"Sales Invoice",
                         "Delivery Method:",
                         "Product Name",
                         "1",
                         "SKU-001",
                         "Maize Flour",
                         "Bag",
                         "2",
                         "100.00",
                         "16%",
                         "12.5%",
                         "175.00",
                         "2kg bag",
                         "2",
                         "SKU-002",
                         "Cooking Oil",
                         "0.5",
                         "250.00",
                         "0.00",
                         "125.00",
                         "Sugar",
                         "0%",
                         "7.00",
                         "43.00",
                         "Total Quantity: 3.5"});
    // The notes stand beside the totals, so their text is expected between the sub total and the
    // tax amount.
    expectInOrder(text, {"Notes", "Sub Total:", "300.00", "Deliver before noon", "Tax Amount:", "41.38",
                         "Adjustment:", "-5.00", "Total Amount(USD):", "343.00", "Payment Amount:", "343.00",
                         "Balance Due(USD):", "0.00"});
    // the rate of one dollar, though the document keeps the rate of 100 ("magnifyNum")
    expectInOrder(text, {"Tax Summary(1 USD = 130.5 KES)",
                         "Tax Rate",
                         "Taxable Amount(KES)",
                         "Tax(KES)",
                         "A-Exempt",
                         "50.00",
                         "0.00",
                         "B(16%)",
                         "250.00",
                         "40.00",
                         "Total",
                         "300.00",
                         "40.00",
                         "Terms and Conditions",
                         "Goods once sold are not returnable.",
                         "SCU Information",
                         "Date & Time: 2026-03-05 10:11:12",
                         "SCU ID: KRACU0100000042",
                         "SCU Invoice No: KRACU0100000042/77",
                         "Internal Data: INTDATA42",
                         "Receipt Signature: SIG42",
                         "Thank you for your business"});
    EXPECT_TRUE(contains(text, "Scan to verify on KRA"));
    EXPECT_GT(stampPixels("invoice"), 200);  // the tilted PAID stamp (pdftotext reads it in pieces)
    // The same invoice with another state must lose the stamp. A count of exactly 0 also shows
    // that nothing else on the page falls into the green range, so the count above belongs to the
    // stamp.
    Json unpaid = printFixture("invoice.json");
    unpaid["form"]["nucleus"] = "1";
    const auto unpaidPdf = generate(unpaid, fullTemplate());
    ASSERT_TRUE(unpaidPdf.isRight());
    written(unpaidPdf.right(), "invoice_unpaid");
    EXPECT_EQ(stampPixels("invoice_unpaid"), 0);
    // 13050 is the rate for 100 dollars; divided by 100 it gives the 130.5 expected in the
    // heading, and the undivided number must not appear.
    EXPECT_FALSE(contains(text, "13050"));

    const QString info = runPdfTool("pdfinfo", {path});
    EXPECT_TRUE(info.contains("(A4)")) << info.toStdString();
    EXPECT_EQ(pagesOf(path), 1);
    const QString fonts = runPdfTool("pdffonts", {path});
    bool embedded = false;
    // pdffonts prints one row for each font, with its type and yes or no columns. Without a row
    // for Inter the flag stays false.
    for (const auto& row : fonts.split('\n'))
        if (row.contains("Inter")) embedded = row.contains("TrueType") && row.contains(" yes ");
    EXPECT_TRUE(embedded) << fonts.toStdString();

    // the QR code on the rendered page holds the offline address: the online one is only blanks
    runPdfTool("pdftoppm",
               {"-r", "300", "-png", "-singlefile", path, QDir(outputDir()).filePath("invoice_qr")});
    // With -singlefile the image name has no page number. Grayscale8 stores one byte per pixel,
    // which is the layout ImageFormat::Lum describes to the reader.
    const QImage page =
        QImage(QDir(outputDir()).filePath("invoice_qr.png")).convertToFormat(QImage::Format_Grayscale8);
    ASSERT_FALSE(page.isNull());
    // The view only points into the image, so page has to stay alive until the code is read. The
    // row length is passed because QImage pads rows to a multiple of four bytes: 2481 pixels take
    // 2484 bytes.
    const ZXing::ImageView view(page.constBits(), page.width(), page.height(), ZXing::ImageFormat::Lum,
                                int(page.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    const auto code = ZXing::ReadBarcode(view, hints);
    ASSERT_TRUE(code.isValid());
    EXPECT_EQ(code.text(), "https://etims.example/verify?inv=INV-2026-0042");
}

TEST_F(PrintPdfDocumentsTest, APaymentReceiptPaidByAStoreWithFundAccountAndReferenceColumns) {
    auto t = fullTemplate();
    t.document->documentTitle->value = "Payment Receipt";
    // Replaces the whole table section, so the columns of the full template are gone and just
    // these four remain. The printed order is not the order of the keys: the reference column is
    // expected last although its key comes before the fund account.
    t.table = PrintTemplateTable::fromJson(parseJson(R"({"lineNumber": {"enabled": true},
        "settlementNumber": {"enabled": true, "width": 3}, "fundAccount": {"enabled": true, "width": 3},
        "amount": {"enabled": true, "width": 2}})"));
    // Both optional arguments are empty, so the name and address printed under "Customer" can only
    // come from the receipt itself.
    const Json document =
        PrintPdfHelper::withPartyData(printFixture("receipt.json"), std::nullopt, std::nullopt);
    const auto pdf = generate(document, t);
    ASSERT_TRUE(pdf.isRight()) << pdf.left().toStdString();
    const QString text = textOf(written(pdf.right(), "receipt"));
    expectInOrder(text, {"Payment Receipt",
                         "Customer",
                         "Westlands Branch",
                         "Address: Ring Road 3, Nairobi, Nairobi County",
                         "No.",
                         "Fund Account",
                         "Total",
                         "Reference No.",
                         "1",
                         "Cash Till",
                         "1,000.00",
                         "INV-2026-0040",
                         "2",
                         "M-Pesa Paybill",
                         "500.00",
                         "INV-2026-0041",
                         "Total Amount:",
                         "1,500.00",
                         "Payment Amount:",
                         "1,500.00"});
    EXPECT_FALSE(contains(text, "Not the payer"));
    // The parentheses are dropped on both sides, so this looks for "TotalAmountKES", which the
    // plain "Total Amount:" does not contain.
    EXPECT_FALSE(contains(text, "Total Amount(KES)"));  // one currency: no suffix
    EXPECT_FALSE(contains(text, "SCU Information"));
}

TEST_F(PrintPdfDocumentsTest, ADeliveryWithShippingAndDeliveryRows) {
    auto t = fullTemplate();
    t.document->documentTitle->value = "Delivery Note";
    // Switched on for this test, since the "From:" line checked below depends on it.
    t.document->sourceWarehouse->enabled = true;
    const auto pdf = generate(printFixture("delivery.json"), t);
    ASSERT_TRUE(pdf.isRight()) << pdf.left().toStdString();
    const QString text = textOf(written(pdf.right(), "delivery"));
    expectInOrder(text, {"From:Main Store", "Customer", "Kiosk Baraka", "Shipping Address", "Baraka Mwangi",
                         "0733 444 555", "Plot 9, Kiambu, Kenya", "Rice"});
    expectInOrder(text, {"Delivery Method:", "Own fleet", "Driver Name:", "Juma",
                         "Driver Phone:", "0744 111 000", "License Plate:", "KDA 123X", "Product Name"});
    EXPECT_FALSE(contains(text, "Carrier"));  // an empty carrier name draws no row
    // the tax summary of lines without tax types: their rate groups
    expectInOrder(text, {"Tax Summary", "16.00%", "172.41", "27.59", "Total", "172.41", "27.59"});
}

TEST_F(PrintPdfDocumentsTest, ATemplateWithEverythingOffPrintsOnlyWhatNoSwitchGoverns) {
    // A default-constructed template has no section switched on, so what still appears is printed
    // regardless of the template.
    const auto pdf = generate(printFixture("delivery.json"), PrintTemplateEntity{});
    ASSERT_TRUE(pdf.isRight()) << pdf.left().toStdString();
    const QString text = textOf(written(pdf.right(), "everything_off"));
    expectInOrder(text, {"Shipping Address", "Baraka Mwangi", "0733 444 555", "Plot 9, Kiambu, Kenya"});
    // These texts belong to parts that the delivery test finds with the full template, or to the
    // document number; the same fixture is used, so the data is there and only the switches
    // differ.
    for (const char* absent :
         {"Customer", "Kiosk Baraka", "Delivery Method", "Rice", "Total", "Tax Summary", "DO-2026"}) {
        SCOPED_TRACE(absent);
        EXPECT_FALSE(contains(text, absent));
    }
}

TEST_F(PrintPdfDocumentsTest, HeaderAndEtimsEdgeCases) {
    struct Case {
        const char* name;
        // Receives a fresh document and template to alter before generation; inOrder and absent
        // then describe the page that results.
        std::function<void(Json&, PrintTemplateEntity&)> change;
        QStringList inOrder;
        QStringList absent;
    };
    const std::vector<Case> cases = {
        {"an eTIMS status held as text draws only the heading",
         [](Json& d, PrintTemplateEntity&) { d["form"]["etimsInfo"]["status"] = "2"; },
         {"SCU Information", "Thank you for your business"},
         {"SCU ID", "Pending Verification", "Scan to verify"}},
        {"status 1 is pending",
         [](Json& d, PrintTemplateEntity&) { d["form"]["etimsInfo"]["status"] = 1; },
         {"SCU Information", "Pending Verification"},
         {"SCU ID"}},
        {"a warehouse line without customer data keeps the heading alone",
         [](Json& d, PrintTemplateEntity& t) {
             // Without customer data there is no name to print, and the warehouse line takes its
             // text from the form.
             d["form"].erase("customerData");
             d["form"]["inWarehouseName"] = "Depot 2";
             t.document->destinationWarehouse->enabled = true;
         },
         {"To:Depot 2", "Customer", "Product Name"},
         {"Mama Njeri"}},
        {"a title without value prints --, the print time its pattern",
         [](Json&, PrintTemplateEntity& t) {
             // Removes the value but leaves the title entry in place, which is what leads to the
             // "--".
             t.document->documentTitle->value.reset();
             t.document->printTime->enabled = true;
         },
         {"Pavu Mart Ltd", "Printed:", QDate::currentDate().toString("yyyy")},
         {"Sales Invoice"}},
    };
    // Changes the symbol for the whole process, starting from a copy so that its other settings
    // stay. With "yyyy" the print time is only the year, so the expected text does not depend on
    // the minute of the run.
    auto symbol = config_module::Config::symbol();
    symbol.dateTimeFormat = QStringLiteral("yyyy");
    config_module::Config::setSymbol(symbol);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Loaded again for each case, so that the change of one does not carry over into the next.
        Json document = printFixture("invoice.json");
        auto t = fullTemplate();
        c.change(document, t);
        const auto pdf = generate(document, t);
        ASSERT_TRUE(pdf.isRight());
        const QString text = textOf(written(pdf.right(), "edge"));
        expectInOrder(text, c.inOrder);
        for (const auto& absent : c.absent) EXPECT_FALSE(contains(text, absent)) << absent.toStdString();
        // "--" is all dashes, which the comparison drops: read it as extracted
        EXPECT_EQ(text.contains(QRegularExpression(QStringLiteral("P051234567Q\\s+--\\n"))),
                  !t.document->documentTitle->value.has_value());
    }
}

Json longInvoice(int lines) {
    Json document = printFixture("invoice.json");
    document["form"].erase("etimsInfo");
    Json info = Json::array();
    for (int i = 1; i <= lines; ++i) {
        // Three digits with leading zeros keep one name from being part of another: "Item 001" is
        // not found in "Item 010", while "Item 1" would be found in "Item 10".
        const QString n = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
        Json line = Json::object();
        line["specData"]["skuCode"] = ("SKU-" + n).toStdString();
        line["goodsData"]["name"] = ("Item " + n).toStdString();
        line["nums"] = 1;
        line["priceIncludingTax"] = std::to_string(i);
        // Totals run from 101 and local totals from 501, so with 90 lines the two ranges do not
        // meet and an amount identifies both its line and its table.
        line["priceTaxIncluded"] = std::to_string(100 + i);
        // A different rate on each line gives each its own row in the tax summary, which makes the
        // summary long enough to cross a page as well.
        line["goodTaxRate"] = std::to_string(i);
        line["localTotal"] = std::to_string(500 + i);
        line["localGoodTaxAmount"] = "1";
        info.push_back(line);
    }
    document["info"] = info;
    return document;
}

TEST_F(PrintPdfDocumentsTest, ALongDocumentFlowsOverPagesWithoutLosingOrSplittingARow) {
    constexpr int kLines = 90;
    const auto pdf = generate(longInvoice(kLines), fullTemplate());
    ASSERT_TRUE(pdf.isRight()) << pdf.left().toStdString();
    const QString path = written(pdf.right(), "long_invoice");
    const int pages = pagesOf(path);
    ASSERT_GE(pages, 3);
    EXPECT_TRUE(runPdfTool("pdfinfo", {path}).contains("(A4)"));

    std::vector<QString> pageTexts;
    // The tool counts pages from 1 and the vector from 0, so page p of the PDF is pageTexts[p -
    // 1]. The loops below use the index from 0.
    for (int p = 1; p <= pages; ++p) pageTexts.push_back(textOf(path, p));
    int itemHeaders = 0;
    int firstSummaryPage = -1;
    for (int p = 0; p < pages; ++p) {
        SCOPED_TRACE(p + 1);
        EXPECT_TRUE(contains(pageTexts[p], "Thank you for your business"));  // the footer on every page
        EXPECT_EQ(contains(pageTexts[p], "Pavu Mart Ltd"), p == 0);          // the header only once
        // Summed over the pages and expected to be 1: the item table does not repeat its header,
        // while the tax summary does.
        itemHeaders += pageTexts[p].count("Product Name");
        if (firstSummaryPage < 0 && contains(pageTexts[p], "Tax Summary")) firstSummaryPage = p;
    }
    EXPECT_EQ(itemHeaders, 1);
    ASSERT_GE(firstSummaryPage, 0);
    // Guards the loop below, which would show nothing about a repeated header if the summary ended
    // on the page where it began.
    ASSERT_LT(firstSummaryPage, pages - 1);  // the summary reaches a second page
    for (int p = firstSummaryPage; p < pages; ++p) {
        SCOPED_TRACE(p + 1);
        EXPECT_EQ(pageTexts[p].count("Taxable Amount(KES)"), 1);  // its header on every page it reaches
    }

    for (int i = 1; i <= kLines; ++i) {
        const QString n = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
        SCOPED_TRACE(n.toStdString());
        int seen = 0;
        for (int p = 0; p < pages; ++p) {
            const int here = int(pageTexts[p].count("Item " + n));
            seen += here;
            // the whole row on the page of its name: its code and its amount beside it
            if (here) {
                EXPECT_TRUE(contains(pageTexts[p], "SKU-" + n));
                EXPECT_TRUE(contains(pageTexts[p], QStringLiteral("%1.00").arg(100 + i)));
            }
            // a summary row with its label and both amounts on one page
            if (p >= firstSummaryPage && pageTexts[p].contains(QStringLiteral(" %1.00%").arg(i))) {
                // The space before the rate in the condition keeps "1.00%" from matching inside
                // "11.00%". The rate 7.00% has to share its page with 507.00.
                EXPECT_TRUE(contains(pageTexts[p], QStringLiteral("%1.00").arg(500 + i)));
            }
        }
        // Zero would mean a row lost at a page break, two a row printed on both sides of it.
        EXPECT_EQ(seen, 1);
    }
}

TEST_F(PrintPdfDocumentsTest, GenerationFailuresEndWithAnErrorAndNoBytes) {
    // The three documents differ in how the form is unusable: the key is absent, it holds an
    // array, or the document is empty. Each has to come back as Left, without an exception
    // reaching the test.
    const auto noForm = generate(parseJson(R"({"info": []})"), fullTemplate());
    ASSERT_TRUE(noForm.isLeft());
    EXPECT_EQ(noForm.left(), kPrintPdfNoFormError);
    EXPECT_TRUE(generate(parseJson(R"({"form": [1]})"), fullTemplate()).isLeft());
    EXPECT_TRUE(generate(Json::object(), fullTemplate()).isLeft());

    // An address that cannot be used ends the generation with an error, unlike a valid address
    // whose picture fails to load, which only leaves the logo out.
    const auto badLogo = generate(printFixture("invoice.json"), withLogo(fullTemplate(), "::no address"));
    ASSERT_TRUE(badLogo.isLeft());
    EXPECT_TRUE(badLogo.left().startsWith("Failed to convert image to Uint8List: "))
        << badLogo.left().toStdString();

    Json tooLong = printFixture("invoice.json");
    // A QR code holds at most 2953 bytes, so an address of more than 8000 characters cannot be
    // encoded at any size.
    tooLong["form"]["etimsInfo"]["etimsUrl"] = "https://etims.example/" + std::string(8000, 'x');
    const auto qr = generate(tooLong, fullTemplate());
    ASSERT_TRUE(qr.isLeft());
    EXPECT_TRUE(qr.left().startsWith("The QR code cannot be rendered: ")) << qr.left().toStdString();
}

TEST_F(PrintPdfDocumentsTest, ALogoThatFailsOrNeverAnswersLeavesADocumentWithoutLogo) {
    ASSERT_GT(server.start(), 0);
    // The template holds the address without an ending, such as ".../files/logo", while the files
    // are served with "_800x800.jpg" added, because that is the name requested for a logo.
    server.setFile("logo_800x800.jpg", {.content = pngLogo().toStdString()});
    server.setFile("text_800x800.jpg", {.content = "this is no picture"});
    server.setFile("held_800x800.jpg", {.content = pngLogo().toStdString()});
    server.addFault({.path = "/files/missing_800x800.jpg", .status = 404});
    // The request is accepted but not answered, so only the 400 ms logo timeout from params can
    // end the wait.
    server.addFault({.path = "/files/held_800x800.jpg", .hold = true});
    const Json document = printFixture("delivery.json");
    struct Case {
        const char* name;
        int images;
    };
    // The first case shows that a logo does arrive with this setup; without it, the zeros of the
    // others could have any cause.
    for (const Case c : {Case{"logo", 1}, Case{"missing", 0}, Case{"text", 0}, Case{"held", 0}}) {
        SCOPED_TRACE(c.name);
        const auto pdf = generate(document, withLogo(fullTemplate(), logoUrl(c.name)));
        ASSERT_TRUE(pdf.isRight()) << pdf.left().toStdString();
        EXPECT_EQ(imagesOf(written(pdf.right(), QStringLiteral("logo_%1").arg(c.name))), c.images);
        EXPECT_TRUE(contains(textOf(QDir(outputDir()).filePath(QStringLiteral("logo_%1.pdf").arg(c.name))),
                             "Pavu Mart Ltd"));
    }
    // The request of the last case is still held by the server and is let go before TearDown stops
    // it.
    server.releaseHeld();
}

TEST_F(PrintPdfDocumentsTest, ADamagedDownloadedFontFallsBackToThePackagedOne) {
    auto damaged = params();
    // The callback does deliver bytes here, so the fallback has to come from their being unusable
    // as a font and not from a missing download.
    damaged.downloadedFont = [] { return std::optional<QByteArray>("not a font at all"); };
    const auto fallback = generate(printFixture("delivery.json"), fullTemplate(), damaged);
    ASSERT_TRUE(fallback.isRight());
    EXPECT_TRUE(runPdfTool("pdffonts", {written(fallback.right(), "font_damaged")}).contains("Inter"));

    // A real font with a name other than Inter, so that the font list tells which of the two was
    // used. The test needs it installed at this path and stops here otherwise.
    QFile dejavu("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    ASSERT_TRUE(dejavu.open(QIODevice::ReadOnly));
    auto downloaded = params();
    // The bytes are read once when the lambda is created and kept in it, so the callback does not
    // depend on the open file.
    downloaded.downloadedFont = [bytes = dejavu.readAll()] { return std::optional<QByteArray>(bytes); };
    const auto good = generate(printFixture("delivery.json"), fullTemplate(), downloaded);
    ASSERT_TRUE(good.isRight());
    const QString fonts = runPdfTool("pdffonts", {written(good.right(), "font_downloaded")});
    EXPECT_TRUE(fonts.contains("DejaVu")) << fonts.toStdString();
    EXPECT_FALSE(fonts.contains("Inter")) << fonts.toStdString();
}

}  // namespace
}  // namespace erp_module::test
