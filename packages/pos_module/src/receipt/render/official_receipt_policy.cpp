/*
 * Decides whether and how an order's official tax data appears on a receipt, and builds the nodes
 * for it. The status, the five tax bands, the invoice identity and the two urls lead to one render
 * mode; the QR data and the SCU section both follow that mode, so they cannot disagree. The tax
 * band section depends on the bands alone. The functions keep no state and work the mode out again
 * on each call.
 */
#include "pos_module/src/receipt/render/official_receipt_policy.h"

#include "config_module/src/config.h"
#include "core_base/src/helper/app_date_format.h"
#include "data_module/src/domain/value_object/lenient_json.h"
#include "data_module/src/entity/etims_info_entity.h"
#include "data_module/src/entity/receipt_entity.h"
#include "data_module/src/helper/date_text.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/helper/utils/display_text.h"

#include <QRegularExpression>

namespace pos_module {

namespace {

constexpr int64_t kPendingStatus = 1;
constexpr int64_t kConfirmedStatus = 2;
constexpr int64_t kOfflineConfirmedStatus = 4;
// Must equal the number of bands listed in officialTaxBands: with a higher number no receipt would
// ever count as complete.
constexpr std::size_t kTaxBandCount = 5;

using data_module::lenient::trimmed;

bool isNonBlank(const std::optional<std::string>& text) {
    return text && !trimmed(*text).empty();
}
bool isNonBlank(const std::string& text) {
    return !trimmed(text).empty();
}

// Missing text and text of spaces only both become an empty string, so callers need not tell them
// apart.
QString trimmedText(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(std::string(trimmed(*text))) : QString();
}

// An integer or a decimal, optionally signed; NaN, Infinity, exponents and percent signs fail.
bool isFiniteBandNumber(const std::string& text) {
    // At least one digit is required: "16", "-0.5", "5." and ".5" pass, while "." and an empty
    // text do not. Thousands separators fail too, so "1,000.00" makes its band incomplete.
    static const QRegularExpression number(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)$)"));
    return number.match(QString::fromStdString(std::string(trimmed(text)))).hasMatch();
}

// A band counts only as a whole: one blank field or one amount that is not a number drops all of
// it. An amount of "0" is valid, so a band without sales still counts. The checks ignore outer
// spaces, but the band keeps the text as received.
std::optional<OfficialTaxBand> completeBand(const std::optional<std::string>& name,
                                            const std::optional<std::string>& rate,
                                            const std::optional<std::string>& taxableAmount,
                                            const std::optional<std::string>& taxAmount) {
    if (!isNonBlank(name) || !isNonBlank(rate) || !isNonBlank(taxableAmount) || !isNonBlank(taxAmount))
        return std::nullopt;
    if (!isFiniteBandNumber(*rate) || !isFiniteBandNumber(*taxableAmount) || !isFiniteBandNumber(*taxAmount))
        return std::nullopt;
    return OfficialTaxBand{
        .name = *name, .rate = *rate, .taxAmount = *taxAmount, .taxableAmount = *taxableAmount};
}

// Any one of the four identifiers is enough. A receipt number of 0 does not count as one.
bool invoiceIdentified(const data_module::EtimsInfoEntity& info) {
    return isNonBlank(info.serialNumber) || isNonBlank(info.invoiceNumber) || info.receiptNumber >= 1 ||
           isNonBlank(info.traderInvoiceNumber);
}

ReceiptTextNode etimsLine(const QString& label, const QString& value) {
    return ReceiptTextNode{
        .text = label + QLatin1Char(':') + value, .role = ReceiptTextRole::etims, .bold = false};
}

// The company's date pattern with the time of day, in English; "--" when the date does not read.
QString scuDateText(const std::optional<std::string>& date) {
    const QString pattern = core_module::withTimeOfDay(config_module::Config::symbol().dateTimeFormat);
    const auto text = date ? std::optional<QString>(QString::fromStdString(*date)) : std::nullopt;
    return data_module::formatDateEnUs(text, pattern).value_or(QStringLiteral("--"));
}

}  // namespace

std::vector<OfficialTaxBand> officialTaxBands(const EtimsPrintData& printData) {
    std::vector<OfficialTaxBand> bands;
    // No print data and no tax summary give the same empty list as a summary without a complete
    // band.
    if (!printData || !printData->taxSummary) return bands;
    const auto& t = *printData->taxSummary;
    const std::optional<OfficialTaxBand> all[] = {
        completeBand(t.taxRateAName, t.taxRateA, t.taxableAmountA, t.taxAmountA),
        completeBand(t.taxRateBName, t.taxRateB, t.taxableAmountB, t.taxAmountB),
        completeBand(t.taxRateCName, t.taxRateC, t.taxableAmountC, t.taxAmountC),
        completeBand(t.taxRateDName, t.taxRateD, t.taxableAmountD, t.taxAmountD),
        completeBand(t.taxRateEName, t.taxRateE, t.taxableAmountE, t.taxAmountE),
    };
    // The order A to E is kept, but incomplete bands leave no gap: without B the list is A, C, D,
    // E. An index therefore does not stand for a fixed letter, and the size of 4 tells the render
    // mode that the data is incomplete.
    for (const auto& band : all)
        if (band) bands.push_back(*band);
    return bands;
}

