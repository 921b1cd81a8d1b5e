/*
 * Renders a receipt document as text by visiting its node variant with one overload per node type.
 * dumpReceiptDocument writes an optional logo line and then passes the nodes in order to
 * dumpReceiptNode, which hands each to NodeDumper. Tables and payment groups first turn their
 * nested parts into string lists through the small helpers and then join them, so a compound node
 * still fills a single line. Receipt texts go through quotedReceiptText, which keeps a line break
 * inside a text from splitting the output line. Nothing here holds state between calls.
 */
#include "pos_module/src/receipt/render/receipt_render_dump.h"

#include <QStringList>

namespace pos_module {

namespace {

// The backslash is escaped along with the control characters so that different texts stay
// different: a real line break gives \n, while a typed backslash followed by n gives \\n. The
// reserve covers the text and its two quotes; each escape adds one character beyond that.
QString quotedReceiptText(const QString& text) {
    QString out;
    out.reserve(text.size() + 2);
    out += QLatin1Char('"');
    for (const QChar c : text) {
        switch (c.unicode()) {
            case '"':
                out += QStringLiteral("\\\"");
                break;
            case '\\':
                out += QStringLiteral("\\\\");
                break;
            case '\n':
                out += QStringLiteral("\\n");
                break;
            case '\r':
                out += QStringLiteral("\\r");
                break;
            case '\t':
                out += QStringLiteral("\\t");
                break;
            default:
                out += c;
        }
    }
    out += QLatin1Char('"');
    return out;
}

// The word none is left unquoted, so an absent text differs from the text "none", which keeps its
// quotes, and from an empty text, which gives "".
QString optionalReceiptText(const std::optional<QString>& text) {
    return text ? quotedReceiptText(*text) : QStringLiteral("none");
}

QString boolText(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString dumpCell(const ReceiptTableCellNode& cell) {
    return u'(' + quotedReceiptText(cell.text) + QStringLiteral(" flex=") + QString::number(cell.flex) +
           u' ' + toString(cell.alignment) + u')';
}

// Joining the parts puts separators only between cells, so an empty list gives [] and no comma
// trails the last cell.
QString dumpCells(const std::vector<ReceiptTableCellNode>& cells) {
    QStringList parts;
    for (const auto& cell : cells) parts << dumpCell(cell);
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

// The short form for a text inside a list: it drops the "Text role=" lead of the top-level form,
// and the parentheses mark where one entry ends and the next begins.
QString dumpTextInList(const ReceiptTextNode& node) {
    return u'(' + toString(node.role) + QStringLiteral(" bold=") + boolText(node.bold) + u' ' +
           quotedReceiptText(node.text) + u')';
}

QString dumpKeyValueInList(const ReceiptKeyValueNode& node) {
    return u'(' + toString(node.style) + QStringLiteral(" bold=") + boolText(node.bold) + u' ' +
           quotedReceiptText(node.label) + u' ' + quotedReceiptText(node.value) + u')';
}

// The four keys are written even when there is nothing under them, so rows keep one shape: a row
// with no specification, serials or sub rows ends in specification=none serials=[] subRows=[]}.
QString dumpRow(const ReceiptTableRowNode& row) {
    QStringList serials;
    for (const auto& serial : row.serials) serials << quotedReceiptText(serial);
    QStringList subRows;
    for (const auto& sub : row.subRows) subRows << dumpTextInList(sub);
    return QStringLiteral("{cells=") + dumpCells(row.cells) + QStringLiteral(" specification=") +
           optionalReceiptText(row.specification) + QStringLiteral(" serials=[") +
           serials.join(QStringLiteral(", ")) + QStringLiteral("] subRows=[") +
           subRows.join(QStringLiteral(", ")) + QStringLiteral("]}");
}

// std::visit needs a matching call operator for every alternative of the node variant, so a new
// node type does not compile until it has an overload here.
struct NodeDumper {
    QString operator()(const ReceiptTextNode& n) const {
        return QStringLiteral("Text role=") + toString(n.role) + QStringLiteral(" bold=") + boolText(n.bold) +
               u' ' + quotedReceiptText(n.text);
    }
    QString operator()(const ReceiptKeyValueNode& n) const {
        return QStringLiteral("KeyValue style=") + toString(n.style) + QStringLiteral(" bold=") +
               boolText(n.bold) + u' ' + quotedReceiptText(n.label) + u' ' + quotedReceiptText(n.value);
    }
    QString operator()(const ReceiptDividerNode& n) const {
        return QStringLiteral("Divider style=") + toString(n.style);
    }
    // The node only marks the logo's place among the nodes, so there is no field to read; the byte
    // count comes from the document's own logo in dumpReceiptDocument.
    QString operator()(const ReceiptCompanyLogoNode&) const { return QStringLiteral("CompanyLogo"); }
    QString operator()(const ReceiptQrCodeNode& n) const {
        return QStringLiteral("QrCode data=") + quotedReceiptText(n.data);
    }
    QString operator()(const ReceiptTableNode& n) const {
        QStringList rows;
        for (const auto& row : n.rows) rows << dumpRow(row);
        return QStringLiteral("Table header=") + dumpCells(n.header) + QStringLiteral(" rows=[") +
               rows.join(QStringLiteral(", ")) + u']';
    }
    // The lines reuse the bracketed list form of a key-value node, and an unset time prints as an
    // unquoted none.
    QString operator()(const ReceiptPaymentGroupNode& n) const {
        QStringList lines;
        for (const auto& line : n.lines) lines << dumpKeyValueInList(line);
        return QStringLiteral("PaymentGroup title=") + quotedReceiptText(n.title) + QStringLiteral(" time=") +
               optionalReceiptText(n.time) + QStringLiteral(" lines=[") + lines.join(QStringLiteral(", ")) +
               u']';
    }
};

}  // namespace

// The switch has no default, which lets a compiler warn when a role is added without a name here.
QString toString(ReceiptTextRole role) {
    switch (role) {
        case ReceiptTextRole::company:
            return QStringLiteral("company");
        case ReceiptTextRole::title:
            return QStringLiteral("title");
        case ReceiptTextRole::left:
            return QStringLiteral("left");
        case ReceiptTextRole::center:
            return QStringLiteral("center");
        case ReceiptTextRole::etims:
            return QStringLiteral("etims");
        case ReceiptTextRole::supporting:
            return QStringLiteral("supporting");
    }
    // Reached only by a value outside the listed enumerators, such as one cast from an integer.
    return QStringLiteral("unknown");
}

QString toString(ReceiptKeyValueStyle style) {
    switch (style) {
        case ReceiptKeyValueStyle::balanced:
            return QStringLiteral("balanced");
        case ReceiptKeyValueStyle::naturalTitle:
            return QStringLiteral("naturalTitle");
    }
    return QStringLiteral("unknown");
}

QString toString(ReceiptDividerStyle style) {
    switch (style) {
        case ReceiptDividerStyle::solid:
            return QStringLiteral("solid");
        case ReceiptDividerStyle::dotted:
            return QStringLiteral("dotted");
    }
    return QStringLiteral("unknown");
}

QString toString(ReceiptTableCellAlignment alignment) {
    switch (alignment) {
        case ReceiptTableCellAlignment::left:
            return QStringLiteral("left");
        case ReceiptTableCellAlignment::center:
            return QStringLiteral("center");
        case ReceiptTableCellAlignment::right:
            return QStringLiteral("right");
    }
    return QStringLiteral("unknown");
}

QString dumpReceiptNode(const ReceiptRenderNode& node) {
    return std::visit(NodeDumper{}, node);
}

// The lines are joined, not terminated: the last one has no line break, and a document with
// neither logo nor nodes gives an empty string. A logo that is present but holds no bytes still
// gets its line, as "Logo bytes=0".
QString dumpReceiptDocument(const ReceiptRenderDocument& document) {
    QStringList lines;
    if (document.logo) lines << QStringLiteral("Logo bytes=") + QString::number(document.logo->size());
    for (const auto& node : document.nodes) lines << dumpReceiptNode(node);
    return lines.join(QLatin1Char('\n'));
}

}  // namespace pos_module
