#pragma once

#include "core_base/src/bloc/data_loading_status.h"
#include "erp_module/src/entity/custom_field_entity.h"
#include "erp_module/src/goods_wizard/model/goods_create_edit_form_data.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace erp_module {

using core_module::DataLoadingStatus;

// The whole working data of one goods wizard. Equal field by field (the form records by identity,
// lists element by element); hashed and written in declaration order.
struct GoodsCreateEditState {
    DataLoadingStatus pageStatus = DataLoadingStatus::initial;
    GoodsCreateEditStep currentStep = GoodsCreateEditStep::basic;
    GoodsCreateEditStep currentTab = GoodsCreateEditStep::basic;
    std::optional<int64_t> goodsId;  // none when creating; never changes
    Immutable<GoodsBasicFormData> basicForm;
    Immutable<GoodsHiddenFormData> hiddenForm;
    Immutable<GoodsEtimsFormData> etimsForm;
    Immutable<GoodsPriceFormData> priceForm;
    Immutable<GoodsInventoryFormData> inventoryForm;
    std::vector<Immutable<GoodsCreateEditOptionData>> categoryOptions;
    std::vector<Immutable<GoodsCreateEditOptionData>> brandOptions;
    std::vector<Immutable<GoodsCreateEditOptionData>> unitOptions;
    std::vector<Immutable<GoodsCreateEditOptionData>> priceLevelOptions;
    std::vector<CustomFieldEntity> customFields;
    std::map<std::string, std::string> customFieldValueMap;  // field key to the text entered
    std::vector<GoodsSpecificationDimensionFormData> availableSpecificationDimensions;
    std::vector<GoodsSpecificationDimensionFormData> specificationDimensions;
    std::vector<Immutable<GoodsSpecificationSkuFormData>> specificationSkus;
    Immutable<GoodsStructureChangeImpactData> structureChangeImpact;
    std::vector<Immutable<GoodsUnitConversionFormData>> unitConversions;  // always three rows
    bool showEtims = false;
    bool enableMultiUnits = false;
    bool enableMultiSpecification = false;
    bool enableSerialNumberManagement = false;
    bool markAsGift = false;
    bool isGeneratingSku = false;
    bool isDirty = false;

    // The state of a new wizard: empty forms, three empty conversion rows.
    static GoodsCreateEditState initial(std::optional<int64_t> goodsId);

    bool operator==(const GoodsCreateEditState&) const = default;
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
