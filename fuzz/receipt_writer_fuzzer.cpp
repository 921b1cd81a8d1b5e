// The receipt writers fed random receipts: the ESC/POS bytes of a thermal printer and the
// receipt PDF, for each paper width.
#include "core_base/generated/l10n/l10n.h"
#include "pos_module/src/receipt/escpos/pos_receipt_esc_pos_document_renderer.h"
#include "pos_module/src/receipt/pdf/receipt_paper_layout.h"
#include "pos_module/src/receipt/pdf/receipt_pdf_pages.h"
#include "pos_module/src/receipt/render/receipt_pdf_node_renderer.h"
#include "tests/support/await_task.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QGuiApplication>

#include <memory>
#include <string>
#include <vector>

namespace {

// Takes at most 200 bytes. In the input, a backslash followed by another character ends the string
// early and a doubled one stands for a single backslash, so later fields still get bytes. Bytes
// that are not valid UTF-8 become replacement characters.
QString receiptFuzzText(FuzzedDataProvider& input) {
    return QString::fromStdString(input.ConsumeRandomLengthString(200));
}

// Braced initializers run left to right, so the same input builds the same cell again. The integer
// range starts at -2, so zero and negative values reach the writers too.
pos_module::ReceiptTableCellNode receiptFuzzCell(FuzzedDataProvider& input) {
    return {receiptFuzzText(input), input.ConsumeIntegralInRange(-2, 12),
            static_cast<pos_module::ReceiptTableCellAlignment>(input.ConsumeIntegralInRange(0, 2))};
}

// Builds one node of a kind the input picks, with a bounded number of parts. Once the input runs
// out, the provider gives range minimums, false and empty strings, so an exhausted input ends as
// case 0 with an empty group.
pos_module::ReceiptRenderNode receiptFuzzNode(FuzzedDataProvider& input) {
    using namespace pos_module;
    switch (input.ConsumeIntegralInRange(0, 6)) {
        case 0: {
            ReceiptPaymentGroupNode group{receiptFuzzText(input), std::nullopt, {}};
            if (input.ConsumeBool()) group.time = receiptFuzzText(input);
            for (int i = input.ConsumeIntegralInRange(0, 4); i > 0; --i)
                group.lines.push_back({receiptFuzzText(input), receiptFuzzText(input), input.ConsumeBool()});
            return group;
        }
        case 1: {
            ReceiptTableNode table;
            for (int i = input.ConsumeIntegralInRange(0, 5); i > 0; --i)
                table.header.push_back(receiptFuzzCell(input));
            // Header and rows draw their cell counts apart, so a row may have five cells under a
            // header of two, or none at all.
            for (int r = input.ConsumeIntegralInRange(0, 6); r > 0; --r) {
                ReceiptTableRowNode row;
                for (int i = input.ConsumeIntegralInRange(0, 5); i > 0; --i)
                    row.cells.push_back(receiptFuzzCell(input));
                if (input.ConsumeBool()) row.specification = receiptFuzzText(input);
                for (int i = input.ConsumeIntegralInRange(0, 3); i > 0; --i)
                    row.serials.push_back(receiptFuzzText(input));
                table.rows.push_back(std::move(row));
            }
            return table;
        }
        case 2:
            return input.ConsumeBool() ? ReceiptDividerNode::solid : ReceiptDividerNode::dotted;
        case 3:
            return ReceiptKeyValueNode{receiptFuzzText(input), receiptFuzzText(input), input.ConsumeBool(),
                                       static_cast<ReceiptKeyValueStyle>(input.ConsumeIntegralInRange(0, 1))};
        case 4:
            return ReceiptTextNode{receiptFuzzText(input),
                                   static_cast<ReceiptTextRole>(input.ConsumeIntegralInRange(0, 5)),
                                   input.ConsumeBool()};
        case 5: {
            QString data = receiptFuzzText(input);
            // An empty text is replaced, so a QR node made here always carries data.
            return ReceiptQrCodeNode{data.isEmpty() ? QStringLiteral("x") : data};
        }
        default:
            return ReceiptCompanyLogoNode{};
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Has to be set before the application is constructed, since Qt picks its platform plugin
    // then; offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static auto* application = new QGuiApplication(*argc, *argv);
    (void)application;
    // the receipt's headings come from the text table, as the application loads it at start
    pavu_test::await(core_module::S::load(core_module::intl::Locale("en")));
    return 0;
}

// Builds one document and hands it to both writers. There is no tolerating here, so an exception
// from a writer ends the run as a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    static const pos_module::PaperWidth kPapers[] = {QStringLiteral("58mm"), QStringLiteral("80mm"),
                                                     std::nullopt};
    const auto& paper = kPapers[input.ConsumeIntegralInRange(0, 2)];
    pos_module::ReceiptRenderDocument document;
    if (input.ConsumeBool()) {
        const auto logo = input.ConsumeRandomLengthString(512);
        document.logo = QByteArray(logo.data(), static_cast<qsizetype>(logo.size()));
    }
    // Stops when the input is used up, since further nodes would only be empty payment groups.
    for (int i = input.ConsumeIntegralInRange(0, 12); i > 0 && input.remaining_bytes() > 0; --i)
        document.nodes.push_back(receiptFuzzNode(input));

    (void)pos_module::PosReceiptEscPosDocumentRenderer::renderNow(document, paper);

    // The renderer gets the logo apart from the nodes, because the logo nodes made above carry no
    // bytes.
    pos_module::ReceiptPdfNodeRenderer renderer({.logoBytes = document.logo});
    std::vector<core_module::pdf_layout::PdfBlockPtr> blocks;
    for (const auto& node : document.nodes) blocks.push_back(renderer.render(node));
    (void)pos_module::writeReceiptPdfPage(blocks, pos_module::receiptRollFormat(paper));
    return 0;
}
