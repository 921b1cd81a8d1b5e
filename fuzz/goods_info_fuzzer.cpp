// The goods editor's load over outside JSON: the goods answer read, then turned into the wizard's
// forms, its images and its eTIMS form.
#include "erp_module/src/entity/custom_field_entity.h"
#include "erp_module/src/entity/goods_info_v3_entity.h"
#include "erp_module/src/goods_wizard/bloc/goods_create_edit_load.h"
#include "erp_module/src/json/erp_module_json_convert.h"
#include "fuzz/fuzz_input.h"
#include "zq_json_kit/src/json_depth.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    erp_module::initErpJsonConvert();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto value = zq_json_kit::parseJsonText(pavu_fuzz::textOf(data, size));
    if (value.is_discarded()) return 0;
    pavu_fuzz::tolerating([&] {
        const auto goods = erp_module::GoodsInfoV3Entity::fromJson(value);
        const erp_module::GoodsOptionList none;
        const std::vector<erp_module::CustomFieldEntity> fields;
        (void)erp_module::goodsInitialDataFromInfo(goods, {none, none, none, fields});
        (void)erp_module::goodsImagesFromInfo(goods);
    });
    pavu_fuzz::tolerating([&] { (void)erp_module::goodsEtimsFormFromInfo(value); });
    return 0;
}
