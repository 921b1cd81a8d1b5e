#pragma once

// What a goods line of an ERP document must hold before the document is saved, whether the user
// typed it or the server sent it: a quantity above 0 that the quantity fields hold, a price and a
// discount that are amounts from 0 (a discount up to 100 %), and a line amount below 10^15, the
// most the wire and the decimal type carry.

#include "erp_module/src/pricing/sku_item.h"

#include <QString>

#include <optional>
#include <string_view>
#include <vector>

namespace erp_module {

// total: the document's sum of quantities or amounts, told on its last line
enum class DocumentLineField { quantity, price, discount, amount, cost, total };
enum class DocumentLineFault { notPositive, negative, outOfRange };

struct DocumentLineRefusal {
    std::size_t row = 0;  // counted from 0
    DocumentLineField field = DocumentLineField::quantity;
    DocumentLineFault fault = DocumentLineFault::outOfRange;
    bool operator==(const DocumentLineRefusal&) const = default;
};

// Which of a line's figures the document carries.
struct DocumentLineRules {
    bool priced = true;   // price, discount and line amount (sales documents)
    bool costed = false;  // the line's unit cost (stock documents); a blank one is asked for later
};

// The most the quantity fields hold: nine whole digits.
inline constexpr int64_t kLargestLineQuantity = 999999999;

std::optional<DocumentLineRefusal> documentLineRefusal(const SkuItem& line, std::size_t row,
                                                       DocumentLineRules rules = {});
// The first line that breaks the rules, or the document's quantity past its range (on its last line).
std::optional<DocumentLineRefusal> documentLinesRefusal(const std::vector<SkuItem>& lines,
                                                        DocumentLineRules rules = {});
// The amounts of a document's rows that carry only an amount (a receipt's payment lines): the first
// that is blank, negative or past the range, or their sum past the range (told on the last row).
std::optional<DocumentLineRefusal> documentAmountsRefusal(const std::vector<std::string>& amounts);

// "The price in table row 2 cannot be negative."
QString documentLineRefusalText(const DocumentLineRefusal& refusal);

// Digits with at most one point among them and at least one digit ("12", "12.5", "12.", ".5"): no
// sign, no exponent, no blanks.
bool isPlainDecimal(std::string_view text);
// An amount the wire carries: a decimal from 0 below 10^15. Blanks around it are ignored.
bool isDocumentAmount(std::string_view text);
// A text that reads as a negative amount ("-5", "-0.5").
bool isNegativeAmount(std::string_view text);

}  // namespace erp_module
