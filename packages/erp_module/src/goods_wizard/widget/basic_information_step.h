#pragma once

// The basic information step: name, number, category, brand, base unit with the multi-units
// panel, the structure switches, the custom fields, the images and the notes.

#include "erp_module/src/entity/base_category_entity.h"
#include "erp_module/src/entity/brand_entity.h"
#include "erp_module/src/entity/custom_field_entity.h"
#include "erp_module/src/entity/goods_unit_data.h"
#include "erp_module/src/goods_wizard/widget/multi_units_panel.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QVBoxLayout;

namespace core_module {
class PavuFilePicker;
class PavuFilePickerController;
class PavuInputField;
}  // namespace core_module

namespace erp_module {

struct GoodsCreateEditState;
class FormSection;
class SwitchField;
class WizardSelectorField;

inline constexpr int kGoodsNotesMaxLength = 500;

struct BasicStepCallbacks {
    std::function<void(bool)> onMultiUnitsChanged;
    std::function<void(bool)> onMultiSpecificationChanged;
    std::function<void(bool)> onSerialNumberManagementChanged;
    std::function<void(bool)> onMarkAsGiftChanged;
    std::function<void(const std::string&)> onProductNameChanged;
    std::function<void(const std::string&)> onProductNumberChanged;
    std::function<void(const BaseCategoryEntity&)> onCategoryChanged;
    std::function<void(const BrandEntity&)> onBrandChanged;
    std::function<void(const GoodsUnitData&)> onUnitChanged;
    std::function<void(const std::string&)> onDescriptionChanged;
    std::function<void(const CustomFieldEntity&, const std::string&)> onCustomFieldChanged;
    std::function<void(int index, const GoodsUnitData&)> onConversionUnitChanged;
    std::function<void(int index, const std::string&)> onConversionQuantityChanged;
    std::function<void(int index)> onConversionCleared;
};

class BasicInformationStep : public QWidget {
    Q_OBJECT
public:
    explicit BasicInformationStep(std::shared_ptr<core_module::PavuFilePickerController> imagePicker,
                                  QWidget* parent = nullptr);
    void render(const GoodsCreateEditState& state, bool isEditMode, BasicStepCallbacks callbacks);

    core_module::PavuInputField* productNameInput() const { return name_; }
    core_module::PavuInputField* productNumberInput() const { return number_; }
    core_module::PavuInputField* notesInput() const { return notes_; }
    WizardSelectorField* categoryField() const { return category_; }
    WizardSelectorField* brandField() const { return brand_; }
    WizardSelectorField* unitField() const { return unit_; }
    MultiUnitsPanel* multiUnitsPanel() const { return multiUnits_; }
    SwitchField* multiSpecificationRow() const { return multiSpecification_; }
    SwitchField* serialNumberRow() const { return serialNumber_; }
    SwitchField* markAsGiftRow() const { return markAsGift_; }
    const std::vector<core_module::PavuInputField*>& customFieldInputs() const { return customInputs_; }
    core_module::PavuFilePicker* imagePicker() const { return picker_; }

private:
    void openCategorySheet();
    void openBrandSheet();
    void openUnitSheet();
    void renderCustomFields(const GoodsCreateEditState& state);

    FormSection* first_;
    core_module::PavuInputField* name_;
    core_module::PavuInputField* number_;
    WizardSelectorField* category_;
    WizardSelectorField* brand_;
    WizardSelectorField* unit_;
    MultiUnitsPanel* multiUnits_;
    SwitchField* multiSpecification_;
    SwitchField* serialNumber_;
    SwitchField* markAsGift_;
    QVBoxLayout* customColumn_;
    std::vector<core_module::PavuInputField*> customInputs_;
    std::vector<QString> shownCustom_;
    std::string customKeys_;
    core_module::PavuFilePicker* picker_;
    core_module::PavuInputField* notes_;
    QString shownName_, shownNumber_, shownNotes_;
    Immutable<GoodsCreateEditOptionData> categoryValue_, brandValue_, unitValue_;
    BasicStepCallbacks callbacks_;
};

}  // namespace erp_module
