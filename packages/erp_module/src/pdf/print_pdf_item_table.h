#pragma once

// The middle of the document PDF as values: the item-table columns and cells, the total quantity,
// the totals rows and the tax summary. All sums are exact decimals.

#include "zq_json_kit/src/json_value.h"

#include <QString>

#include <string>
#include <vector>

namespace erp_module {

struct PrintTemplateEntity;
struct PrintPreparedValues;

using zq_json_kit::Json;

struct PrintItemColumn {
    enum class Cell { text, money, rate, lineNumber, goodsName, discount };
    std::string key;  // the "table" entry
    QString header;
    std::string path;  // the line path: the entry's "source", else the default; empty: fixed keys
    double width = 1;  // the entry's relative "width"
    Cell cell = Cell::text;

    bool operator==(const PrintItemColumn&) const = default;
};

// The columns whose entries are on, in the order they are drawn.
std::vector<PrintItemColumn> printItemColumns(const PrintTemplateEntity& printTemplate);

// The text of one cell of the line at `index` (from 0); the product name without its note.
QString printItemCellText(const PrintItemColumn& column, const Json& line, std::size_t index);

// A percentage for "discountType" 1 (rounded to 2 places, no trailing zeros, "%"), otherwise the
// money text of "discountAmount".
QString printDiscountText(const Json& line);

// The sum of every line's "nums": numbers and numeric texts, anything else 0.
QString printQuantitySum(const Json& lines);

struct PrintTotalsRow {
    QString label;  // with its ":"
    QString value;
    bool bold = false;

    bool operator==(const PrintTotalsRow&) const = default;
};

std::vector<PrintTotalsRow> printTotalsRows(const PrintTemplateEntity& printTemplate,
                                            const PrintPreparedValues& values, const Json& lines);

struct PrintTaxSummaryRow {
    QString label;
    QString taxableAmount;  // money text
    QString taxAmount;      // money text

    bool operator==(const PrintTaxSummaryRow&) const = default;
};

// The heading, with "(1 USD = 130.5 KES)" for a foreign-currency document.
QString printTaxSummaryHeading(const PrintPreparedValues& values);
// The three header cells.
std::vector<QString> printTaxSummaryHeader(const PrintPreparedValues& values);
// One row per eTIMS class ("form" → "etimsInfo" → "taxSummary") or per tax group of the lines, then
// the total row.
std::vector<PrintTaxSummaryRow> printTaxSummaryRows(const Json& form, const Json& lines);

}  // namespace erp_module
