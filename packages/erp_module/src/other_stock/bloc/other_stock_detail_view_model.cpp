/*
 * Works out the texts and flags that the detail page shows from a loaded document, its party and
 * its type. OtherStockDetailViewModel::of is the entry: it builds the header, one card per line
 * and the totals, then adds the notes and keeps the received document beside them. Missing values
 * are settled here, as "--", "0" or empty text depending on the field, so the page needs no such
 * cases. The functions keep no state, though dates also depend on the configured pattern and
 * labels on the current texts.
 */
#include "erp_module/src/other_stock/bloc/other_stock_detail_view_model.h"

#include "config_module/src/config.h"
#include "core_base/src/helper/app_date_format.h"
#include "core_base/src/helper/calculator_core.h"
#include "core_base/src/helper/text_direction.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "zq_json_kit/src/date_time_text.h"

namespace erp_module {

namespace {

// Quantities and sums share this scale, so a line's quantity is not cut shorter than the total it
// goes into.
constexpr int kOtherStockDetailPlaces = 9;

// Absent text and text of blanks alone both become "--"; " A1 " becomes "A1".
QString otherStockDetailDash(const std::optional<std::string>& text) {
    const QString trimmed = text ? QString::fromStdString(*text).trimmed() : QString();
    return trimmed.isEmpty() ? QStringLiteral("--") : trimmed;
}

// The document's day in the company's date pattern when its time reads; else the text it came with.
QString otherStockDetailDate(const OtherStockOrderDetailForm& form) {
    const auto time = form.time ? zq_json_kit::parseDateTimeText(*form.time) : std::nullopt;
    const QString pattern = core_module::withoutTimeOfDay(config_module::Config::symbol().dateTimeFormat);
    const QString day = time ? core_module::displayDateOrEmpty(*time, pattern) : QString();
    if (!day.isEmpty()) return day;
    // Reached when the time is absent, cannot be read or gives no day. timeStr is preferred to
    // time, and the text is marked as a left-to-right run so that its digits and separators keep
    // their order inside right-to-left text.
    return core_module::leftToRightRun(otherStockDetailDash(form.timeStr ? form.timeStr : form.time));
}

// Unlike the dash variant, this leaves a missing value empty.
QString otherStockDetailTrimmed(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text).trimmed() : QString();
}

// An absent figure adds 0; the sum at 9 places.
template <class Range, class Read>
QString otherStockDetailSum(const Range& rows, Read read) {
    core_module::CalculatorCore sum("0", kOtherStockDetailPlaces);
    for (const auto& row : rows) {
        const std::optional<std::string> value = read(row);
        // The view points into value, which lives until the end of this pass and so outlasts the
        // call. Rows "1.5", absent and "2" add up to 3.5.
        sum.add(value ? std::string_view(*value) : std::string_view("0"));
    }
    return QString::fromStdString(sum.raw());
}

OtherStockDetailHeaderViewModel otherStockDetailHeader(const OtherStockOrderDetailForm& form,
                                                       const OtherStockPartyResult& party,
                                                       const OtherStockDocumentType& type) {
    const erp_module::ErpTexts s;
    const bool stockOut = !isOtherStockIn(type);
    OtherStockDetailHeaderViewModel header;
    header.number = otherStockDetailDash(form.number);
    header.partyLabel = stockOut ? s.customer() : s.vendor();
    // Only the side that fits the type is read. A party that was not found and a party without a
    // name both end as "--".
    header.partyName =
        otherStockDetailDash(stockOut ? (party.customer ? party.customer->name : std::nullopt)
                                      : (party.supplier ? party.supplier->name : std::nullopt));
    header.date = otherStockDetailDate(form);
    header.isApproved = form.examine;
    header.statusText = header.isApproved ? s.approved() : s.pending_approval();
    return header;
}

OtherStockDetailSummaryViewModel otherStockDetailSummary(const OtherStockOrderDetailEntity& detail,
                                                         const OtherStockOrderDetailForm& form) {
    OtherStockDetailSummaryViewModel summary;
    // Lines are counted, not different goods: the same product on two lines counts as 2.
    summary.totalProductText = QString::number(detail.info.size());
    // A quantity of 0 in the header is treated like a missing one: with header 0 and lines of 2
    // and 3 the page shows 5.
    if (form.nums && !form.nums->isNull && form.nums->value != 0) {
        summary.totalQuantityText = otherStockDetailQuantityText(form.nums);
    } else {
        // a header without its quantity shows the lines' sum
        summary.totalQuantityText =
            otherStockDetailSum(detail.info, [](const OtherStockOrderDetailItem& line) {
                // Goes through the same text as the line cards, so an absent or null quantity adds
                // 0 and the total matches the figures shown above it.
                return std::optional<std::string>(otherStockDetailQuantityText(line.nums).toStdString());
            });
    }
    // The expenses are summed from the document's cost rows, whereas the total cost below comes
    // from the lines.
    summary.totalExpensesText = otherStockDetailSum(
        detail.cost, [](const TransferStockOrderDetailCost& cost) { return cost.localMoney; });
    summary.totalCostText =
        otherStockDetailSum(detail.info, [](const OtherStockOrderDetailItem& line) { return line.total; });
    return summary;
}

}  // namespace

