#pragma once

#include "core_base/src/bloc/data_loading_status.h"
#include "erp_module/src/entity/custom_field_entity.h"
#include "erp_module/src/goods_wizard/model/goods_create_edit_form_data.h"
#include "zq_json_kit/src/state_fields.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace erp_module {

using core_module::DataLoadingStatus;

// A custom field's entered text by the field's key.
using GoodsCustomFieldValues = std::map<std::string, std::string>;

// The whole working data of one goods wizard. Equal field by field (the form records by identity,
// lists element by element); hashed and written in declaration order.
struct GoodsCreateEditState {
    PAVU_STATE(GoodsCreateEditState);
    PAVU_FIELD(DataLoadingStatus, pageStatus) = DataLoadingStatus::initial;
    PAVU_FIELD(GoodsCreateEditStep, currentStep) = GoodsCreateEditStep::basic;
    PAVU_FIELD(GoodsCreateEditStep, currentTab) = GoodsCreateEditStep::basic;
    PAVU_FIELD(std::optional<int64_t>, goodsId);  // none when creating; never changes
    PAVU_FIELD(Immutable<GoodsBasicFormData>, basicForm);
    PAVU_FIELD(Immutable<GoodsHiddenFormData>, hiddenForm);
    PAVU_FIELD(Immutable<GoodsEtimsFormData>, etimsForm);
    PAVU_FIELD(Immutable<GoodsPriceFormData>, priceForm);
    PAVU_FIELD(Immutable<GoodsInventoryFormData>, inventoryForm);
    PAVU_FIELD(std::vector<Immutable<GoodsCreateEditOptionData>>, categoryOptions);
    PAVU_FIELD(std::vector<Immutable<GoodsCreateEditOptionData>>, brandOptions);
    PAVU_FIELD(std::vector<Immutable<GoodsCreateEditOptionData>>, unitOptions);
    PAVU_FIELD(std::vector<Immutable<GoodsCreateEditOptionData>>, priceLevelOptions);
    PAVU_FIELD(std::vector<CustomFieldEntity>, customFields);
    PAVU_FIELD(GoodsCustomFieldValues, customFieldValueMap);  // field key to the text entered
    PAVU_FIELD(std::vector<GoodsSpecificationDimensionFormData>, availableSpecificationDimensions);
    PAVU_FIELD(std::vector<GoodsSpecificationDimensionFormData>, specificationDimensions);
    PAVU_FIELD(std::vector<Immutable<GoodsSpecificationSkuFormData>>, specificationSkus);
    PAVU_FIELD(Immutable<GoodsStructureChangeImpactData>, structureChangeImpact);
    PAVU_FIELD(std::vector<Immutable<GoodsUnitConversionFormData>>, unitConversions);  // always three rows
    PAVU_FIELD(bool, showEtims) = false;
    PAVU_FIELD(bool, enableMultiUnits) = false;
    PAVU_FIELD(bool, enableMultiSpecification) = false;
    PAVU_FIELD(bool, enableSerialNumberManagement) = false;
    PAVU_FIELD(bool, markAsGift) = false;
    PAVU_FIELD(bool, isGeneratingSku) = false;
    PAVU_FIELD(bool, isDirty) = false;

    // The state of a new wizard: empty forms, three empty conversion rows.
    static GoodsCreateEditState initial(std::optional<int64_t> goodsId);

    QString toString() const;
};

// Three empty conversion rows.
std::vector<Immutable<GoodsUnitConversionFormData>> goodsEmptyUnitConversions();

// What loading an existing goods gives the forms.
struct GoodsCreateEditInitialData {
    Immutable<GoodsBasicFormData> basicForm;
    Immutable<GoodsHiddenFormData> hiddenForm;
    std::vector<Immutable<GoodsUnitConversionFormData>> unitConversions;
    std::vector<GoodsSpecificationDimensionFormData> specificationDimensions;
    std::vector<Immutable<GoodsSpecificationSkuFormData>> specificationSkus;
    Immutable<GoodsEtimsFormData> etimsForm;
    Immutable<GoodsPriceFormData> priceForm;
    Immutable<GoodsInventoryFormData> inventoryForm;
    bool enableMultiUnits = false;
    bool enableMultiSpecification = false;
    bool enableSerialNumberManagement = false;
    bool markAsGift = false;
    std::map<std::string, std::string> customFieldValueMap;
};

}  // namespace erp_module

template <>
struct std::hash<erp_module::GoodsCreateEditState> {
    std::size_t operator()(const erp_module::GoodsCreateEditState& state) const noexcept;
};
