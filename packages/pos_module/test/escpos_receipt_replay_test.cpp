/*
 * Renders receipt documents to ESC/POS bytes, feeds the bytes to a simulated printer and checks
 * the printout it gives back. The documents come from JSON fixtures, sometimes edited first, or
 * are written out by hand. Replay tests call renderNow, pass the bytes through replayEscPos and
 * then share expectSoundPrintout for the layout rules before they look at their own texts and
 * pictures. The EscPosBuildTest cases take the longer way through buildReceiptEscPos, which awaits
 * a logo from a local server and logs a failed load to a recording sink.
 */
#include "pos_module/src/receipt/escpos/pos_receipt_esc_pos_document_renderer.h"

#include "core_base/src/di/di.h"
#include "pos_module/src/receipt/escpos/escpos_text_encoding.h"
#include "pos_module/src/receipt/escpos/escpos_text_layout.h"
#include "pos_module/test/escpos_test_printer.h"
#include "pos_module/test/pos_test_support.h"
#include "pos_module/test/receipt_fixture_support.h"
#include "tests/support/await_task.h"
#include "tools/devserver/dev_server.h"
#include "zq_logger_kit/src/app_logger.h"
#include "zq_logger_kit/src/recording_logger.h"

#include <QBuffer>
#include <QPainter>

#include <algorithm>

#include <gtest/gtest.h>

