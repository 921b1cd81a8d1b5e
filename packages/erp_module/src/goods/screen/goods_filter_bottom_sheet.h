#pragma once

#include "erp_module/src/entity/base_category_entity.h"
#include "erp_module/src/entity/brand_entity.h"
#include "erp_module/src/ui/erp_filter_sheet.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace erp_module {

// The values the goods list exchanges with its filter sheet.
struct GoodsFilterBottomSheetData {
    std::optional<int64_t> status;
    std::optional<bool> displayOutOfStock;
    std::optional<std::vector<BaseCategoryEntity>> category;
    std::optional<std::vector<BrandEntity>> brands;
};

// "Filter": status chips, category and brand pickers (several each), the out-of-stock switch;
// Reset clears everything and stays, Confirm closes and hands the values over. It edits a copy.
class GoodsFilterBottomSheet : public ErpFilterSheet<GoodsFilterBottomSheetData> {
    Q_OBJECT
public:
    GoodsFilterBottomSheet(GoodsFilterBottomSheetData data,
                           std::function<void(GoodsFilterBottomSheetData)> onConfirm,
                           QWidget* parent = nullptr);

    // In its bottom-sheet frame with the Reset and Confirm footer, over the current page.
    static void show(GoodsFilterBottomSheetData data,
                     std::function<void(GoodsFilterBottomSheetData)> onConfirm);

    // "、"-joined category names and ","-joined brand names, as the two fields show them.
    QString categoryText() const;
    QString brandText() const;
    // "Hide" while the switch is on, "Display" while off.
    QString outOfStockText() const;

    void setStatus(std::vector<int64_t> chosen);
    void setDisplayOutOfStock(bool on);
    void setCategories(std::vector<BaseCategoryEntity> categories);
    void setBrands(std::vector<BrandEntity> brands);
    void selectorCategory();
    void selectorBrand();

    QWidget* statusChips() const { return statusChips_; }
    QWidget* categoryField() const { return categoryField_; }
    QWidget* brandField() const { return brandField_; }
    QWidget* outOfStockSwitch() const { return outOfStock_; }

private:
    void render() override;
    void clear() override;

    QVBoxLayout* body_;
    QWidget* statusChips_ = nullptr;
    QWidget* categoryField_ = nullptr;
    QWidget* brandField_ = nullptr;
    QWidget* outOfStock_ = nullptr;
};

}  // namespace erp_module
