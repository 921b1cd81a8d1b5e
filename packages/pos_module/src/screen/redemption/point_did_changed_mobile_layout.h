#pragma once

#include "pos_module/src/ui/changed_lines_sheet.h"

#include <vector>

namespace data_module {
struct RedeemConfigEntity;
struct SkuItem;
}  // namespace data_module

namespace pos_module {

// The points-changed dialog on narrow screens: the changed lines' name, specification, price and
// points in the sheet of changed lines.
class PointDidChangedMobileLayout : public ChangedLinesSheet {
    Q_OBJECT
public:
    PointDidChangedMobileLayout(const std::vector<data_module::SkuItem>& changed,
                                const std::vector<data_module::RedeemConfigEntity>& configs,
                                OnAnswer onAnswer = {}, QWidget* parent = nullptr);
};

}  // namespace pos_module
