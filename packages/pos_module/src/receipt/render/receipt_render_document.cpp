/*
 * Holds the shared divider values and the two clean-up steps applied to receipt nodes and table
 * cells before they are drawn.
 */
#include "pos_module/src/receipt/render/receipt_render_document.h"

namespace pos_module {

const ReceiptDividerNode ReceiptDividerNode::solid{ReceiptDividerStyle::solid};
const ReceiptDividerNode ReceiptDividerNode::dotted{ReceiptDividerStyle::dotted};

std::vector<ReceiptRenderNode> collapseDividers(const std::vector<ReceiptRenderNode>& nodes) {
    std::vector<ReceiptRenderNode> kept;
    kept.reserve(nodes.size());
    for (const auto& node : nodes) {
        const bool divider = std::holds_alternative<ReceiptDividerNode>(node);
        // Compares with the last kept node, not the last input: solid, dotted, text, dotted
        // becomes solid, text, dotted.
        if (divider && !kept.empty() && std::holds_alternative<ReceiptDividerNode>(kept.back())) continue;
        kept.push_back(node);
    }
    return kept;
}

std::vector<ReceiptTableCellNode> normalizeCellAlignment(std::vector<ReceiptTableCellNode> cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // The first test wins for a single cell, which stays left; four cells give left, center,
        // center, right.
        if (i == 0)
            cells[i].alignment = ReceiptTableCellAlignment::left;
        else if (i + 1 == cells.size())
            cells[i].alignment = ReceiptTableCellAlignment::right;
        else
            cells[i].alignment = ReceiptTableCellAlignment::center;
    }
    return cells;
}

}  // namespace pos_module
