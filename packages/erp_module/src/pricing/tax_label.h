#pragma once

#include "erp_module/src/entity/tax_type_entity.h"
#include "erp_module/src/pricing/sales_orders_static_object.h"
#include "erp_module/src/tax/sale_tax_selection.h"

#include <QString>

#include <string>
#include <vector>

namespace erp_module {

// A tax row of a document's totals, detail or print: the tax type's name, then its rate as sent in
// parentheses, "VAT(16%)", "Tax 8(8.00%)"; a tax without a rate reads as its name alone, one
// without a name as "Tax(16%)"; the row of a bare rate (no type: no id and no name) reads
// "Tax(16.00%)", its rate with two decimals.
QString taxLabel(const TaxTypeEntity& taxType);
// A bare rate's row: "Tax(16.00%)".
QString bareRateTaxLabel(const std::string& rate);
// A rate with exactly two decimals: 16 gives 16.00 (unreadable text reads as 0.00).
QString rateWithTwoPlaces(const std::string& rate);

// A line's tax, as its card reads it: its selection (a single rate or a group) as the name, a
// blank and the rate without trailing zeros in parentheses, "VAT and excise (36%)" (empty for a
// selection without a name); else its tax type as "VAT: 16%" (the name alone without a rate);
// else its bare rate as "Tax Rate: 16.00%" (the company's separators).
QString lineTaxLabel(const SaleTaxSelection& selection);
QString lineTaxLabel(const TaxTypeEntity& taxType);
QString lineTaxRateLabel(const std::string& rate);

// The labels of a document's tax rows, in their order. Rows of two taxes that would read alike
// (the VAT of a group beside a VAT of its own, both at 16 %) add their tax's id, "VAT(16%) #12",
// so no two rows of two taxes read the same.
std::vector<QString> taxRowLabels(const std::vector<TaxTypeEntity>& rows);

// The tax a totals row stands for: its type, or for a row without a type id its bare rate.
TaxTypeEntity taxTypeOfRow(const SalesOrdersStaticTax& row);
// Sets the label of every tax row of a totals block, over the whole block (taxRowLabels).
void labelTaxRows(std::vector<SalesOrdersStaticObject>& rows);
// The label a totals row shows: the one set over its block, else its own.
QString taxRowLabel(const SalesOrdersStaticTax& row);

}  // namespace erp_module
