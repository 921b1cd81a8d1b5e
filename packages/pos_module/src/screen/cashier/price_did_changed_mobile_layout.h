#pragma once

#include "pos_module/src/ui/changed_lines_sheet.h"

#include <vector>

namespace data_module {
struct SkuItem;
}

namespace pos_module {

// The price-changed page on narrow screens: the changed lines' name, specification and latest
// price in the sheet of changed lines.
class PriceDidChangedMobileLayout : public ChangedLinesSheet {
    Q_OBJECT
public:
    explicit PriceDidChangedMobileLayout(const std::vector<data_module::SkuItem>& changed,
                                         OnAnswer onAnswer = {}, QWidget* parent = nullptr);
};

}  // namespace pos_module
