/*
 * Checks the receipt document's own types and helpers without the builder: the order of
 * enumerators and node kinds, the merging of neighbouring dividers, the alignment of table cells,
 * and the text dump. Divider cases are written as short letter codes, which one helper turns into
 * nodes and another turns back. The dump tests share one sample document that holds every node
 * kind, and they change copies of it by node position. Other tests compare receipts through this
 * dump, so it has to be as exact as equality.
 */
#include "pos_module/src/receipt/render/receipt_render_document.h"
#include "pos_module/src/receipt/render/receipt_render_dump.h"

#include <gtest/gtest.h>

#include <string>

namespace pos_module {
namespace {

// The renderers pick styles by these positions; a reordering must fail here.
TEST(ReceiptRenderDocumentTest, EnumerationsKeepTheirPositions) {
    // A value added at the end passes unnoticed, while one put in before these shifts those after
    // it and fails.
    EXPECT_EQ(static_cast<int>(ReceiptTextRole::company), 0);
    EXPECT_EQ(static_cast<int>(ReceiptTextRole::title), 1);
    EXPECT_EQ(static_cast<int>(ReceiptTextRole::left), 2);
    EXPECT_EQ(static_cast<int>(ReceiptTextRole::center), 3);
    EXPECT_EQ(static_cast<int>(ReceiptTextRole::etims), 4);
    EXPECT_EQ(static_cast<int>(ReceiptTextRole::supporting), 5);
    EXPECT_EQ(static_cast<int>(ReceiptKeyValueStyle::balanced), 0);
    EXPECT_EQ(static_cast<int>(ReceiptKeyValueStyle::naturalTitle), 1);
    EXPECT_EQ(static_cast<int>(ReceiptDividerStyle::solid), 0);
    EXPECT_EQ(static_cast<int>(ReceiptDividerStyle::dotted), 1);
    EXPECT_EQ(static_cast<int>(ReceiptTableCellAlignment::left), 0);
    EXPECT_EQ(static_cast<int>(ReceiptTableCellAlignment::center), 1);
    EXPECT_EQ(static_cast<int>(ReceiptTableCellAlignment::right), 2);
}

TEST(ReceiptRenderDocumentTest, NodeKindsStandInTheirOrder) {
    // A new node kind fails here first, wherever it is added, so its position has to be settled
    // and listed below.
    EXPECT_EQ(std::variant_size_v<ReceiptRenderNode>, 7u);
    // The index depends only on the type held, so empty nodes are enough.
    EXPECT_EQ(ReceiptRenderNode(ReceiptPaymentGroupNode{}).index(), 0u);
    EXPECT_EQ(ReceiptRenderNode(ReceiptTableNode{}).index(), 1u);
    EXPECT_EQ(ReceiptRenderNode(ReceiptDividerNode{}).index(), 2u);
    EXPECT_EQ(ReceiptRenderNode(ReceiptKeyValueNode{}).index(), 3u);
    EXPECT_EQ(ReceiptRenderNode(ReceiptTextNode{}).index(), 4u);
    EXPECT_EQ(ReceiptRenderNode(ReceiptQrCodeNode{}).index(), 5u);
    EXPECT_EQ(ReceiptRenderNode(ReceiptCompanyLogoNode{}).index(), 6u);
}

// Short names for the collapse table: S solid, D dotted, T text, K key-value, L logo.
std::vector<ReceiptRenderNode> nodesOf(std::string_view code) {
    std::vector<ReceiptRenderNode> nodes;
    int n = 0;
    for (const char c : code) {
        // The number counts letters, dividers included, so texts within one code differ: "TDDT"
        // gives the texts "1" and "4". That lets a test notice nodes that were swapped or
        // replaced, which their kind alone would not show.
        const QString text = QString::number(++n);
        // A letter without a case adds no node but still uses up a number.
        switch (c) {
            case 'S':
                nodes.emplace_back(ReceiptDividerNode::solid);
                break;
            case 'D':
                nodes.emplace_back(ReceiptDividerNode::dotted);
                break;
            case 'T':
                nodes.emplace_back(ReceiptTextNode{.text = text, .role = ReceiptTextRole::left});
                break;
            case 'K':
                nodes.emplace_back(ReceiptKeyValueNode{.label = text, .value = text});
                break;
            case 'L':
                nodes.emplace_back(ReceiptCompanyLogoNode{});
                break;
        }
    }
    return nodes;
}

// The reverse of nodesOf: the nodes made from "TSDT" give "TSDT" again. Tables, payment groups and
// QR codes have no letter and are left out silently, so it suits only nodes that nodesOf can make.
std::string codeOf(const std::vector<ReceiptRenderNode>& nodes) {
    std::string code;
    for (const auto& node : nodes) {
        if (const auto* d = std::get_if<ReceiptDividerNode>(&node))
            code += d->style == ReceiptDividerStyle::solid ? 'S' : 'D';
        else if (std::holds_alternative<ReceiptTextNode>(node))
            code += 'T';
        else if (std::holds_alternative<ReceiptKeyValueNode>(node))
            code += 'K';
        else if (std::holds_alternative<ReceiptCompanyLogoNode>(node))
            code += 'L';
    }
    return code;
}

TEST(ReceiptRenderDocumentTest, CollapseDividersKeepsTheFirstOfEachRun) {
    struct Case {
        const char* nodes;
        const char* kept;
    };
    // Each case gives the nodes that go in and those that must remain. In "SDSDT" the first four
    // letters are one run, of which only the leading S is kept, hence "ST".
    constexpr Case kCases[] = {
        {"", ""},
        {"TDDT", "TDT"},         // an empty section's divider and the next one's appear once
        {"TSDT", "TST"},         // a solid then a dotted divider keeps the solid one
        {"TDST", "TDT"},         // and a dotted then a solid keeps the dotted one
        {"STK", "STK"},          // a leading divider stays
        {"TKD", "TKD"},          // a trailing divider stays
        {"SDSDT", "ST"},         // a leading run shrinks to its first
        {"TDDDD", "TD"},         // a trailing run too
        {"LTDKDTD", "LTDKDTD"},  // single dividers between other nodes all stay
        {"D", "D"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.nodes);
        const auto input = nodesOf(c.nodes);
        // The input stays available, as it is filtered again below for the comparison.
        const auto kept = collapseDividers(input);
        EXPECT_EQ(codeOf(kept), c.kept);
        // the other nodes keep their order and contents
        std::vector<ReceiptRenderNode> others;
        // Dividers are dropped from both lists, which leaves the nodes that collapsing must not
        // touch.
        for (const auto& node : input)
            if (!std::holds_alternative<ReceiptDividerNode>(node)) others.push_back(node);
        std::vector<ReceiptRenderNode> keptOthers;
        for (const auto& node : kept)
            if (!std::holds_alternative<ReceiptDividerNode>(node)) keptOthers.push_back(node);
        // The code compares kinds only; this compares contents. For "TDDT" both lists must hold
        // "1" and then "4", so a lost or exchanged text fails even where the letters agree.
        EXPECT_EQ(keptOthers, others);
    }
}

TEST(ReceiptRenderDocumentTest, NormalizeCellAlignmentSetsEdgesAndCentres) {
    using A = ReceiptTableCellAlignment;
    struct Case {
        std::size_t cells;
        std::vector<A> expected;
    };
    // With a single cell, the first is also the last, and left wins over right. An empty row stays
    // empty.
    const Case kCases[] = {
        {0, {}},
        {1, {A::left}},
        {2, {A::left, A::right}},
        {4, {A::left, A::center, A::center, A::right}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.cells);
        std::vector<ReceiptTableCellNode> cells;
        // Cells start out aligned right, so any but the last that is passed over keeps a wrong
        // value. The flex starts at 2, apart from the default of 1, and differs from cell to cell,
        // so a reset or swapped one is noticed.
        for (std::size_t i = 0; i < c.cells; ++i)
            cells.push_back(
                {.text = QStringLiteral("c%1\nx").arg(i), .flex = int(i) + 2, .alignment = A::right});
        const auto normalized = normalizeCellAlignment(cells);
        // The sizes must agree before the loop indexes the result, or it could read past the end;
        // hence an assertion that stops the test.
        ASSERT_EQ(normalized.size(), c.cells);
        for (std::size_t i = 0; i < c.cells; ++i) {
            EXPECT_EQ(normalized[i].alignment, c.expected[i]);
            EXPECT_EQ(normalized[i].text, cells[i].text);
            EXPECT_EQ(normalized[i].flex, cells[i].flex);
        }
    }
}

// The tests below reach nodes by position: text at 1, divider at 2, key-value at 3, table at 4,
// payment group at 5 and QR code at 7. A node put in between shifts them, and std::get then throws
// or the wrong node is edited. Each call builds a new document.
ReceiptRenderDocument sampleDocument() {
    // The first row fills in the specification, serials and a sub-row; the second gives a single
    // cell its text and leaves the rest at the defaults. The quotes and the line break are there
    // to test the dump's escaping.
    ReceiptTableNode goods{
        .header = {{.text = QStringLiteral("Item"), .flex = 2, .alignment = ReceiptTableCellAlignment::left},
                   {.text = QStringLiteral("Price"),
                    .flex = 1,
                    .alignment = ReceiptTableCellAlignment::right}},
        .rows = {{.cells = {{.text = QStringLiteral("Tea \"green\""), .flex = 2},
                            {.text = QStringLiteral("10.00\n16%"),
                             .flex = 1,
                             .alignment = ReceiptTableCellAlignment::right}},
                  .specification = QStringLiteral("500g"),
                  .serials = {QStringLiteral("SN1"), QStringLiteral("SN2")},
                  .subRows = {{.text = QStringLiteral("+ cup"), .role = ReceiptTextRole::supporting}}},
                 {.cells = {{.text = QStringLiteral("Bag")}}}},
    };
    // The logo's bytes are held apart from the node that marks its place, so a document may have
    // the node and no bytes.
    return ReceiptRenderDocument{
        .logo = std::nullopt,
        .nodes = {ReceiptCompanyLogoNode{},
                  ReceiptTextNode{
                      .text = QStringLiteral("Sales Receipt"), .role = ReceiptTextRole::title, .bold = true},
                  ReceiptDividerNode::solid,
                  ReceiptKeyValueNode{.label = QStringLiteral("No."),
                                      .value = QStringLiteral("S-1"),
                                      .style = ReceiptKeyValueStyle::naturalTitle},
                  goods,
                  ReceiptPaymentGroupNode{
                      .title = QStringLiteral("Payment 1"),
                      .time = std::nullopt,
                      .lines = {{.label = QStringLiteral("Cash"), .value = QStringLiteral("10.00")}}},
                  ReceiptDividerNode::dotted,
                  ReceiptQrCodeNode{.data = QStringLiteral("https://etims.example/v?a=1")}},
    };
}

TEST(ReceiptRenderDocumentTest, DumpWritesOneLinePerNode) {
    // The doubled backslashes stand for a backslash in the dump itself: a line break within a text
    // is written as two characters and doesn't start a new line. A missing value is a bare none,
    // while an empty text would have quotes. Fields the sample leaves out show their defaults,
    // such as flex=1 and left for "Bag". No line break follows the last node.
    const QString expected = QStringLiteral(
        "CompanyLogo\n"
        "Text role=title bold=true \"Sales Receipt\"\n"
        "Divider style=solid\n"
        "KeyValue style=naturalTitle bold=false \"No.\" \"S-1\"\n"
        "Table header=[(\"Item\" flex=2 left), (\"Price\" flex=1 right)] rows=["
        "{cells=[(\"Tea \\\"green\\\"\" flex=2 left), (\"10.00\\n16%\" flex=1 right)] specification=\"500g\" "
        "serials=[\"SN1\", \"SN2\"] subRows=[(supporting bold=false \"+ cup\")]}, "
        "{cells=[(\"Bag\" flex=1 left)] specification=none serials=[] subRows=[]}]\n"
        "PaymentGroup title=\"Payment 1\" time=none lines=[(balanced bold=false \"Cash\" \"10.00\")]\n"
        "Divider style=dotted\n"
        "QrCode data=\"https://etims.example/v?a=1\"");
    EXPECT_EQ(dumpReceiptDocument(sampleDocument()), expected);

    auto withLogo = sampleDocument();
    // Seven bytes that needn't be a real picture, since the dump gives only their number. Two
    // logos of equal length therefore look the same in it.
    withLogo.logo = QByteArray("PNG1234");
    EXPECT_TRUE(dumpReceiptDocument(withLogo).startsWith(QStringLiteral("Logo bytes=7\nCompanyLogo\n")));
}

// Documents that differ in any field must differ in their dump as in their equality, or the
// builder's comparisons would pass over a wrong receipt.
TEST(ReceiptRenderDocumentTest, DumpAndEqualityTellEveryFieldApart) {
    const auto base = sampleDocument();
    std::vector<std::pair<const char*, ReceiptRenderDocument>> changed;
    // Each edit works on its own copy of the base, so every entry differs from it in just the one
    // thing its name says, and edits don't add up.
    auto change = [&](const char* what, auto edit) {
        auto d = base;
        edit(d);
        changed.emplace_back(what, std::move(d));
    };
    change("text bold", [](auto& d) { std::get<ReceiptTextNode>(d.nodes[1]).bold = false; });
    change("text role",
           [](auto& d) { std::get<ReceiptTextNode>(d.nodes[1]).role = ReceiptTextRole::center; });
    change("divider style", [](auto& d) { d.nodes[2] = ReceiptDividerNode::dotted; });
    change("key-value style",
           [](auto& d) { std::get<ReceiptKeyValueNode>(d.nodes[3]).style = ReceiptKeyValueStyle::balanced; });
    change("cell flex", [](auto& d) { std::get<ReceiptTableNode>(d.nodes[4]).header[0].flex = 3; });
    // This row had no specification. Now it has one that is empty, and the dump must tell the two
    // apart: "" against none.
    change("empty specification",
           [](auto& d) { std::get<ReceiptTableNode>(d.nodes[4]).rows[1].specification = QString(); });
    change("serials", [](auto& d) { std::get<ReceiptTableNode>(d.nodes[4]).rows[0].serials.pop_back(); });
    change("payment time",
           [](auto& d) { std::get<ReceiptPaymentGroupNode>(d.nodes[5]).time = QStringLiteral("--"); });
    // A space at the end is visible in the dump only because the text stands in quotes.
    change("qr data", [](auto& d) { std::get<ReceiptQrCodeNode>(d.nodes[7]).data += QLatin1Char(' '); });
    // Written out raw, this break would add a line to the dump, which the count below would catch.
    change("text with a line break",
           [](auto& d) { std::get<ReceiptTextNode>(d.nodes[1]).text = QStringLiteral("Sales\nReceipt"); });
    for (const auto& [what, d] : changed) {
        SCOPED_TRACE(what);
        EXPECT_NE(d, base);
        EXPECT_NE(dumpReceiptDocument(d), dumpReceiptDocument(base));
        // Without a logo line, eight nodes make eight lines and so seven breaks. The edits keep
        // the number of nodes, so the base's count holds for all of them. The size is made signed
        // before 1 is taken off.
        EXPECT_EQ(dumpReceiptDocument(d).count(QLatin1Char('\n')), qsizetype(base.nodes.size()) - 1);
    }
    // A newly built sample still equals the base, so no edit reached it through its copy.
    EXPECT_EQ(sampleDocument(), base);
}

}  // namespace
}  // namespace pos_module
