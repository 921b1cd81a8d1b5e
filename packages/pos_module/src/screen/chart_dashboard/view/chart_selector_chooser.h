#pragma once

#include "pos_module/src/screen/chart_dashboard/sales_metrics_selector.h"

#include <functional>
#include <vector>

namespace pos_module {

class ChartFieldChooser;

// The "Customize Values" chooser of the sales figures: every figure by its title; each change of the
// cashier's choice goes to `onChosen`.
ChartFieldChooser* chartSelectorChooser(std::function<void(std::vector<SalesMetricsSelector>)> onChosen);
// The chooser's next opening starts from `selectors`.
void showChosenSelectors(ChartFieldChooser* chooser, const std::vector<SalesMetricsSelector>& selectors);

}  // namespace pos_module