namespace pos_module {
namespace {

using testing::EscPosPrintout;

// Encodes the image in memory. The buffer writes through a pointer to bytes, so bytes is declared
// first and outlives it.
QByteArray replayPng(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A logo wider than half an 80 mm line: a dark bar with light lettering over a white ground.
QByteArray replayLogo() {
    QImage logo(320, 120, QImage::Format_ARGB32);
    logo.fill(Qt::white);
    QPainter painter(&logo);
    painter.fillRect(QRect(10, 10, 300, 100), Qt::black);
    painter.setPen(Qt::white);
    QFont font;
    font.setPixelSize(60);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(logo.rect(), Qt::AlignCenter, QStringLiteral("PAVU"));
    // The painter has to let go of the image before it is encoded, so that all drawing is finished
    // and nothing still paints on it.
    painter.end();
    return replayPng(logo);
}

// A failed build is recorded as a test failure and an empty document is returned, so the caller
// goes on without reading the missing right side.
ReceiptRenderDocument replayDocument(const testing::ReceiptFixture& f) {
    auto built = ReceiptRenderDocumentBuilder::build(f.order, f.printData, f.receiptTemplate, f.store);
    EXPECT_TRUE(built.isRight());
    return built.isRight() ? built.right() : ReceiptRenderDocument{};
}

// Counts the nodes whose variant currently holds a T. Expected numbers of dividers, logos and QR
// codes are taken from the document this way, so a changed fixture does not need new constants in
// the shared checks.
template <class T>
int replayCount(const ReceiptRenderDocument& document) {
    return int(std::count_if(document.nodes.begin(), document.nodes.end(),
                             [](const ReceiptRenderNode& n) { return std::holds_alternative<T>(n); }));
}

// Joins the printed lines with line breaks, so a search finds a phrase only if it stands on one
// line. Text that was wrapped in the middle of the phrase does not match.
QString replayAllText(const EscPosPrintout& printout) {
    QStringList lines;
    for (const auto& line : printout.lines()) lines << line.text;
    return lines.join(QLatin1Char('\n'));
}

// Saves the printout as a PNG under the binary directory, for looking at by eye; no check here
// reads it back. Each caller passes a different name, and the loops put the paper width into it,
// so one test's picture does not replace another's.
void writeReplayPicture(const EscPosPrintout& printout, const QString& name) {
    const auto dir = pavu_test::binaryDir() / "escpos_receipts";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(testing::drawEscPosPrintout(printout).save(
        QString::fromStdString((dir / name.toStdString()).string())));
}

// What every printed receipt must keep: only known commands, no line wider than the paper, one
// position command per line, dividers across the print width, QR data as in the document.
void expectSoundPrintout(const EscPosPrintout& printout, const ReceiptRenderDocument& document,
                         const PaperWidth& paper) {
    const auto layout = escPosPaperLayout(paper);
    // A fatal assertion leaves only this helper, not the test that called it. The caller goes on
    // with its own checks even when the replay stopped at an error.
    ASSERT_FALSE(printout.error.has_value()) << printout.error->toStdString();
    EXPECT_TRUE(printout.cut);
    EXPECT_EQ(printout.widthDots, layout.widthDots);
    for (const auto& line : printout.lines()) {
        SCOPED_TRACE(line.text.toStdString());
        EXPECT_LE(line.cells, layout.charsPerLine);
        EXPECT_EQ(line.positionCommands, 1);
    }
    int dividers = 0;
    for (const auto& image : printout.images()) {
        // Raster rows are packed eight dots to a byte, so a picture's width has to be a multiple
        // of 8.
        EXPECT_EQ(image.width % 8, 0);
        // A divider is told from other pictures only by its size: the full print width and 26 dots
        // high. At the middle of the paper it must be black in rows 12 and 13 alone, which leaves
        // 12 white rows above and 12 below. Another picture of exactly this size would be counted
        // as a divider too.
        if (image.width == layout.widthDots && image.height == 26) {
            ++dividers;
            for (int y = 0; y < 26; ++y)
                EXPECT_EQ(image.at(layout.widthDots / 2, y), y == 12 || y == 13) << y;
        }
    }
    EXPECT_EQ(dividers, replayCount<ReceiptDividerNode>(document));
    // The QR contents are compared as whole lists, so a missing code, an extra one or a changed
    // order fails as well as wrong data.
    std::vector<QByteArray> qrData;
    for (const auto& node : document.nodes)
        if (const auto* qr = std::get_if<ReceiptQrCodeNode>(&node)) qrData.push_back(qr->data.toUtf8());
    std::vector<QByteArray> printedQr;
    for (const auto& qr : printout.qrCodes()) {
        printedQr.push_back(qr.data);
        EXPECT_EQ(qr.moduleSize, 4);
    }
    EXPECT_EQ(printedQr, qrData);
}

TEST(EscPosReceiptReplay, ASaleOn80mmWithLogoCjkNamesAndTheOfficialBlock) {
    testing::loadTexts("en");
    // The symbol is held in a named variable so that it lasts until the test ends; a temporary
    // would be destroyed at the end of this statement.
    const testing::ScopedSymbol symbol(testing::kenyanShillings());
    // The lambda returns a string, and gtest's ASSERT macros work only in functions returning
    // void, so a file that can't be opened is reported with EXPECT.
    auto json = testing::ordered_json::parse([] {
        QFile file(QDir(testing::fixtureDir()).filePath("sale_80mm_full.json"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll().toStdString();
    }());
    // The names are changed in the JSON, before readFixture turns it into an order, so they pass
    // through the same parsing as the rest of the fixture.
    json["order"]["posInfoList"][0]["goodsName"] = "玉米粉 Maize Flour 特级 2kg 袋装";
    json["order"]["posInfoList"][2]["goodsName"] = "乌龙茶叶礼盒装五百克";
    json["order"]["form"]["customer"]["name"] = "Amina 张";
    auto document = replayDocument(testing::readFixture(json));
    // the payment groups of a sale paid in stages
    for (const auto& node : replayDocument(testing::loadFixture("credit_in_stages")).nodes)
        if (std::holds_alternative<ReceiptPaymentGroupNode>(node)) document.nodes.push_back(node);
    // The logo bytes are set on the document directly, so this test needs no download.
    document.logo = replayLogo();
    ASSERT_EQ(replayCount<ReceiptQrCodeNode>(document), 1);
    ASSERT_EQ(replayCount<ReceiptPaymentGroupNode>(document), 2);

    const auto printout =
        testing::replayEscPos(PosReceiptEscPosDocumentRenderer::renderNow(document, "80mm"));
    expectSoundPrintout(printout, document, "80mm");
    writeReplayPicture(printout, "sale_80mm.png");

    const QString text = replayAllText(printout);
    EXPECT_TRUE(text.contains(QStringLiteral("玉米粉 Maize"))) << text.toStdString();
    // Only the first five of the name's ten characters are looked for, because the goods column
    // may wrap the rest onto another line.
    EXPECT_TRUE(text.contains(QStringLiteral("乌龙茶叶礼")));
    EXPECT_TRUE(text.contains(QStringLiteral("Amina 张")));
    EXPECT_TRUE(text.contains(QStringLiteral("Payment 2")));
    // two logos in the document, each 288 dots wide (half of 576) and 108 high
    int logos = 0;
    // Anything that is not 26 dots high counts as a logo here. The test therefore also shows that
    // no line of this receipt fell back to a picture, since such a picture would fail the size
    // checks. The logo of 320 by 120 shrinks to 288 wide, and its height follows as 120 * 288 /
    // 320 = 108.
    for (const auto& image : printout.images())
        if (image.height != 26) {
            ++logos;
            EXPECT_EQ(image.width, 288);
            EXPECT_EQ(image.height, 108);
            EXPECT_EQ(image.align, 1);
        }
    EXPECT_EQ(logos, replayCount<ReceiptCompanyLogoNode>(document));
    const auto lines = printout.lines();
    // The title is the first line in double width. Its 13 characters take two cells each, which
    // gives the 26 cells expected below.
    const auto title =
        std::find_if(lines.begin(), lines.end(), [](const auto& l) { return l.style.width == 2; });
    ASSERT_NE(title, lines.end());
    EXPECT_EQ(title->text, "Sales Receipt");
    EXPECT_EQ(title->cells, 26);
}

// The pictures of lines the code pages can't hold: one line of its font high (two for a title), the print
// width wide, with ink.
std::vector<testing::EscPosTestImage> replayLinePictures(const EscPosPrintout& printout) {
    std::vector<testing::EscPosTestImage> pictures;
    for (const auto& image : printout.images()) {
        // Company logos are narrower than the paper and dividers are 26 high, so both are passed
        // over and only pictures of text lines remain.
        if (image.width != printout.widthDots || image.height == 26) continue;
        // font A, font B (supporting lines), a double-size title
        EXPECT_TRUE(image.height == 24 || image.height == 17 || image.height == 48) << image.height;
        // At least one dot must be black; a blank picture of the right size would mean that the
        // text was lost.
        EXPECT_TRUE(std::find(image.black.begin(), image.black.end(), true) != image.black.end());
        pictures.push_back(image);
    }
    return pictures;
}

TEST(EscPosReceiptReplay, AReturnOn58mmWithANameTheCodePagesLack) {
    testing::loadTexts("en");
    const testing::ScopedSymbol symbol(testing::kenyanShillings());
    auto f = testing::loadFixture("refund_status2");
    (*f.order.posInfoList)[0].goodsName = "Tea ☕ شاي special blend";
    const auto document = replayDocument(f);
    const auto bytes = PosReceiptEscPosDocumentRenderer::renderNow(document, "58mm");
    const auto printout = testing::replayEscPos(bytes);
    expectSoundPrintout(printout, document, "58mm");
    writeReplayPicture(printout, "return_58mm.png");
    // A character that could not be encoded would show up as a question mark, and this receipt has
    // none of its own.
    EXPECT_FALSE(replayAllText(printout).contains(QLatin1Char('?'))) << replayAllText(printout).toStdString();

    // the rest of the receipt is what a name of the same cells in GBK gives, line for line; the
    // name's lines are pictures
    auto plain = f;
    (*plain.order.posInfoList)[0].goodsName = "Tea 中 中中中 special blend";
    // The second name puts one 中 in place of each of the four characters outside Latin. The
    // comparison below relies on both names breaking into lines at the same places.
    const auto plainPrintout =
        testing::replayEscPos(PosReceiptEscPosDocumentRenderer::renderNow(replayDocument(plain), "58mm"));
    QStringList expected;
    int nameLines = 0;
    // Lines with 中 match lines that are pictures in the first printout, so they are counted and
    // left out of the text. A wrapped line holding only Latin words of the name stays in the list
    // and must be text in both printouts.
    for (const auto& line : plainPrintout.lines()) {
        if (line.text.contains(QStringLiteral("中")))
            ++nameLines;
        else
            expected << line.text;
    }
    QStringList printed;
    for (const auto& line : printout.lines()) printed << line.text;
    EXPECT_EQ(printed, expected);
    // Without this check, a replacement name that was not printed at all would give no name lines
    // and no pictures, and the next comparison would pass on 0 == 0.
    EXPECT_GE(nameLines, 1);
    EXPECT_EQ(int(replayLinePictures(printout).size()), nameLines);
}

// An Arabic receipt: its Arabic labels and names print as pictures of their lines, on 80 and 58 mm
// alike; Chinese and Latin lines stay text (GBK and Latin-1); nothing prints as "?".
TEST(EscPosReceiptReplay, AnArabicReceiptPrintsItsArabicAsPicturesAndItsChineseAsText) {
    testing::loadTexts("ar");
    const testing::ScopedSymbol symbol(testing::kenyanShillings());
    auto json = testing::ordered_json::parse([] {
        QFile file(QDir(testing::fixtureDir()).filePath("sale_80mm_full.json"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll().toStdString();
    }());
    json["order"]["posInfoList"][0]["goodsName"] = "أرز بسمتي ٢ كجم";
    json["order"]["posInfoList"][2]["goodsName"] = "乌龙茶叶礼盒装五百克";
    json["order"]["form"]["customer"]["name"] = "أمينة";
    // The document does not depend on the paper, so it is built once and rendered for both widths.
    const auto document = replayDocument(testing::readFixture(json));
    for (const PaperWidth& paper : {PaperWidth(QStringLiteral("80mm")), PaperWidth(QStringLiteral("58mm"))}) {
        SCOPED_TRACE(paper->toStdString());
        const auto printout =
            testing::replayEscPos(PosReceiptEscPosDocumentRenderer::renderNow(document, paper));
        expectSoundPrintout(printout, document, paper);
        writeReplayPicture(printout, "sale_ar_" + *paper + ".png");
        const QString text = replayAllText(printout);
        EXPECT_FALSE(text.contains(QLatin1Char('?'))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("乌龙茶"))) << text.toStdString();
        // Arabic headers leave the tax table's columns their words
        EXPECT_TRUE(text.contains(QStringLiteral("A-Exempt(0%)"))) << text.toStdString();
        // A line that came out as text must be one the code pages can hold; anything else should
        // have gone the picture way.
        for (const auto& line : printout.lines()) {
            SCOPED_TRACE(line.text.toStdString());
            EXPECT_TRUE(escpos::codePagesHold(line.text));
        }
        // every line that holds Arabic is a picture: the labels, the goods name, the customer
        EXPECT_GE(replayLinePictures(printout).size(), 5u);
    }
}

// Goods with long names and long figures, the date, a long total and a payment group's time, as
// two-column rows.
ReceiptRenderDocument replayNarrowDocument() {
    using A = ReceiptTableCellAlignment;
    // Rows carry the same numbers and alignments as the header cells, so header and rows describe
    // the same four columns.
    const auto row = [](const QString& name, const QString& qty, const QString& price,
                        const QString& amount) {
        return ReceiptTableRowNode{
            .cells = {{name, 3, A::left}, {qty, 1, A::center}, {price, 1, A::right}, {amount, 2, A::right}}};
    };
    // The figures add up: 12 * 6,420.00 = 77,040.00 and 1.5 * 80.00 = 120.00, which with 499.00
    // make the 77,659.00 of the total and the cash payment.
    ReceiptTableNode goods{
        .header = {{"Item", 3, A::left},
                   {"Qty", 1, A::center},
                   {"Price", 1, A::right},
                   {"Amount", 2, A::right}},
        .rows = {row("Rice 2 kg #98 Premium long grain", "1", "499.00", "499.00"),
                 row("Supercalifragilisticexpialidocious tea", "12", "6,420.00", "77,040.00"),
                 row("Whole milk 1 l", "1.5", "80.00", "120.00")}};
    return ReceiptRenderDocument{
        .nodes = {
            ReceiptKeyValueNode{
                .label = "Date", .value = "29/12/2026 22:06:25", .style = ReceiptKeyValueStyle::naturalTitle},
            goods, ReceiptKeyValueNode{.label = "Total", .value = "77,659.00", .bold = true},
            ReceiptKeyValueNode{.label = "Grand total", .value = "KSh1,234,567.89"},
            ReceiptPaymentGroupNode{
                .title = "Payment 1", .time = "29/12/2026 22:06:25", .lines = {{"Cash", "77,659.00"}}}}};
}

// Splits line by line, so a word cut across two lines gives two pieces and is not found whole. For
// example, 6,420.00 broken after the point would leave "6,420." and "00".
QStringList replayTokens(const EscPosPrintout& printout) {
    QStringList tokens;
    for (const auto& line : printout.lines()) tokens << line.text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return tokens;
}

// On 58 and 80 mm: a word or figure no wider than its column is printed whole, and a two-column value
// that fits beside its label is printed once, on one line.
TEST(EscPosReceiptReplay, NarrowAndWideReceiptsWrapAtBlanksAndPrintEachValueOnce) {
    const auto document = replayNarrowDocument();
    for (const PaperWidth& paper : {PaperWidth(QStringLiteral("58mm")), PaperWidth(QStringLiteral("80mm"))}) {
        SCOPED_TRACE(paper->toStdString());
        const auto printout =
            testing::replayEscPos(PosReceiptEscPosDocumentRenderer::renderNow(document, paper));
        expectSoundPrintout(printout, document, paper);
        writeReplayPicture(printout, QStringLiteral("narrow_%1.png").arg(*paper));
        const QString text = replayAllText(printout);
        SCOPED_TRACE(text.toStdString());
        const int line = escPosPaperLayout(paper).charsPerLine;
        const auto tokens = replayTokens(printout);

        // The goods table is the second node of the hand-written document. std::get throws if
        // another node type is put in that place.
        const auto& goods = std::get<ReceiptTableNode>(document.nodes[1]);
        std::vector<std::vector<ReceiptTableCellNode>> rows{goods.header};
        for (const auto& row : goods.rows) rows.push_back(row.cells);
        // The widths are computed from the header and all rows together, by the line length of the
        // paper under test.
        const auto widths = escpos::tableWidths(rows, line);
        for (const auto& cells : rows)
            for (std::size_t column = 0; column < cells.size(); ++column)
                for (const auto& word : cells[column].text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    if (escpos::displayWidth(word) <= widths[column]) {
                        EXPECT_TRUE(tokens.contains(word)) << word.toStdString() << " is cut";
                    }
        // the figures keep their columns whole on the narrow paper too
        for (const char* figure : {"Price", "Amount", "6,420.00", "77,040.00"})
            EXPECT_TRUE(tokens.contains(QString::fromLatin1(figure))) << figure;

        for (const auto& pair :
             std::vector<std::pair<QString, QString>>{{"Date", "29/12/2026 22:06:25"},
                                                      {"Total", "77,659.00"},
                                                      {"Grand total", "KSh1,234,567.89"},
                                                      {"Payment 1", "29/12/2026 22:06:25"}}) {
            const auto& [label, value] = pair;
            SCOPED_TRACE(label.toStdString());
            const auto lines = printout.lines();
            // A line counts if it begins with the label and ends with the value, so a value pushed
            // to the next line gives 0 and a repeated row gives 2. "Grand total" does not count
            // for "Total", nor does the cash line that ends in the same 77,659.00.
            const auto whole = std::count_if(
                lines.begin(), lines.end(), [&, &label = label, &value = value](const auto& printed) {
                    return printed.text.startsWith(label) && printed.text.endsWith(value);
                });
            EXPECT_EQ(whole, 1) << "the value beside its label";
        }
        // the time of day is printed with the date and the payment group's time, nowhere else
        EXPECT_EQ(tokens.count(QStringLiteral("22:06:25")), 2);
    }
}

// The fixture is rendered with its own payment groups, on the narrowest paper used in these tests.
TEST(EscPosReceiptReplay, PaymentsInStagesOn50mm) {
    testing::loadTexts("en");
    const testing::ScopedSymbol symbol(testing::kenyanShillings());
    const auto document = replayDocument(testing::loadFixture("credit_in_stages"));
    const auto printout =
        testing::replayEscPos(PosReceiptEscPosDocumentRenderer::renderNow(document, "50mm"));
    expectSoundPrintout(printout, document, "50mm");
    writeReplayPicture(printout, "credit_50mm.png");
    EXPECT_TRUE(replayAllText(printout).contains("Payment 1"));
}

TEST(EscPosReceiptReplay, ThePrinterRefusesBytesItDoesNotKnow) {
    EXPECT_FALSE(testing::replayEscPos(QByteArray::fromHex("1b40")).error.has_value());
    // fromHex skips the blanks, which only group the bytes for reading. The last input differs
    // from the accepted one in not starting with 1b40.
    for (const char* hex : {"1b40 07", "1b40 1b21 00", "1b40 1d5631 ", "1b24 0000 41"}) {
        SCOPED_TRACE(hex);
        EXPECT_TRUE(testing::replayEscPos(QByteArray::fromHex(hex)).error.has_value());
    }
}

// Gives each test its own server and log sink. The logger is registered in the global container,
// so TearDown has to remove it or later tests would log into this sink. gtest runs TearDown even
// if SetUp fails.
class EscPosBuildTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::loadTexts("en");
        core_module::DI::registerSingleton<zq_logger_kit::AppLogger>(
            std::make_shared<zq_logger_kit::AppLogger>(
                std::vector<std::shared_ptr<zq_logger_kit::AbsLogger>>{sink}));
        // A port of 0 means the server did not start. The assertion then skips the test body,
        // which needs the server's origin for the logo address.
        ASSERT_NE(server.start(), 0);
    }
    void TearDown() override { core_module::DI::unregister<zq_logger_kit::AppLogger>(); }

    // Points the fixture's logo at the local server and sets the paper to 58 mm.
    // buildReceiptEscPos is given no width of its own, so the paper must come from the template.
    testing::ReceiptFixture withLogoAt(const std::string& path) {
        auto f = testing::loadFixture("sale_80mm_full");
        f.receiptTemplate->company->companyLogo->value = server.origin() + path;
        f.receiptTemplate->paperSize->value = "58mm";
        return f;
    }

    std::shared_ptr<zq_logger_kit::RecordingLogger> sink = std::make_shared<zq_logger_kit::RecordingLogger>();
    devserver::DevServer server;
};

TEST_F(EscPosBuildTest, TheLogoComesFromTheServerAndAFailedOneLeavesItOut) {
    QImage logo(100, 40, QImage::Format_RGB32);
    logo.fill(Qt::black);
    const QByteArray png = replayPng(logo);
    // The path ends in .jpg while the body is a PNG, so the logo has to be read by its content or
    // content type rather than by its extension.
    server.addFault({.path = "/logo/escpos_800x800.jpg",
                     .body = std::string(png.constData(), size_t(png.size())),
                     .contentType = "image/png"});
    server.addFault({.path = "/logo/gone_800x800.jpg", .status = 404});

    const auto ok = withLogoAt("/logo/escpos_800x800.jpg");
    const auto bytes = pavu_test::await(buildReceiptEscPos(ok.order, ok.printData, ok.receiptTemplate));
    ASSERT_TRUE(bytes.isRight());
    const auto printout = testing::replayEscPos(bytes.right());
    ASSERT_FALSE(printout.error.has_value());
    EXPECT_EQ(printout.widthDots, 384);
    int logos = 0;
    // At 100 dots the logo is below half the print width, 192 of 384, so it is not shrunk. Its
    // width goes up to the next multiple of 8, 104, and the height follows as 40 * 104 / 100 =
    // 41.6, cut to 41.
    for (const auto& image : printout.images()) logos += image.width == 104 && image.height == 41 ? 1 : 0;
    EXPECT_EQ(logos, 1);

    const auto gone = withLogoAt("/logo/gone_800x800.jpg");
    const auto without =
        pavu_test::await(buildReceiptEscPos(gone.order, gone.printData, gone.receiptTemplate));
    ASSERT_TRUE(without.isRight());
    // The expected receipt is built from the same input and rendered without logo bytes. Equal
    // output shows that the failed load left no gap or stray command behind.
    auto document =
        ReceiptRenderDocumentBuilder::build(gone.order, gone.printData, gone.receiptTemplate).right();
    EXPECT_EQ(without.right(), PosReceiptEscPosDocumentRenderer::renderNow(document, "58mm"));
    // Both builds share the sink, so a single record also shows that the successful load logged
    // nothing.
    ASSERT_EQ(sink->records.size(), 1u);
    EXPECT_TRUE(sink->records[0].message.startsWith("Load receipt company logo failed: "));
}

TEST_F(EscPosBuildTest, ABuilderFailureIsHandedBackWithoutAskingForTheLogo) {
    auto f = withLogoAt("/logo/never_800x800.jpg");
    // A tax group with one default-constructed component makes the builder refuse the order with
    // taxContractSyncRequired.
    auto& line = f.order.posInfoList->front();
    line.taxSelectionType = "TAX_GROUP";
    line.taxComponents = std::vector<data_module::TaxComponentAmount>(1);
    const auto result = pavu_test::await(buildReceiptEscPos(f.order, f.printData, f.receiptTemplate));
    ASSERT_TRUE(result.isLeft());
    EXPECT_EQ(result.left().kind(), data_module::PricingFailure::Kind::taxContractSyncRequired);
    // The failure must come back before any download starts. Matching the beginning of the path
    // catches the request even if something was added to its end.
    for (const auto& request : server.requests()) EXPECT_FALSE(request.path.starts_with("/logo/never"));
}

// Compares the awaited result with the direct call, both without a paper width. The bytes
// themselves are not judged here, only that the two ways agree.
TEST(EscPosReceiptRender, TheCoroutineGivesTheSameBytes) {
    const ReceiptRenderDocument document{.nodes = {ReceiptTextNode{"Hello", ReceiptTextRole::center}}};
    EXPECT_EQ(pavu_test::await(PosReceiptEscPosDocumentRenderer::render(document, std::nullopt)),
              PosReceiptEscPosDocumentRenderer::renderNow(document, std::nullopt));
}

}  // namespace
}  // namespace pos_module
