#pragma once

#include "erp_module/src/tax/sale_tax_selection.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

namespace erp_module {

// The specification sheet's tax row: the sales tax sheet over the current page with the current
// selection marked; its answer is the row tapped, none when the sheet closed without one.
std::function<QCoro::Task<std::optional<SaleTaxSelection>>(std::optional<SaleTaxSelection>)>
goodsSaleTaxChooser();
// Makes it the chooser of every specification sheet.
void installGoodsSaleTaxChooser();

}  // namespace erp_module
