#pragma once

#include "core_module/src/base/base_page_state.h"
#include "data_module/src/entity/category_node_entity.h"

#include <QColor>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QStackedLayout;
class QVBoxLayout;

namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace pos_module {

// The side sheet of the mobile goods page: one first-level category and at most one promotion
// type, on two tabs, confirmed together. Nothing reaches the grid before Confirm; the close icon
// and Cancel close the sheet without a result.
class GoodsFilterTopPage : public core_module::BasePageState {
    Q_OBJECT
public:
    static constexpr int kWidth = 274;

    using OnConfirm = std::function<void(const std::string& categoryId, std::optional<int64_t> promotion)>;
    struct Params {
        std::vector<data_module::CategoryNodeEntity> categories;  // "All" (id "-1") first
        std::string selectedId;
        std::optional<int64_t> promotionId;
        OnConfirm onConfirm;
    };
    // One promotion type of the second tab.
    struct PromotionType {
        QString label;
        int64_t value = 0;
        QString icon;
        QColor accent;
    };
    // In the order the tab shows them.
    static std::vector<PromotionType> promotionTypes();

    explicit GoodsFilterTopPage(Params params, QWidget* parent = nullptr);

    const std::string& selectedId() const { return selectedId_; }
    std::optional<int64_t> promotionId() const { return promotionId_; }
    int currentTab() const { return tab_; }
    void setCurrentTab(int tab);

    QWidget* closeButton() const { return close_; }
    QWidget* cancelButton() const { return cancel_; }
    QWidget* confirmButton() const { return confirm_; }
    const std::vector<zu_devora_zar::SingleGestureDetector*>& tabButtons() const { return tabs_; }
    const std::vector<zu_devora_zar::SingleGestureDetector*>& categoryButtons() const { return categories_; }
    const std::vector<zu_devora_zar::SingleGestureDetector*>& promotionTiles() const { return promotions_; }

    QSize sizeHint() const override { return {kWidth, 640}; }

private:
    QWidget* buildHeader();
    QWidget* buildTabSwitch();
    QWidget* buildCategoryList();
    QWidget* buildPromotionList();
    QWidget* buildButtons();
    void selectCategory(const std::string& id);
    void togglePromotion(int64_t value);
    void confirm();
    void redraw();

    Params params_;
    std::string selectedId_;
    std::optional<int64_t> promotionId_;
    int tab_ = 0;
    QStackedLayout* pages_ = nullptr;
    QWidget* close_ = nullptr;
    QWidget* cancel_ = nullptr;
    QWidget* confirm_ = nullptr;
    std::vector<zu_devora_zar::SingleGestureDetector*> tabs_;
    std::vector<zu_devora_zar::SingleGestureDetector*> categories_;
    std::vector<zu_devora_zar::SingleGestureDetector*> promotions_;
};

}  // namespace pos_module
