/*
 * Pins the printer bytes that the receipt renderer makes from small lists of nodes. A test renders
 * its nodes with renderEscPos, takes off the fixed start and end with escPosBody where they don't
 * matter, and compares the rest as hex with a short notation that escPosBytes expands. The layout
 * helpers for widths, wrapping and columns are also called directly, so a wrong column shows up
 * without reading bytes. Lines printed as pictures are decoded by escPosPictureAt and checked for
 * size and for where the ink falls, not dot by dot.
 */
#include "pos_module/src/receipt/escpos/pos_receipt_esc_pos_document_renderer.h"

#include "pos_module/src/receipt/escpos/escpos_text_layout.h"
#include "pos_module/test/pos_test_support.h"

#include <QBuffer>
#include <QImage>

#include <algorithm>

#include <gtest/gtest.h>

namespace pos_module {
namespace {

// Expected bytes written as hex pairs, 'quoted Latin-1 text' and NN*count runs of one byte.
QByteArray escPosBytes(const char* spec) {
    // Every opening quote needs its closing one, and quoted text can't hold a quote itself, so an
    // apostrophe is written as 27. A hex token runs up to the next white space, so a blank must
    // stand between it and a quoted text that follows.
    QByteArray out;
    const QString text = QString::fromUtf8(spec);
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i].isSpace()) {
            ++i;
        } else if (text[i] == QLatin1Char('\'')) {
            const qsizetype end = text.indexOf(QLatin1Char('\''), i + 1);
            out += text.mid(i + 1, end - i - 1).toLatin1();
            i = end + 1;
        } else {
            qsizetype end = i;
            while (end < text.size() && !text[end].isSpace()) ++end;
            const QString token = text.mid(i, end - i);
            const auto parts = token.split(QLatin1Char('*'));
            // The byte is hexadecimal but the count is decimal: 20*11 is eleven blanks, and 00*864
            // is 864 zero bytes. Without a star the byte is added once.
            const char byte = char(parts[0].toInt(nullptr, 16));
            out += QByteArray(parts.size() > 1 ? parts[1].toInt() : 1, byte);
            i = end;
        }
    }
    return out;
}

// Comparing hex text rather than raw bytes makes a failed check print in the same form as the
// expected strings, so the first differing command can be read off directly.
QString escPosHex(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}

// Initialise, left margin 0, then the print area width, low byte first: 40 02 is 0x0240 = 576
// dots. These are 10 bytes, and the starts for the other papers differ from it in the last two
// bytes alone.
constexpr const char* kEscPosStart80 = "1B 40 1D 4C 00 00 1D 57 40 02";
// Feeds four lines, sends five line feeds and cuts. It is the same for each paper the tests use,
// so one constant serves them all.
constexpr const char* kEscPosEnd = "1B 64 04 0A*5 1D 56 30";

// The default paper is 80mm, so a test that names no paper expects 48 cells on a line and 576
// dots. The logo goes into the document, not into the node: a logo node without these bytes has
// nothing to print.
QByteArray renderEscPos(std::vector<ReceiptRenderNode> nodes, PaperWidth paper = QStringLiteral("80mm"),
                        std::optional<QByteArray> logo = std::nullopt) {
    return PosReceiptEscPosDocumentRenderer::renderNow(
        ReceiptRenderDocument{.logo = std::move(logo), .nodes = std::move(nodes)}, paper);
}

// The bytes between the layout commands and the closing feed and cut.
QByteArray escPosBody(const QByteArray& bytes) {
    // The start is cut off by its length and not compared, so this also works for 58mm and 50mm
    // output, whose starts are 10 bytes too. What the start holds is checked by the frame tests
    // below. The end is compared, because a body cut at the wrong place would give a misleading
    // difference.
    const QByteArray start = escPosBytes(kEscPosStart80);
    const QByteArray end = escPosBytes(kEscPosEnd);
    EXPECT_TRUE(bytes.endsWith(end));
    return bytes.mid(start.size(), bytes.size() - start.size() - end.size());
}