// Unknown statuses are hidden, so a new status shows nothing until it is handled here. The checks
// run from the strongest result to the weakest, and their order matters.
OfficialReceiptRenderMode officialReceiptRenderMode(const EtimsPrintData& printData) {
    if (!printData) return OfficialReceiptRenderMode::hidden;
    const auto& info = *printData;
    if (info.status == kPendingStatus) return OfficialReceiptRenderMode::pendingOnly;
    if (info.status != kConfirmedStatus && info.status != kOfflineConfirmedStatus)
        return OfficialReceiptRenderMode::hidden;
    // All five bands are needed, not just those with sales; four complete bands and a valid url
    // still do not make a final receipt.
    const bool complete = officialTaxBands(printData).size() == kTaxBandCount && invoiceIdentified(info);
    // The online url wins for both confirmed statuses: an offline receipt (4) that has one is
    // shown as final even if its offline url is filled as well.
    if (complete && isNonBlank(info.etimsUrl)) return OfficialReceiptRenderMode::finalReceipt;
    if (info.status == kOfflineConfirmedStatus && complete && isNonBlank(info.offlineUrl))
        return OfficialReceiptRenderMode::offlineFallback;
    // Incomplete data ends differently for the two statuses: with four bands, status 4 is still
    // pending, while status 2 shows nothing.
    return info.status == kOfflineConfirmedStatus ? OfficialReceiptRenderMode::pendingOnly
                                                  : OfficialReceiptRenderMode::hidden;
}

// False covers both hidden and pendingOnly; code that has to show a pending notice must ask for
// the render mode itself.
bool showsOfficialReceipt(const EtimsPrintData& printData) {
    const auto mode = officialReceiptRenderMode(printData);
    return mode == OfficialReceiptRenderMode::finalReceipt ||
           mode == OfficialReceiptRenderMode::offlineFallback;
}

std::optional<std::string> officialQrData(const EtimsPrintData& printData) {
    switch (officialReceiptRenderMode(printData)) {
        case OfficialReceiptRenderMode::finalReceipt:
            // Reading printData without a check is possible because this mode is only returned
            // when the data exists and this url is not blank. The same holds for the offline url
            // below. Outer spaces are cut so that they do not end up in the QR code.
            return std::string(trimmed(printData->etimsUrl.value_or(std::string())));
        case OfficialReceiptRenderMode::offlineFallback:
            return std::string(trimmed(printData->offlineUrl.value_or(std::string())));
        default:
            return std::nullopt;
    }
}

std::vector<ReceiptRenderNode> buildOfficialTaxBandSection(
    const std::optional<data_module::ReceiptTotal>& totals, const EtimsPrintData& printData) {
    // The render mode is not consulted here: a single complete band is enough for the section,
    // whatever the status.
    const auto bands = officialTaxBands(printData);
    if (bands.empty()) return {};
    const auto s = pos_module::PosTexts::current();
    // the heading follows the template's text whether or not its switch is on
    std::optional<std::string> templateLabel;
    // Without totals, without a tax summary or with an empty value the localized heading is used.
    // The text is not trimmed, so a value of spaces only is kept as the heading.
    if (totals && totals->taxSummary) templateLabel = totals->taxSummary->value;
    const QString label =
        templateLabel && !templateLabel->empty() ? QString::fromStdString(*templateLabel) : s.tax_summary();

    ReceiptTableNode table;
    table.header = normalizeCellAlignment({{.text = s.tax_rate(), .flex = 1},
                                           {.text = s.taxable_amount(), .flex = 1},
                                           {.text = s.tax_amount(), .flex = 1}});
    for (const auto& band : bands) {
        // A band named "A" with the rate "16" reads "A(16%)". The rate is expected without a
        // percent sign, and completeBand has already refused one that carries it.
        const QString rateText = QString::fromStdString(band.name) + QLatin1Char('(') +
                                 QString::fromStdString(band.rate) + QStringLiteral("%)");
        table.rows.push_back(
            {.cells = normalizeCellAlignment({{.text = rateText, .flex = 1},
                                              {.text = currencyText(band.taxableAmount), .flex = 1},
                                              {.text = currencyText(band.taxAmount), .flex = 1}})});
    }
    // The heading is a key-value node with an empty value, followed by the table; both are
    // returned together, so there is never a heading without rows.
    return {
        ReceiptKeyValueNode{
            .label = label, .value = QString(), .bold = false, .style = ReceiptKeyValueStyle::balanced},
        std::move(table),
    };
}

std::vector<ReceiptRenderNode> buildOfficialScuSection(const EtimsPrintData& printData,
                                                       bool isReturnReceipt) {
    // Past this check printData is known to exist, so it can be read directly below.
    if (!showsOfficialReceipt(printData)) return {};
    const auto& info = *printData;
    const auto s = pos_module::PosTexts::current();
    // A return receipt shows the credit note's date, any other the sale date. Missing values leave
    // their line in place with nothing after the colon. Serial number "K1" and invoice number "25"
    // read "K1/25"; with both missing the slash remains, which can happen because a receipt number
    // alone is enough to identify the invoice.
    std::vector<ReceiptRenderNode> nodes{
        ReceiptTextNode{.text = s.scu_information(), .role = ReceiptTextRole::etims, .bold = true},
        etimsLine(s.date(), scuDateText(isReturnReceipt ? info.creditNoteDate : info.saleDate)),
        etimsLine(s.scu_id(), trimmedText(info.serialNumber)),
        etimsLine(s.scu_invoice_no(),
                  trimmedText(info.serialNumber) + QLatin1Char('/') + trimmedText(info.invoiceNumber)),
        etimsLine(s.internal_data(), trimmedText(info.internalData)),
        etimsLine(s.receipt_signature(), trimmedText(info.receiptSignature)),
    };
    const auto qr = officialQrData(printData);
    if (qr && !trimmed(*qr).empty()) nodes.push_back(ReceiptQrCodeNode{.data = QString::fromStdString(*qr)});
    return nodes;
}

}  // namespace pos_module
