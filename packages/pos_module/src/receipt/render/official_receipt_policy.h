#pragma once

#include "pos_module/src/receipt/render/receipt_render_document.h"

#include <optional>
#include <string>
#include <vector>

namespace data_module {
struct EtimsInfoEntity;
struct ReceiptTotal;
}  // namespace data_module

namespace pos_module {

// Whether a receipt shows the tax authority's official block; only finalReceipt and
// offlineFallback print it.
enum class OfficialReceiptRenderMode { hidden, pendingOnly, finalReceipt, offlineFallback };

// One band of the authority's tax breakdown, with its texts as received.
struct OfficialTaxBand {
    std::string name;
    std::string rate;
    std::string taxAmount;
    std::string taxableAmount;

    bool operator==(const OfficialTaxBand&) const = default;
};

using EtimsPrintData = std::optional<data_module::EtimsInfoEntity>;

OfficialReceiptRenderMode officialReceiptRenderMode(const EtimsPrintData& printData);
bool showsOfficialReceipt(const EtimsPrintData& printData);
// The trimmed verification URL the QR code holds: etimsUrl for a final receipt, offlineUrl for the
// offline fallback; none otherwise.
std::optional<std::string> officialQrData(const EtimsPrintData& printData);
// The complete bands A to E: every text non-blank, rate and amounts finite numbers.
std::vector<OfficialTaxBand> officialTaxBands(const EtimsPrintData& printData);

// The band table under its heading; empty without a complete band.
std::vector<ReceiptRenderNode> buildOfficialTaxBandSection(
    const std::optional<data_module::ReceiptTotal>& totals, const EtimsPrintData& printData);
// The control unit lines and the QR code; empty when the block is not shown. A return receipt
// (status 2) dates them with the credit note.
std::vector<ReceiptRenderNode> buildOfficialScuSection(const EtimsPrintData& printData, bool isReturnReceipt);

}  // namespace pos_module
