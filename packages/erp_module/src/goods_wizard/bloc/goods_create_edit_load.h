#pragma once

// What the wizard's initial load makes of the server's answers: the option lists, the offered
// specification dimensions and, in edit mode, the loaded goods turned into the wizard's forms. Pure
// functions of the answers; missing or odd values read as their defaults and never fail.

#include "erp_module/src/goods_wizard/bloc/goods_create_edit_state.h"
#include "erp_module/src/goods_wizard/bloc/goods_wizard_rows.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace erp_module {

struct BaseCategoryEntity;
struct BrandEntity;
struct GoodsAttributeReferenceGroupEntity;
struct GoodsAttributeReferenceValueEntity;
struct GoodsInfoV3Entity;
struct GoodsInfoV3FormData;
struct GoodsUnitData;
struct PriceGradeEntity;

// Every category; brands with a name (id 0 when they have none); units with an id and a name; the
// price levels the goods editor offers.
GoodsOptionList goodsCategoryOptions(const std::vector<BaseCategoryEntity>& categories);
GoodsOptionList goodsBrandOptions(const std::vector<BrandEntity>& brands);
GoodsOptionList goodsUnitOptions(const std::vector<GoodsUnitData>& units);
GoodsOptionList goodsPriceLevelOptions(const std::vector<PriceGradeEntity>& grades);

// The dimension of a group with its usable values; none (no values) is for the caller to drop.
GoodsSpecificationDimensionFormData goodsDimensionOf(
    const GoodsAttributeReferenceGroupEntity& group,
    const std::vector<GoodsAttributeReferenceValueEntity>& values);

// The first option with that id (when not 0) or that name (when not empty); else a new option of
// them; none when the id is 0 and the name empty.
Immutable<GoodsCreateEditOptionData> findOrCreateOptionData(int64_t id, const std::string& name,
                                                            const GoodsOptionList& options);

// The three conversion rows of a loaded goods: its further units in order (not the base unit),
// named by the unit list when the goods gives no name; a fourth and further are not loaded.
struct GoodsCreateEditUnitConversionHelper {
    static GoodsUnitConversions fromGoodsInfo(const GoodsInfoV3FormData& form, const GoodsOptionList& units);
};

// The available dimensions with the chosen ones merged in by id: an offered dimension keeps its
// place and name and gains the chosen values it lacks; a chosen one not offered is appended.
std::vector<GoodsSpecificationDimensionFormData> mergeSpecificationDimensions(
    const std::vector<GoodsSpecificationDimensionFormData>& available,
    const std::vector<GoodsSpecificationDimensionFormData>& chosen);

// The mappings of a loaded goods, in the order the load calls them.
std::vector<GoodsSpecificationDimensionFormData> goodsDimensionsFromInfo(const GoodsInfoV3Entity& goods);
GoodsSkuRows goodsSkuRowsFromInfo(const GoodsInfoV3Entity& goods);
Immutable<GoodsPriceFormData> goodsPriceFormFromInfo(const GoodsInfoV3Entity& goods,
                                                     const GoodsSkuRows& skus);
Immutable<GoodsInventoryFormData> goodsInventoryFormFromInfo(const GoodsInfoV3Entity& goods,
                                                             const GoodsSkuRows& skus);
// From "etimsDetail" of the whole answer; the default form when it is no object or empty.
Immutable<GoodsEtimsFormData> goodsEtimsFormFromInfo(const nlohmann::ordered_json& record);

struct GoodsLoadedOptions {
    const GoodsOptionList& categories;
    const GoodsOptionList& brands;
    const GoodsOptionList& units;
    const std::vector<CustomFieldEntity>& customFields;
};
// The loaded goods as the wizard's forms (the rows not yet rebuilt).
GoodsCreateEditInitialData goodsInitialDataFromInfo(const GoodsInfoV3Entity& goods,
                                                    const GoodsLoadedOptions& options);

// The image addresses of a loaded goods, non-empty ones only.
std::vector<std::string> goodsImagesFromInfo(const GoodsInfoV3Entity& goods);

}  // namespace erp_module