// PNG keeps colours and alpha without loss, so the exact grey and alpha levels set by the logo
// tests reach the renderer unchanged.
QByteArray pngOfImage(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

TEST(EscPosDocumentFrame, EveryPaperTextGetsItsLayoutAndTheSameEnd) {
    struct Case {
        PaperWidth paper;
        const char* start;
    };
    // The widths are 0x0240 = 576, 0x0180 = 384 and 0x0150 = 336 dots. A missing paper, an unknown
    // name and a name in other letter case all fall back to the 80mm layout, so the match is
    // exact.
    const Case cases[] = {
        {QStringLiteral("80mm"), "1B 40 1D 4C 00 00 1D 57 40 02"},
        {QStringLiteral("58mm"), "1B 40 1D 4C 00 00 1D 57 80 01"},
        {QStringLiteral("50mm"), "1B 40 1D 4C 00 00 1D 57 50 01"},
        {std::nullopt, "1B 40 1D 4C 00 00 1D 57 40 02"},
        {QStringLiteral("A4"), "1B 40 1D 4C 00 00 1D 57 40 02"},
        {QStringLiteral("58MM"), "1B 40 1D 4C 00 00 1D 57 40 02"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paper.value_or("<none>").toStdString());
        EXPECT_EQ(escPosHex(renderEscPos({}, c.paper)),
                  escPosHex(escPosBytes(c.start) + escPosBytes(kEscPosEnd)));
    }
    // Characters per line, then dots. Each pair comes to 12 dots a character: 384 / 32, 336 / 28
    // and 576 / 48. The picture tests rely on that ratio to turn cells into dots.
    EXPECT_EQ(escPosPaperLayout(QStringLiteral("58mm")), (EscPosPaperLayout{32, 384}));
    EXPECT_EQ(escPosPaperLayout(QStringLiteral("50mm")), (EscPosPaperLayout{28, 336}));
    EXPECT_EQ(escPosPaperLayout(QStringLiteral("x")), (EscPosPaperLayout{48, 576}));
}

TEST(EscPosDocumentFrame, A58mmReceiptStartsWithItsCompanyLine) {
    const auto bytes = renderEscPos({ReceiptTextNode{.text = "Pavu Shop", .role = ReceiptTextRole::company}},
                                    QStringLiteral("58mm"));
    // Compares the whole stream, start included. The line goes to position 0, is centred (61 31),
    // made bold (45 01), set in font A (4D 00) and put in single-byte mode (1C 2E); then come the
    // text and its line feed.
    EXPECT_EQ(escPosHex(bytes),
              escPosHex(escPosBytes("1B 40 1D 4C 00 00 1D 57 80 01 "
                                    "1B 24 00 00 1B 61 31 1B 45 01 1B 4D 00 1C 2E 'Pavu Shop' 0A") +
                        escPosBytes(kEscPosEnd)));
}

TEST(EscPosTextNodes, EachRoleHasItsStyleCommands) {
    struct Case {
        ReceiptTextRole role;
        bool bold;
        const char* bytes;  // the node alone, after a reset
    };
    // Each case is a document of its own, so its commands are the difference from the state after
    // the reset. Alignment and bold appear just where they leave left and normal, yet the font is
    // named even when it is font A. Company and title are bold although the flag is false, and the
    // title adds 1D 21 11 for double width and height. The order is position, alignment, bold,
    // font, size, then single-byte mode.
    const Case cases[] = {
        {ReceiptTextRole::company, false, "1B 24 00 00 1B 61 31 1B 45 01 1B 4D 00 1C 2E 'Ab' 0A"},
        {ReceiptTextRole::title, false, "1B 24 00 00 1B 61 31 1B 45 01 1B 4D 00 1D 21 11 1C 2E 'Ab' 0A"},
        {ReceiptTextRole::left, false, "1B 24 00 00 1B 4D 00 1C 2E 'Ab' 0A"},
        {ReceiptTextRole::left, true, "1B 24 00 00 1B 45 01 1B 4D 00 1C 2E 'Ab' 0A"},
        {ReceiptTextRole::center, false, "1B 24 00 00 1B 61 31 1B 4D 00 1C 2E 'Ab' 0A"},
        {ReceiptTextRole::center, true, "1B 24 00 00 1B 61 31 1B 45 01 1B 4D 00 1C 2E 'Ab' 0A"},
        {ReceiptTextRole::etims, false, "1B 24 00 00 1B 61 31 1B 4D 00 1C 2E 'Ab' 0A"},
        {ReceiptTextRole::etims, true, "1B 24 00 00 1B 61 31 1B 45 01 1B 4D 00 1C 2E 'Ab' 0A"},
        {ReceiptTextRole::supporting, false, "1B 24 00 00 1B 4D 01 1C 2E 'Ab' 0A"},
        {ReceiptTextRole::supporting, true, "1B 24 00 00 1B 45 01 1B 4D 01 1C 2E 'Ab' 0A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.role)) + (c.bold ? " bold" : ""));
        EXPECT_EQ(escPosHex(escPosBody(renderEscPos({ReceiptTextNode{"Ab", c.role, c.bold}}))),
                  escPosHex(escPosBytes(c.bytes)));
    }
}

TEST(EscPosTextNodes, StyleCommandsAreSentOnlyWhereTheStyleChanges) {
    // B repeats the style of A, so only the position and the single-byte mode are sent again. D
    // shares centring and bold with the title before it, so just the size goes back with 1D 21 00.
    // G follows a line in font B and has to change both bold and font.
    const auto body = escPosBody(renderEscPos({
        ReceiptTextNode{"A", ReceiptTextRole::left},
        ReceiptTextNode{"B", ReceiptTextRole::left},
        ReceiptTextNode{"C", ReceiptTextRole::title},
        ReceiptTextNode{"D", ReceiptTextRole::company},
        ReceiptDividerNode::solid,
        ReceiptTextNode{"E", ReceiptTextRole::left},
        ReceiptTextNode{"F", ReceiptTextRole::supporting},
        ReceiptTextNode{"G", ReceiptTextRole::left, true},
    }));
    // The divider first undoes the centring and bold left by D. Its raster is 0x48 = 72 bytes wide
    // and 0x1A = 26 rows high: 864 zero bytes are 12 white rows, 144 bytes of FF are 2 black rows,
    // and 12 white rows follow.
    const QByteArray divider =
        escPosBytes("1B 61 30 1B 45 00 1C 2E 1D 76 30 00 48 00 1A 00 00*864 FF*144 00*864");
    EXPECT_EQ(escPosHex(body),
              escPosHex(escPosBytes("1B 24 00 00 1B 4D 00 1C 2E 'A' 0A "
                                    "1B 24 00 00 1C 2E 'B' 0A "
                                    "1B 24 00 00 1B 61 31 1B 45 01 1D 21 11 1C 2E 'C' 0A "
                                    "1B 24 00 00 1D 21 00 1C 2E 'D' 0A") +
                        divider +
                        // the divider named no font, so the next text line names font A again
                        escPosBytes("1B 24 00 00 1B 4D 00 1C 2E 'E' 0A "
                                    "1B 24 00 00 1B 4D 01 1C 2E 'F' 0A "
                                    "1B 24 00 00 1B 45 01 1B 4D 00 1C 2E 'G' 0A")));
}

TEST(EscPosTextNodes, TextIsWrappedToTheLineAndTitlesToHalfALine) {
    // 58 mm: 32 cells; the last blank that fits is the break
    const QString word12 = QStringLiteral("ABCDEFGHIJKL");
    // Two words and their blank take 12 + 1 + 12 = 25 cells; a third would need 38, more than 32,
    // so the line breaks at the second blank, which is dropped. The two line feeds leave an empty
    // line between them, and it still sends its position, mode and line feed, so the gap shows on
    // paper.
    const auto bytes58 = renderEscPos({ReceiptTextNode{word12 + " " + word12 + " " + word12 + "\n\nx"}},
                                      QStringLiteral("58mm"));
    EXPECT_EQ(escPosHex(escPosBody(bytes58)),
              escPosHex(escPosBytes("1B 24 00 00 1B 4D 00 1C 2E 'ABCDEFGHIJKL ABCDEFGHIJKL' 0A "
                                    "1B 24 00 00 1C 2E 'ABCDEFGHIJKL' 0A "
                                    "1B 24 00 00 1C 2E 0A "
                                    "1B 24 00 00 1C 2E 'x' 0A")));

    // a title prints twice as wide: 16 cells of text on 58 mm paper
    const auto title =
        renderEscPos({ReceiptTextNode{"SALES RECEIPT COPY", ReceiptTextRole::title}}, QStringLiteral("58mm"));
    // The full title is 18 cells, which would fit the 32 of a normal line but not the 16 of a
    // double-width one. It breaks after 13 cells, and the second line sends no style because
    // nothing has changed.
    EXPECT_EQ(
        escPosHex(escPosBody(title)),
        escPosHex(escPosBytes("1B 24 00 00 1B 61 31 1B 45 01 1B 4D 00 1D 21 11 1C 2E 'SALES RECEIPT' 0A "
                              "1B 24 00 00 1C 2E 'COPY' 0A")));
}

TEST(EscPosKeyValueNodes, ColumnsFollowTheStyleAndThePaper) {
    struct Case {
        const char* name;
        PaperWidth paper;
        ReceiptKeyValueNode node;
        std::vector<QString> lines;
    };
    // A line is the left column, one blank and the right column. Balanced on 80mm gives 24 + 1 +
    // 23 = 48 cells, and on 58mm 16 + 1 + 15 = 32. A natural title takes only the label's own
    // width: "Tel" gets 3 cells and leaves 44 for the value. When one side wraps, the other is
    // filled with blanks on the extra lines.
    const Case cases[] = {
        {"balanced 80mm",
         QStringLiteral("80mm"),
         {"Total", "9.99"},
         {"Total" + QString(19, ' ') + " " + QString(19, ' ') + "9.99"}},
        {"58mm long label over two lines",
         QStringLiteral("58mm"),
         {"ABCDEFGHIJKLMNOPQRST", "12.50"},
         {"ABCDEFGHIJKLMNOP " + QString(10, ' ') + "12.50",
          "QRST" + QString(12, ' ') + " " + QString(15, ' ')}},
        {"natural title 3 cells",
         QStringLiteral("80mm"),
         {"Tel", "0712", false, ReceiptKeyValueStyle::naturalTitle},
         {"Tel " + QString(40, ' ') + "0712"}},
        {"natural title capped at half",
         QStringLiteral("50mm"),
         {"Customer address here", "Mombasa", false, ReceiptKeyValueStyle::naturalTitle},
         {"Customer      " + QString(7, ' ') + "Mombasa", "address here  " + QString(14, ' ')}},
        {"empty label",
         QStringLiteral("50mm"),
         {"", "7", false, ReceiptKeyValueStyle::naturalTitle},
         {QString(28 - 1, ' ') + "7"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto layout = escPosPaperLayout(c.paper);
        // The left width is worked out here and passed in, as keyValueLines does not choose it.
        // The label's width is kept between 1 and half the line: a 21-cell label on 50mm paper is
        // held to 14, and an empty label still gets one cell, which gives 27 blanks before the 7.
        const int left = c.node.style == ReceiptKeyValueStyle::balanced
                             ? layout.charsPerLine / 2
                             : std::clamp(escpos::displayWidth(c.node.label), 1, layout.charsPerLine / 2);
        const auto lines = escpos::keyValueLines(c.node.label, left, c.node.value, layout.charsPerLine);
        EXPECT_EQ(lines, c.lines);
        // Every line must fill the paper exactly, since the value is pushed to the right edge by
        // blanks alone; one cell too many would run over into another printed line.
        for (const auto& line : lines) EXPECT_EQ(escpos::displayWidth(line), layout.charsPerLine);
    }

    const auto bold = escPosBody(renderEscPos({ReceiptKeyValueNode{"Due", "5", true}}));
    // The flag makes the label and the value bold together. The label is filled to 24 cells (3 +
    // 21), then come the gap and 22 blanks before the one-cell value.
    EXPECT_EQ(escPosHex(bold),
              escPosHex(escPosBytes("1B 24 00 00 1B 45 01 1B 4D 00 1C 2E 'Due' 20*21 20 20*22 '5' 0A")));
}

TEST(EscPosKeyValueNodes, PaymentGroupsPrintTheirTitleAndTimeThenTheirLines) {
    const auto body = escPosBody(
        renderEscPos({ReceiptPaymentGroupNode{.title = "Payment 1",
                                              .time = "05/03 14:22",
                                              .lines = {{"Cash", "100.00"}, {"Change", "3.00", true}}},
                      ReceiptPaymentGroupNode{.title = "Payment 2", .time = std::nullopt, .lines = {}}},
                     QStringLiteral("58mm")));
    // The title and time use the same balanced columns as the lines below them: 9 + 7 cells, the
    // gap, then 4 + 11. Bold is switched on for the Change line alone and must be switched off
    // before the next group. A group without a time still fills its right column, with 15 blanks.
    EXPECT_EQ(escPosHex(body),
              escPosHex(escPosBytes("1B 24 00 00 1B 4D 00 1C 2E 'Payment 1' 20*7 20 20*4 '05/03 14:22' 0A "
                                    "1B 24 00 00 1C 2E 'Cash' 20*12 20 20*9 '100.00' 0A "
                                    "1B 24 00 00 1B 45 01 1C 2E 'Change' 20*10 20 20*11 '3.00' 0A "
                                    "1B 24 00 00 1B 45 00 1C 2E 'Payment 2' 20*7 20 20*15 0A")));
}

TEST(EscPosTables, ColumnWidthsShareTheLineByFlex) {
    struct Case {
        std::vector<int> flexes;
        int available;
        std::vector<int> widths;
    };
    // The available cells no longer include the blanks between columns: four columns on a 48-cell
    // line share 48 - 3 = 45. Shares are rounded down and the rest is handed out from the left, so
    // 29 over two equal columns gives 14 and 14, then 15 and 14. In the last case the one-cell
    // minimum wins and the widths add up to 3, more than the 2 available.
    const Case cases[] = {
        {{3, 1, 1, 1}, 45, {23, 8, 7, 7}},  // 22, 7, 7, 7 and the 2 left over to the first two
        {{1}, 48, {48}},
        {{1, 1}, 29, {15, 14}},
        {{100, 1, 1}, 5, {3, 1, 1}},  // clamped to the line, then taken from the last wide column
        {{0, 0}, 10, {5, 5}},         // no flex at all: shared evenly
        {{1, 1, 1}, 2, {1, 1, 1}},    // no column goes below one cell
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.flexes) + " in " + std::to_string(c.available));
        EXPECT_EQ(escpos::flexColumnWidths(c.flexes, c.available), c.widths);
    }
}

TEST(EscPosTables, RowsAlignTheirCellsAndPrintTheirExtras) {
    testing::loadTexts("en");  // the serial line's label
    ReceiptTableNode table{.header = {{"Item", 3, ReceiptTableCellAlignment::left},
                                      {"Qty", 1, ReceiptTableCellAlignment::center},
                                      {"Total", 2, ReceiptTableCellAlignment::right}},
                           .rows = {{.cells = {{"Long goods name here", 3, ReceiptTableCellAlignment::left},
                                               {"2", 1, ReceiptTableCellAlignment::center},
                                               {"40.00\n16%", 2, ReceiptTableCellAlignment::right}},
                                     .specification = QStringLiteral("Red / XL"),
                                     .serials = {"SN1", "SN2"},
                                     .subRows = {ReceiptTextNode{"Gift (x1)", ReceiptTextRole::supporting}}},
                                    {.cells = {{"Tea", 3, ReceiptTableCellAlignment::left},
                                               {"1", 1, ReceiptTableCellAlignment::center},
                                               {"5.00", 2, ReceiptTableCellAlignment::right}},
                                     .specification = QString()}}};
    // 58 mm: A = 30, widths 15, 5, 10
    const auto body = escPosBody(renderEscPos({table}, QStringLiteral("58mm")));
    // The header is bold and the rows are not, so 45 00 comes with the first row. "Long goods
    // name" fills its 15 cells exactly, so "here" wraps and shares its line with the "16%" that
    // the line feed in the last cell puts there; the middle column is blank on that line. The
    // extras follow in font B, with both serials on one line. The Tea row has an empty
    // specification and no serials, and sends no line for them.
    EXPECT_EQ(escPosHex(body),
              escPosHex(escPosBytes(
                  "1B 24 00 00 1B 45 01 1B 4D 00 1C 2E 'Item' 20*11 20 ' Qty ' 20 20*5 'Total' 0A "
                  "1B 24 00 00 1B 45 00 1C 2E 'Long goods name' 20 20*2 '2' 20*2 20 20*5 '40.00' 0A "
                  "1B 24 00 00 1C 2E 'here' 20*11 20 20*5 20 20*7 '16%' 0A "
                  "1B 24 00 00 1B 4D 01 1C 2E 'Red / XL' 0A "
                  "1B 24 00 00 1C 2E 'Serial No.:SN1 /SN2' 0A "
                  "1B 24 00 00 1C 2E 'Gift (x1)' 0A "
                  "1B 24 00 00 1B 4D 00 1C 2E 'Tea' 20*12 20 20*2 '1' 20*2 20 20*6 '5.00' 0A")));

    // A single column has no gap to give up and takes all 48 cells: 44 blanks and the 4 of the
    // text.
    EXPECT_EQ(escpos::tableRowLines({{"Only", 1, ReceiptTableCellAlignment::right}}, 48),
              std::vector<QString>{QString(44, ' ') + "Only"});
    // No cells means no lines at all, not one blank line, and a table without header and rows
    // sends no bytes, so an empty table leaves no gap on the receipt.
    EXPECT_TRUE(escpos::tableRowLines({}, 48).empty());
    EXPECT_EQ(escPosHex(escPosBody(renderEscPos({ReceiptTableNode{}}))), "");
}

TEST(EscPosQrCodes, TheStoreCommandCarriesTheData) {
    struct Case {
        const char* name;
        QString data;
        const char* stored;
    };
    // The length after 1D 28 6B counts the three bytes 31 50 30 and the data, low byte first: the
    // 23 characters of the address give 26 = 1A 00. It has to count encoded bytes, not characters:
    // the two characters of the last case are 4 bytes in UTF-8, so the length is 7.
    const Case cases[] = {
        {"ascii", "https://e.example/v?i=1", "1D 28 6B 1A 00 31 50 30 'https://e.example/v?i=1'"},
        {"latin-1", QStringLiteral("caf\u00e9"), "1D 28 6B 07 00 31 50 30 'caf' E9"},
        // above 255 the data goes as UTF-8 instead of failing the receipt
        {"cjk", QStringLiteral("\u4e2d1"), "1D 28 6B 07 00 31 50 30 E4 B8 AD '1'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The code is centred, then set to module size 4 (31 43 04) and the lowest error
        // correction (31 45 30). The data must be stored before the print command 31 51 30, which
        // prints what is in the store.
        EXPECT_EQ(escPosHex(escPosBody(renderEscPos({ReceiptQrCodeNode{c.data}}))),
                  escPosHex(escPosBytes("1B 61 31 1C 2E 1D 28 6B 03 00 31 43 04 1D 28 6B 03 00 31 45 30") +
                            escPosBytes(c.stored) + escPosBytes("1D 28 6B 03 00 31 51 30")));
    }
    // after a QR code the remembered style is centred and names no font
    EXPECT_EQ(escPosHex(escPosBody(renderEscPos({ReceiptQrCodeNode{"x"}, ReceiptTextNode{"A"}}))),
              escPosHex(escPosBytes("1B 61 31 1C 2E 1D 28 6B 03 00 31 43 04 1D 28 6B 03 00 31 45 30 "
                                    "1D 28 6B 04 00 31 50 30 'x' 1D 28 6B 03 00 31 51 30 "
                                    "1B 24 00 00 1B 61 30 1B 4D 00 1C 2E 'A' 0A")));
}

TEST(EscPosText, WidthsAndWrapsCountCodePoints) {
    EXPECT_EQ(escpos::displayWidth(QStringLiteral("\u4e2d\u6587")), 4);
    EXPECT_EQ(escpos::displayWidth(QStringLiteral("caf\u00e9")), 4);
    EXPECT_EQ(escpos::displayWidth(QString::fromUtf8("\U0001F600")), 2);  // one code point, two units
    // letters the code pages lack print in a proportional font: one cell, a mark over them none
    EXPECT_EQ(escpos::displayWidth(QStringLiteral("\u0633\u0644\u0627\u0645")), 4);
    EXPECT_EQ(escpos::displayWidth(QStringLiteral("\u0633\u064e\u0644")), 2);
    // The limit lies between U+00FF and U+0100: whatever fits in one Latin-1 byte, accented
    // letters included, does not count as wide.
    EXPECT_FALSE(escpos::containsWideChars(QStringLiteral("caf\u00e9\u00ff")));
    EXPECT_TRUE(escpos::containsWideChars(QStringLiteral("a\u0100")));

    QString cjk24;
    for (int i = 0; i < 24; ++i) cjk24 += QChar(0x4e00 + i);
    struct Case {
        const char* name;
        QString text;
        int width;
        std::vector<QString> lines;
    };
    // Blanks on both sides of a break are dropped, but not those at the start of the text:
    // breaking at the leading blank of " abcdefg" would leave an empty line, so the word is cut
    // instead. A blank just past the edge still counts as a break, which keeps the 9-cell
    // "chocolate" whole in 9 cells. A closing line feed gives a last empty line. A two-cell
    // character in a one-cell column is put on a line by itself, so the wrap always moves on.
    const Case cases[] = {
        {"soft break", "abcd efgh", 6, {"abcd", "efgh"}},
        {"hard break", "abcdefgh", 6, {"abcdef", "gh"}},
        {"fits", "abc", 3, {"abc"}},
        {"empty", "", 5, {""}},
        {"line feeds", "a\n\nb\n", 5, {"a", "", "b", ""}},
        {"blank at the start only", " abcdefg", 4, {" abc", "defg"}},
        {"blanks around the break", "ab   cdefg", 6, {"ab", "cdefg"}},
        {"a word ending at the column's edge", "chocolate 100 g #95", 9, {"chocolate", "100 g #95"}},
        {"24 CJK fill 48 cells", cjk24, 48, {cjk24}},
        {"CJK wrap by cells",
         QStringLiteral("\u4e00\u4e01\u4e02"),
         5,
         {QStringLiteral("\u4e00\u4e01"), QStringLiteral("\u4e02")}},
        {"wider than the column", QStringLiteral("\u4e00a"), 1, {QStringLiteral("\u4e00"), "a"}},
        {"emoji kept whole", QString::fromUtf8("ab\U0001F600c"), 3, {"ab", QString::fromUtf8("\U0001F600c")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(escpos::wrapText(c.text, c.width), c.lines);
    }
}

TEST(EscPosText, TheLongestWordIsPartedByBlanksTabsAndBreaksAndCountsCells) {
    struct Case {
        const char* name;
        QString text;
        int width;
    };
    // The result is the widest word in cells, not the number of characters. In the case with all
    // the breaks the longest word comes last, so a separator that was missed would join words and
    // give more than 7. The no-break space counts as one cell of its word: 2 + 1 + 2 = 5.
    const Case cases[] = {
        {"none", "", 0},
        {"blanks only", " \t\n ", 0},
        {"spaces", "ab abcd abc", 4},
        {"tabs, line and page breaks", "ab\tabcde\nabc\rabcdef\fa\vabcdefg", 7},
        {"blanks around", "  abc  ", 3},
        {"CJK counts two a code point", QStringLiteral("ab \u4e2d\u6587\u5b57"), 6},
        {"an emoji is one code point of two cells", QString::fromUtf8("a \U0001F600\U0001F600"), 4},
        {"a no-break space joins", QStringLiteral("ab\u00a0cd ef"), 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(escpos::longestWordWidth(c.text), c.width);
    }
}

TEST(EscPosText, MixedLinesSwitchDoubleByteModeAndReplaceWhatThePrinterLacks) {
    struct Case {
        const char* name;
        QString text;
        const char* bytes;
    };
    // 1C 26 switches to double-byte mode and 1C 2E back, one switch for each run; a line that
    // starts wide goes straight to 1C 26. The curly apostrophe and the bullet lie above U+00FF, so
    // they open a wide run even though they are replaced by the single bytes 27 and 2E. Direction
    // marks send no byte and start no run, so they leave no trace in the line.
    const Case cases[] = {
        {"mixed runs", QStringLiteral("A\u4e2d\u6587B"),
         "1B 24 00 00 1B 4D 00 1C 2E 'A' 1C 26 D6 D0 CE C4 1C 2E 'B' 0A"},
        {"starts wide", QStringLiteral("\u4e2dx"), "1B 24 00 00 1B 4D 00 1C 26 D6 D0 1C 2E 'x' 0A"},
        {"latin-1 upper half", QStringLiteral("Caf\u00e9"), "1B 24 00 00 1B 4D 00 1C 2E 'Caf' E9 0A"},
        {"replacements", QStringLiteral("a\u00a0b\u00bb\u00b4"), "1B 24 00 00 1B 4D 00 1C 2E 'a b' 22 27 0A"},
        {"replacements in a wide run", QStringLiteral("It\u2019s \u2022"),
         "1B 24 00 00 1B 4D 00 1C 2E 'It' 1C 26 27 1C 2E 's ' 1C 26 2E 0A"},
        {"direction marks of right-to-left text", QStringLiteral("Total \u2066-1,250.50\u2069\u200f\u202b"),
         "1B 24 00 00 1B 4D 00 1C 2E 'Total -1,250.50' 0A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(escPosHex(escPosBody(renderEscPos({ReceiptTextNode{c.text}}))),
                  escPosHex(escPosBytes(c.bytes)));
    }

    // an amount isolated for a right-to-left screen prints as the bare amount, in the same columns
    EXPECT_EQ(
        escPosHex(renderEscPos({ReceiptKeyValueNode{"Paid", QStringLiteral("\u2066KSh1,250.50\u2069")}})),
        escPosHex(renderEscPos({ReceiptKeyValueNode{"Paid", QStringLiteral("KSh1,250.50")}})));
}

// The black dots of a GS v 0 image that starts the bytes, and the bytes after it.
struct EscPosPicture {
    // Both sizes are in dots, and the width is a multiple of 8 because rows are whole bytes. The
    // dots lie row after row, so dot x of row y is at y * width + x.
    int width = 0;
    int height = 0;
    std::vector<bool> black;
    QByteArray rest;

    // Looks over the full height at the columns from fromX up to but not including toX, so
    // neighbouring ranges don't overlap. toX must not be greater than width, or the index would
    // run into the next row.
    bool inkIn(int fromX, int toX) const {
        for (int y = 0; y < height; ++y)
            for (int x = fromX; x < toX; ++x)
                if (black[size_t(y * width + x)]) return true;
        return false;
    }
};

// Gives nothing when the bytes don't start with single-byte mode and a raster command, or when
// they end before the size or the last row. A line printed as text starts with its position
// command, so it is told apart from a picture here.
std::optional<EscPosPicture> escPosPictureAt(const QByteArray& bytes) {
    const QByteArray head = escPosBytes("1C 2E 1D 76 30 00");
    if (!bytes.startsWith(head) || bytes.size() < head.size() + 4) return std::nullopt;
    const auto word = [&](qsizetype at) { return uint8_t(bytes[at]) | (uint8_t(bytes[at + 1]) << 8); };
    EscPosPicture picture;
    const int widthBytes = word(head.size());
    picture.width = widthBytes * 8;
    picture.height = word(head.size() + 2);
    const qsizetype start = head.size() + 4;
    if (bytes.size() < start + qsizetype(widthBytes) * picture.height) return std::nullopt;
    // The highest bit of a byte is its leftmost dot: x = 9 is read from the second byte with the
    // mask 0x40.
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            picture.black.push_back(uint8_t(bytes[start + y * widthBytes + x / 8]) & (0x80 >> (x % 8)));
    picture.rest = bytes.mid(start + qsizetype(widthBytes) * picture.height);
    return picture;
}

// A line the code pages can't hold (Arabic, emoji) prints as a picture of the line, the print width
// wide and one line high, never as question marks.
TEST(EscPosText, LinesTheCodePagesLackPrintAsPicturesOfTheLine) {
    struct Case {
        const char* name;
        QString text;
    };
    const Case cases[] = {
        {"arabic name", QStringLiteral("Ali \u0633\u0644\u0645")},
        {"emoji", QString::fromUtf8("Tea \U0001F600!")},
        {"emoji beside CJK", QString::fromUtf8("\u4e2d\U0001F600 tea")},
        {"arabic with its direction marks",
         QStringLiteral("\u200f\u0627\u0644\u0645\u062c\u0645\u0648\u0639 \u20661,250.50\u2069")},
    };
    for (const PaperWidth& paper : {PaperWidth(QStringLiteral("80mm")), PaperWidth(QStringLiteral("58mm"))}) {
        const auto layout = escPosPaperLayout(paper);
        // An empty receipt on the same paper supplies the 10 layout bytes, as escPosBody leaves
        // them unchecked and the two papers differ in them.
        const QByteArray start = renderEscPos({}, paper).left(10);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " on " + paper->toStdString());
            const QByteArray bytes = renderEscPos({ReceiptTextNode{c.text}}, paper);
            ASSERT_TRUE(bytes.startsWith(start));
            const auto picture = escPosPictureAt(bytes.mid(start.size()));
            ASSERT_TRUE(picture.has_value()) << escPosHex(bytes).left(120).toStdString();
            EXPECT_EQ(picture->width, layout.widthDots);
            EXPECT_EQ(picture->height, 24);
            EXPECT_TRUE(picture->inkIn(0, picture->width));
            // Nothing may stand between the picture and the closing bytes: no line feed, and no
            // second copy of the text.
            EXPECT_EQ(escPosHex(picture->rest), escPosHex(escPosBytes(kEscPosEnd)));
        }
    }

    // a label and a value the code pages lack keep their columns: the label from the left, the
    // value against the right edge, blank cells between them
    const QString label =
        QStringLiteral("\u0627\u0644\u0645\u062c\u0645\u0648\u0639");  // 7 letters, 14 cells
    const auto body = escPosBody(renderEscPos({ReceiptKeyValueNode{label, QStringLiteral("\u0661\u0662")}}));
    const auto picture = escPosPictureAt(body);
    ASSERT_TRUE(picture.has_value());
    // Cells are 12 dots wide. Dots 180 to 527 must stay white and the value's ink must fall in the
    // last four cells, dots 528 to 575, so a value that slipped left or a picture squeezed to its
    // text would fail.
    EXPECT_TRUE(picture->inkIn(0, 14 * 12));
    EXPECT_FALSE(picture->inkIn(15 * 12, 44 * 12));
    EXPECT_TRUE(picture->inkIn(44 * 12, 48 * 12));

    // a double-size title is a picture twice as high
    const auto title = escPosPictureAt(escPosBody(renderEscPos({ReceiptTextNode{
        .text = QStringLiteral("\u0625\u064a\u0635\u0627\u0644"), .role = ReceiptTextRole::title}})));
    ASSERT_TRUE(title.has_value());
    EXPECT_EQ(title->height, 48);
}

TEST(EscPosLogo, WidthIsRoundedToEightAndAtMostHalfThePrintWidth) {
    struct Case {
        QSize image;
        int widthDots;
        QSize printed;
    };
    // A raster row is made of whole bytes, so the width goes up to the next multiple of 8: 161
    // becomes 168. The height follows in proportion and is rounded down: 20 * 168 / 161 = 20.87
    // gives 20. Wider images are held to half the print width: 1000 on 384 dots becomes 192, with
    // 100 * 192 / 1000 = 19 rows.
    const Case cases[] = {
        {{100, 50}, 576, {104, 52}}, {{1000, 500}, 576, {288, 144}}, {{288, 10}, 576, {288, 10}},
        {{3, 3}, 576, {8, 8}},       {{1000, 100}, 384, {192, 19}},  {{400, 400}, 336, {168, 168}},
        {{161, 20}, 336, {168, 20}}, {{167, 10}, 336, {168, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.image.width()) + " on " + std::to_string(c.widthDots));
        QImage image(c.image, QImage::Format_RGB32);
        image.fill(Qt::black);
        const QImage raster = PosReceiptEscPosDocumentRenderer::logoRaster(pngOfImage(image), c.widthDots);
        EXPECT_EQ(raster.size(), c.printed);
    }
    // Bytes that can't be read as an image, and no bytes at all, give a null image rather than an
    // error, so a bad logo does not stop the receipt.
    EXPECT_TRUE(PosReceiptEscPosDocumentRenderer::logoRaster("not an image", 576).isNull());
    EXPECT_TRUE(PosReceiptEscPosDocumentRenderer::logoRaster({}, 576).isNull());
}

TEST(EscPosLogo, PixelsAreBlendedOverWhiteAndMostlyDarkLogosPrintInverted) {
    // alpha 64 over white gives luminance 191 (black), alpha 63 gives 192 (white)
    QImage alpha(16, 1, QImage::Format_ARGB32);
    alpha.fill(Qt::transparent);
    alpha.setPixel(0, 0, qRgba(0, 0, 0, 64));
    alpha.setPixel(1, 0, qRgba(0, 0, 0, 63));
    alpha.setPixel(2, 0, qRgba(191, 191, 191, 255));
    alpha.setPixel(3, 0, qRgba(192, 192, 192, 255));
    alpha.setPixel(4, 0, qRgba(255, 0, 0, 255));  // 76: black
    const QImage blended = PosReceiptEscPosDocumentRenderer::logoRaster(pngOfImage(alpha), 576);
    const bool expected[] = {true, false, true, false, true, false};
    for (int x = 0; x < 6; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(qRed(blended.pixel(x, 0)) == 0, expected[x]);
    }

    // 80 % black with white lettering, opaque: the lettering prints
    QImage dark(40, 5, QImage::Format_ARGB32);
    dark.fill(Qt::black);
    // One white row out of five leaves 160 of 200 pixels dark. After the inversion the white row
    // must be ink and the rows around it paper.
    for (int x = 0; x < 40; ++x) dark.setPixel(x, 2, qRgb(255, 255, 255));
    const QImage inverted = PosReceiptEscPosDocumentRenderer::logoRaster(pngOfImage(dark), 576);
    EXPECT_EQ(qRed(inverted.pixel(3, 2)), 0);
    EXPECT_EQ(qRed(inverted.pixel(3, 0)), 255);

    // one transparent pixel: printed as it is
    dark.setPixel(0, 0, qRgba(0, 0, 0, 0));
    const QImage normal = PosReceiptEscPosDocumentRenderer::logoRaster(pngOfImage(dark), 576);
    EXPECT_EQ(qRed(normal.pixel(3, 2)), 255);
    EXPECT_EQ(qRed(normal.pixel(3, 0)), 0);

    // exactly 65 % dark is not enough; all dark has no lettering to print
    QImage edge(40, 20, QImage::Format_RGB32);
    edge.fill(Qt::white);
    // 13 of 20 rows are 520 of 800 pixels, exactly 65 %, and the image prints as it is. The one
    // pixel added below makes 521, which passes the limit, so the corner turns from black to
    // white. The all-black image is far over the limit but must stay black, or it would print as
    // an empty area.
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 40; ++x) edge.setPixel(x, y, qRgb(0, 0, 0));
    EXPECT_EQ(qRed(PosReceiptEscPosDocumentRenderer::logoRaster(pngOfImage(edge), 576).pixel(0, 0)), 0);
    edge.setPixel(0, 13, qRgb(0, 0, 0));
    EXPECT_EQ(qRed(PosReceiptEscPosDocumentRenderer::logoRaster(pngOfImage(edge), 576).pixel(0, 0)), 255);
    QImage allDark(40, 20, QImage::Format_RGB32);
    allDark.fill(Qt::black);
    EXPECT_EQ(qRed(PosReceiptEscPosDocumentRenderer::logoRaster(pngOfImage(allDark), 576).pixel(0, 0)), 0);
}

TEST(EscPosLogo, TheLogoNodeSendsTheRasterCentredAndFeedsOneLine) {
    QImage logo(16, 2, QImage::Format_RGB32);
    logo.fill(Qt::white);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 8; ++x) logo.setPixel(x, y, qRgb(0, 0, 0));
    // Eight black and eight white dots make each row FF 00: two bytes a row, two rows. The closing
    // 1B 64 01 feeds the line.
    EXPECT_EQ(escPosHex(escPosBody(
                  renderEscPos({ReceiptCompanyLogoNode{}}, QStringLiteral("80mm"), pngOfImage(logo)))),
              escPosHex(escPosBytes("1B 61 31 1C 2E 1D 76 30 00 02 00 02 00 FF 00 FF 00 1B 64 01")));
    // With junk or without logo bytes the node sends nothing, not even the centring, so the style
    // of the next line is not disturbed.
    EXPECT_EQ(escPosHex(escPosBody(
                  renderEscPos({ReceiptCompanyLogoNode{}}, QStringLiteral("80mm"), QByteArray("junk")))),
              "");
    EXPECT_EQ(escPosHex(escPosBody(renderEscPos({ReceiptCompanyLogoNode{}}))), "");
}

TEST(EscPosDividers, BothStylesPrintTheSameTwoDotLineOverThePrintWidth) {
    for (const auto& divider : {ReceiptDividerNode::solid, ReceiptDividerNode::dotted}) {
        SCOPED_TRACE(int(divider.style));
        // As the first node after the reset, the divider has no centring or bold to undo and
        // starts directly with 1C 2E.
        EXPECT_EQ(escPosHex(escPosBody(renderEscPos({divider}))),
                  escPosHex(escPosBytes("1C 2E 1D 76 30 00 48 00 1A 00 00*864 FF*144 00*864")));
    }
    // The size of the raster follows the paper: 0x2A = 42 bytes are 336 dots, so 12 white rows
    // take 504 bytes and the 2 black ones 84. The height stays at 26 rows.
    EXPECT_EQ(escPosHex(escPosBody(renderEscPos({ReceiptDividerNode::solid}, QStringLiteral("50mm")))),
              escPosHex(escPosBytes("1C 2E 1D 76 30 00 2A 00 1A 00 00*504 FF*84 00*504")));
}

}  // namespace
}  // namespace pos_module
