#pragma once

#include "data_module/src/domain/exception/pricing_failure.h"
#include "pos_module/src/receipt/render/official_receipt_policy.h"
#include "pos_module/src/receipt/render/receipt_pdf_block.h"

#include <QCoro/QCoroTask>

#include <optional>
#include <vector>

namespace data_module {
struct OrdersVo;
struct ReceiptEntity;
}  // namespace data_module

namespace pos_module {

struct ReceiptPdfBlocksParams {
    bool enhanceSmallText = false;
    bool isPreview = false;  // previews draw dividers 0.3 points thick, every other PDF 0.5
    double textScale = 1;
};

// The PDF blocks of an order's receipt in node order: builds the document, awaits the company
// logo, loads the receipt font and renders every node. Fails only as the document builder does.
QCoro::Task<data_module::PricingResult<std::vector<PdfBlockPtr>>> buildReceiptPdfBlocks(
    data_module::OrdersVo order, EtimsPrintData printData,
    std::optional<data_module::ReceiptEntity> receiptTemplate, ReceiptPdfBlocksParams params);

}  // namespace pos_module