QString otherStockDetailQuantityText(const std::optional<core_module::QuantityElement>& quantity) {
    // A quantity object can be present and still stand for null, so both cases are tested before
    // its text is read.
    if (!quantity || quantity->isNull) return QStringLiteral("0");
    const std::string text = quantity->toJson();
    if (text.empty()) return QStringLiteral("0");
    return QString::fromStdString(core_module::roundDecimalText(text, kOtherStockDetailPlaces));
}

OtherStockDetailItemViewModel OtherStockDetailItemViewModel::of(const OtherStockOrderDetailItem& line,
                                                                const OtherStockDocumentType& type) {
    OtherStockDetailItemViewModel item;
    item.item = line;
    item.type = type;
    const auto& goods = line.goodsData;
    // The second image is used only when the first is absent; a first image that is present but
    // empty is still taken.
    if (goods && goods->mainImg)
        item.imageUrl = QString::fromStdString(*goods->mainImg);
    else if (goods && goods->originalMainImg)
        item.imageUrl = QString::fromStdString(*goods->originalMainImg);
    item.name = otherStockDetailDash(goods ? goods->name : std::nullopt);
    const auto spec = line.str ? line.str->spec : std::nullopt;
    // The line's own spec text wins when it is not empty; otherwise the attribute value of its
    // spec data is tried, and after that "--".
    item.specText = otherStockDetailDash(
        spec && !spec->empty() ? spec : (line.specData ? line.specData->attributeValue : std::nullopt));
    item.unitCostText = otherStockDetailTrimmed(line.price);
    item.costText = otherStockDetailTrimmed(line.total);
    // With quantity 3 and unit "box" this gives "3 box"; without a unit the blank stays at the
    // end.
    item.quantityText = otherStockDetailQuantityText(line.nums) + QLatin1Char(' ') +
                        QString::fromStdString(line.multiUnitInfoName.value_or(std::string()));
    item.expensesText = otherStockDetailTrimmed(line.cost);
    // Either the line carries a batch or its goods are marked for batches, so the flag can be true
    // while no batch is filled in. The serial flag below works alike and can be true with a count
    // of 0.
    item.hasBatch = !otherStockDetailTrimmed(line.batch).isEmpty() || (goods && goods->batch.value_or(false));
    item.serialCount = int(line.serial.size());
    item.hasSerial = item.serialCount >= 1 || (goods && goods->serialGoodStatus.value_or(false));
    return item;
}

OtherStockDetailViewModel OtherStockDetailViewModel::of(const OtherStockOrderDetailEntity& detail,
                                                        const OtherStockPartyResult& party,
                                                        const OtherStockDocumentType& type) {
    // A document without its form is shown from an empty one, so the header gets dashes instead of
    // failing.
    const OtherStockOrderDetailForm form = detail.form.value_or(OtherStockOrderDetailForm{});
    OtherStockDetailViewModel model;
    model.header = otherStockDetailHeader(form, party, type);
    // The cards keep the order of the document's lines, so a card's index is also its line's
    // index.
    for (const auto& line : detail.info) model.items.push_back(OtherStockDetailItemViewModel::of(line, type));
    model.summary = otherStockDetailSummary(detail, form);
    model.notes.note = QString::fromStdString(form.data.value_or(std::string()));
    model.notes.files = form.file.value_or(List<FileEntity>{});
    model.detail = detail;
    model.customer = party.customer;
    model.supplier = party.supplier;
    return model;
}

}  // namespace erp_module
