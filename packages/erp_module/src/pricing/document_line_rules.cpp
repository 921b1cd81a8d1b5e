/*
 * Checks the figures of document lines before they are accepted and turns the first problem found
 * into a refusal naming row, field and fault. Small helpers judge one figure each;
 * documentLineRefusal() strings them together for a line, and documentLinesRefusal() runs that
 * over the list before looking at the sums. documentAmountsRefusal() does the same for a bare list
 * of typed amounts, and documentLineRefusalText() words a refusal for the user. An empty optional
 * means that nothing was refused.
 */
#include "erp_module/src/pricing/document_line_rules.h"

#include "core_base/src/helper/decimal.h"
#include "data_module/src/entity/amount_field.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/pricing/sales_document_pricing.h"

namespace erp_module {

namespace {

const core_module::QuantityElement kLargestQuantity =
    core_module::QuantityElement::from(kLargestLineQuantity);

// Returns a view into the caller's text, so it is valid only as long as that text. Blank input
// gives an empty view, which the callers use as their test for "nothing entered".
std::string_view documentRuleTrimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n\f\v";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::optional<DocumentLineFault> quantityFault(const core_module::QuantityElement& quantity) {
    // The range flag is tested before value is looked at, so an overflowed quantity is reported as
    // out of range and not as missing or not positive.
    if (quantity.outOfRange || quantity > kLargestQuantity) return DocumentLineFault::outOfRange;
    if (quantity.isNull || quantity.value <= 0) return DocumentLineFault::notPositive;
    return std::nullopt;
}

// A blank figure counts 0, as the editors' arithmetic counts it.
std::optional<DocumentLineFault> amountFault(std::string_view text) {
    if (documentRuleTrimmed(text).empty() || isDocumentAmount(text)) return std::nullopt;
    // Text that is neither an amount nor a minus sign followed by one also ends up as outOfRange,
    // since there is no separate fault for unreadable input.
    return isNegativeAmount(text) ? DocumentLineFault::negative : DocumentLineFault::outOfRange;
}

std::optional<DocumentLineFault> discountFault(std::string_view text) {
    if (const auto fault = amountFault(text)) return fault;
    const auto rate = core_module::parseDecimalOrZero(documentRuleTrimmed(text));
    // The rate is a percentage whose upper bound is included: 100 passes, 100.5 is refused.
    if (core_module::compare(rate, core_module::parseDecimalOrZero("100")) > 0)
        return DocumentLineFault::outOfRange;
    return std::nullopt;
}

// Ties a fault to its row and field and passes "no fault" through, so that each check can be
// written as a single if.
std::optional<DocumentLineRefusal> refusalOf(std::size_t row, DocumentLineField field,
                                             std::optional<DocumentLineFault> fault) {
    if (!fault) return std::nullopt;
    return DocumentLineRefusal{row, field, *fault};
}

// Amounts that are each in range can still add up to one that is not, so the sum is put to the
// same test as a single amount.
bool documentAmountsSumInRange(const std::vector<SkuItem>& lines) {
    core_module::Decimal sum = core_module::parseDecimalOrZero("0");
    for (const auto& line : lines) sum = sum + core_module::parseDecimalOrZero(line.totalAmount());
    return isDocumentAmount(core_module::decimalText(sum));
}

}  // namespace

bool isDocumentAmount(std::string_view text) {
    return data_module::detail::isPriceAmount(documentRuleTrimmed(text));
}

bool isNegativeAmount(std::string_view text) {
    const auto trimmed = documentRuleTrimmed(text);
    return !trimmed.empty() && trimmed.front() == '-' &&
           data_module::detail::isPriceAmount(trimmed.substr(1));
}

// The order of the checks decides which field gets the blame: quantity, price, discount, the
// computed amount, then cost. Prices and costs are looked at only when the rules ask for them.
std::optional<DocumentLineRefusal> documentLineRefusal(const SkuItem& line, std::size_t row,
                                                       DocumentLineRules rules) {
    if (auto refused = refusalOf(row, DocumentLineField::quantity, quantityFault(line.quantity)))
        return refused;
    if (rules.priced) {
        if (auto refused = refusalOf(row, DocumentLineField::price, amountFault(line.price.price)))
            return refused;
        if (auto refused =
                refusalOf(row, DocumentLineField::discount, discountFault(line.price.discount.rate)))
            return refused;
        // Comes after its inputs were checked, so a refusal here means that the figures pass one
        // by one but their result does not.
        if (!isDocumentAmount(line.totalAmount()))
            return DocumentLineRefusal{row, DocumentLineField::amount, DocumentLineFault::outOfRange};
    }
    // a blank cost is asked of the server before the save
    if (rules.costed && !documentRuleTrimmed(line.cost).empty())
        return refusalOf(row, DocumentLineField::cost, amountFault(line.cost));
    return std::nullopt;
}

