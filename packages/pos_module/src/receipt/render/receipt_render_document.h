#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace pos_module {

// The renderers pick a text node's style by the position of its role: never reorder these values.
enum class ReceiptTextRole { company, title, left, center, etims, supporting };
enum class ReceiptKeyValueStyle { balanced, naturalTitle };
enum class ReceiptDividerStyle { solid, dotted };
enum class ReceiptTableCellAlignment { left, center, right };

// One free text line or paragraph; the text may hold "\n".
struct ReceiptTextNode {
    QString text;
    ReceiptTextRole role = ReceiptTextRole::left;
    bool bold = false;

    bool operator==(const ReceiptTextNode&) const = default;
};

// A label on the left and a value on the right; an empty value makes a heading line.
struct ReceiptKeyValueNode {
    QString label;
    QString value;
    bool bold = false;
    ReceiptKeyValueStyle style = ReceiptKeyValueStyle::balanced;

    bool operator==(const ReceiptKeyValueNode&) const = default;
};

struct ReceiptDividerNode {
    ReceiptDividerStyle style = ReceiptDividerStyle::solid;

    static const ReceiptDividerNode solid;
    static const ReceiptDividerNode dotted;

    bool operator==(const ReceiptDividerNode&) const = default;
};

// Marks the place of the company logo; the renderer draws the bytes it was given, or nothing.
struct ReceiptCompanyLogoNode {
    bool operator==(const ReceiptCompanyLogoNode&) const = default;
};

// The text of a QR code (a verification URL); never blank.
struct ReceiptQrCodeNode {
    QString data;

    bool operator==(const ReceiptQrCodeNode&) const = default;
};

struct ReceiptTableCellNode {
    QString text;  // may hold "\n" (a price with its tax rate under it)
    int flex = 1;  // share of the line
    ReceiptTableCellAlignment alignment = ReceiptTableCellAlignment::left;
    // a name wraps between its words and takes the room the other columns leave; the others
    // (money, quantities, rates) are never wrapped
    bool wraps = false;

    bool operator==(const ReceiptTableCellNode&) const = default;
};

struct ReceiptTableRowNode {
    std::vector<ReceiptTableCellNode> cells;
    std::optional<QString> specification;  // absent or empty: no line under the row
    std::vector<QString> serials;
    std::vector<ReceiptTextNode> subRows;  // promotion items, add-on price

    bool operator==(const ReceiptTableRowNode&) const = default;
};

struct ReceiptTableNode {
    std::vector<ReceiptTableCellNode> header;  // empty: no header row
    std::vector<ReceiptTableRowNode> rows;

    bool operator==(const ReceiptTableNode&) const = default;
};

struct ReceiptPaymentGroupNode {
    QString title;
    std::optional<QString> time;
    std::vector<ReceiptKeyValueNode> lines;

    bool operator==(const ReceiptPaymentGroupNode&) const = default;
};

// Exactly these seven kinds; both renderers handle each of them.
using ReceiptRenderNode =
    std::variant<ReceiptPaymentGroupNode, ReceiptTableNode, ReceiptDividerNode, ReceiptKeyValueNode,
                 ReceiptTextNode, ReceiptQrCodeNode, ReceiptCompanyLogoNode>;

// The one intermediate form of every POS receipt, top to bottom; it carries no layout measures.
struct ReceiptRenderDocument {
    // Encoded logo image; the builder leaves it empty, the ESC/POS path fills a copy.
    std::optional<QByteArray> logo;
    std::vector<ReceiptRenderNode> nodes;

    bool operator==(const ReceiptRenderDocument&) const = default;
};

// Drops every divider whose preceding kept node is a divider: a run keeps its first one, with its
// style; a leading or trailing divider stays.
std::vector<ReceiptRenderNode> collapseDividers(const std::vector<ReceiptRenderNode>& nodes);

// First cell left, last cell right (from two cells on), the others centred; text and flex kept.
std::vector<ReceiptTableCellNode> normalizeCellAlignment(std::vector<ReceiptTableCellNode> cells);

}  // namespace pos_module
