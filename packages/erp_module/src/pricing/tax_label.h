#pragma once

#include "erp_module/src/entity/tax_type_entity.h"
#include "erp_module/src/pricing/sales_orders_static_object.h"
#include "erp_module/src/tax/sale_tax_selection.h"

#include <QString>

#include <string>
#include <vector>

namespace erp_module {

// The one form a tax reads in on a document: its name, then its rate as a plain decimal in
// parentheses, "VAT(16%)", "Tax 8(8%)", "VAT and excise(36%)"; a tax without a rate reads as its
// name alone; one without a name is "Tax(16%)".
QString taxLabel(const std::string& name, const std::string& rate, bool rateless = false);
// A tax type's label in that form (rateless when its empty-rate flag is 1).
QString taxLabel(const TaxTypeEntity& taxType);
// A line's tax selection (a single rate or a group) in that form: "VAT and excise(36%)"; empty for
// a selection without a name.
QString taxLabel(const SaleTaxSelection& selection);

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