std::optional<DocumentLineRefusal> documentLinesRefusal(const std::vector<SkuItem>& lines,
                                                        DocumentLineRules rules) {
    // Rows are checked before the sums, so a faulty line is named itself instead of showing up as
    // a bad total.
    for (std::size_t row = 0; row < lines.size(); ++row)
        if (auto refused = documentLineRefusal(lines[row], row, rules)) return refused;
    // Needed before size() - 1 below, which would wrap round on an empty list.
    if (lines.empty()) return std::nullopt;
    // The summed quantity is checked even for unpriced documents; the summed amounts only for
    // priced ones. Either failure is pinned on the last row.
    const bool quantityInRange = !totalQuantityOf(lines).outOfRange;
    if (!quantityInRange || (rules.priced && !documentAmountsSumInRange(lines)))
        return DocumentLineRefusal{lines.size() - 1, DocumentLineField::total, DocumentLineFault::outOfRange};
    return std::nullopt;
}

std::optional<DocumentLineRefusal> documentAmountsRefusal(const std::vector<std::string>& amounts) {
    core_module::Decimal sum = core_module::parseDecimalOrZero("0");
    for (std::size_t row = 0; row < amounts.size(); ++row) {
        const auto& amount = amounts[row];
        // Here a blank is refused, unlike in amountFault(), which lets it count as 0.
        if (documentRuleTrimmed(amount).empty())
            return DocumentLineRefusal{row, DocumentLineField::amount, DocumentLineFault::notPositive};
        // Comes before the plain decimal test, which rejects every sign, so that a negative amount
        // is reported as negative and not as out of range.
        if (const auto fault = amountFault(amount))
            return DocumentLineRefusal{row, DocumentLineField::amount, *fault};
        // one reading of a typed figure: "1.5e3" is no amount here, as the number fields refuse it
        if (!isPlainDecimal(documentRuleTrimmed(amount)))
            return DocumentLineRefusal{row, DocumentLineField::amount, DocumentLineFault::outOfRange};
        sum = sum + core_module::parseDecimalOrZero(documentRuleTrimmed(amount));
    }
    if (!amounts.empty() && !isDocumentAmount(core_module::decimalText(sum)))
        return DocumentLineRefusal{amounts.size() - 1, DocumentLineField::total,
                                   DocumentLineFault::outOfRange};
    return std::nullopt;
}

// Takes digits with at most one point and no sign, blanks or exponent. "12.5", ".5" and "5." pass;
// "", "." and "1.2.3" do not.
bool isPlainDecimal(std::string_view text) {
    bool digit = false;
    bool point = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

QString documentLineRefusalText(const DocumentLineRefusal& refusal) {
    const erp_module::ErpTexts s;
    // Each field's helper yields just two faults, so one flag is enough to pick between the two
    // texts for quantity, price, discount and cost.
    const bool outOfRange = refusal.fault == DocumentLineFault::outOfRange;
    QString text;
    switch (refusal.field) {
        case DocumentLineField::quantity:
            text = outOfRange ? s.tip_table_row_quantity_out_of_range()
                              : s.tip_table_row_quantity_not_positive();
            break;
        case DocumentLineField::price:
            text = outOfRange ? s.tip_table_row_price_out_of_range() : s.tip_table_row_negative_price();
            break;
        case DocumentLineField::discount:
            text = outOfRange ? s.tip_table_row_discount_out_of_range() : s.tip_table_row_negative_discount();
            break;
        case DocumentLineField::amount:
            text = s.tip_table_row_amount_out_of_range();
            break;
        case DocumentLineField::cost:
            text = outOfRange ? s.tip_table_row_cost_out_of_range() : s.tip_table_row_negative_cost();
            break;
        case DocumentLineField::total:
            text = s.tip_table_row_out_of_range();
            break;
    }
    // Rows are counted from 0 inside and from 1 for the user: row 2 is shown as 3.
    return text.replace(QStringLiteral("%s"), QString::number(refusal.row + 1));
}

}  // namespace erp_module
