/*
 * Turns an order into PDF blocks in three steps: build the render document, load the logo and
 * font, then pass each node through a single renderer. The parameters are held by value, so they
 * stay valid while the logo is awaited.
 */
#include "pos_module/src/receipt/render/build_receipt_pdf_blocks.h"

#include "data_module/src/entity/etims_info_entity.h"
#include "data_module/src/entity/receipt_entity.h"
#include "data_module/src/vo/orders_vo.h"
#include "pos_module/src/receipt/render/receipt_pdf_node_renderer.h"
#include "pos_module/src/receipt/render/receipt_pdf_resources.h"
#include "pos_module/src/receipt/render/receipt_render_document_builder.h"

namespace pos_module {

namespace {
constexpr double kPreviewDividerThickness = 0.3;
constexpr double kDividerThickness = 0.5;
}  // namespace

QCoro::Task<data_module::PricingResult<std::vector<PdfBlockPtr>>> buildReceiptPdfBlocks(
    data_module::OrdersVo order, EtimsPrintData printData,
    std::optional<data_module::ReceiptEntity> receiptTemplate, ReceiptPdfBlocksParams params) {
    auto document = ReceiptRenderDocumentBuilder::build(order, printData, receiptTemplate);
    // A failed document returns its failure here, before any logo or font is loaded.
    if (document.isLeft()) co_return core_module::Left{document.left()};
    auto logo = co_await loadReceiptLogoBytes(receiptTemplate);
    // One renderer serves all nodes, so they share the font, logo, divider thickness and text
    // scale. The logo is moved into it and must not be used afterwards.
    ReceiptPdfNodeRenderer renderer(
        {.fontFamily = loadReceiptFont().family,
         .logoBytes = std::move(logo),
         .enhanceSmallText = params.enhanceSmallText,
         .dividerThickness = params.isPreview ? kPreviewDividerThickness : kDividerThickness,
         .textScale = params.textScale});
    std::vector<PdfBlockPtr> blocks;
    blocks.reserve(document.right().nodes.size());
    for (const auto& node : document.right().nodes) blocks.push_back(renderer.render(node));
    co_return core_module::Right{std::move(blocks)};
}

}  // namespace pos_module
