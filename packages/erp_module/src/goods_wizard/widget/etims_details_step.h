#pragma once

// The eTIMS step: the product type and the four coded values of the tax authority's lists.

#include "erp_module/src/goods_wizard/model/goods_create_edit_form_data.h"
#include "erp_module/src/ui/selector/goods_option_selector_sheets.h"

#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace erp_module {

struct GoodsCreateEditState;
class FormSection;
class WizardSelectorField;

struct EtimsStepCallbacks {
    std::function<void(const std::string&)> onProductTypeChanged;
    std::function<void(const GoodsEtimsOptionData&)> onPackagingUnitChanged;
    std::function<void(const GoodsEtimsOptionData&)> onQuantityUnitChanged;
    std::function<void(const GoodsEtimsOptionData&)> onOriginCountryChanged;
    std::function<void(const GoodsEtimsOptionData&)> onItemClassificationCodeChanged;
};

// What a row shows for its option: the name; a classification as its code, " - " and its name.
std::optional<QString> etimsOptionText(GoodsEtimsSelectorType type,
                                       const std::optional<GoodsEtimsOptionData>& option);

class EtimsDetailsStep : public QWidget {
    Q_OBJECT
public:
    explicit EtimsDetailsStep(QWidget* parent = nullptr);
    void render(const GoodsCreateEditState& state, bool isEditMode, EtimsStepCallbacks callbacks);

    // The two product type options: finished products, raw materials.
    zu_devora_zar::SingleGestureDetector* productTypeOption(int index) const {
        return options_[std::size_t(index)];
    }
    bool isProductTypeSelected(int index) const;
    WizardSelectorField* selectorField(GoodsEtimsSelectorType type) const {
        return fields_[std::size_t(type)];
    }

private:
    void openSheet(GoodsEtimsSelectorType type);

    FormSection* card_;
    std::array<zu_devora_zar::SingleGestureDetector*, 2> options_{};
    std::array<bool, 2> selected_{};
    std::array<WizardSelectorField*, 4> fields_{};
    std::array<std::optional<GoodsEtimsOptionData>, 4> values_;
    EtimsStepCallbacks callbacks_;
};

}  // namespace erp_module
