/*
 * Bridges the sales figure enumeration and the generic field chooser, which knows only integers.
 * One function builds the chooser from every known selector and turns each picked list back into
 * selectors for the caller; the other writes the caller's current choice into the chooser. The
 * chooser starts with nothing chosen, so the owner has to push its state in before the first
 * opening.
 */
#include "pos_module/src/screen/chart_dashboard/view/chart_selector_chooser.h"

#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/chart_dashboard/view/chart_section_widgets.h"

#include <utility>

namespace pos_module {

ChartFieldChooser* chartSelectorChooser(std::function<void(std::vector<SalesMetricsSelector>)> onChosen) {
    const auto s = pos_module::PosTexts::current();
    std::vector<ChartFilterData> options;
    for (const auto selector : kSalesMetricsSelectors)
        options.push_back({static_cast<int>(selector), title(selector)});
    return new ChartFieldChooser({.buttonLabel = s.customize_values(),
                                  .title = s.customize_values(),
                                  .options = std::move(options),
                                  .chosen = {},
                                  .onChanged = [onChosen = std::move(onChosen)](std::vector<int> chosen) {
                                      std::vector<SalesMetricsSelector> selectors;
                                      // The order of the chooser's list is kept, and an emptied
                                      // choice reaches the caller as an empty vector.
                                      for (const int value : chosen)
                                          selectors.push_back(static_cast<SalesMetricsSelector>(value));
                                      onChosen(std::move(selectors));
                                  }});
}

void showChosenSelectors(ChartFieldChooser* chooser, const std::vector<SalesMetricsSelector>& selectors) {
    std::vector<int> chosen;
    for (const auto selector : selectors) chosen.push_back(static_cast<int>(selector));
    chooser->setChosen(std::move(chosen));
}

}  // namespace pos_module
