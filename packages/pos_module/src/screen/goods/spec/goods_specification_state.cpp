#include "pos_module/src/screen/goods/spec/goods_specification_state.h"

#include <tuple>

namespace pos_module {

namespace {

bool sameSpecLine(const data_module::SkuItem& a, const data_module::SkuItem& b) {
    return a.toJson() == b.toJson() && a.isTriggerPresale == b.isTriggerPresale;
}

bool samePresaleItems(const std::vector<PresaleItem>& a, const std::vector<PresaleItem>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].first != b[i].first || !sameSpecLine(a[i].second, b[i].second)) return false;
    return true;
}

}  // namespace

GoodsSpecificationDataSource GoodsSpecificationDataSource::copyWith(
    const GoodsSpecificationOverrides& overrides) const {
    return zq_json_kit::withOverrides(*this, overrides);
}

bool GoodsSpecificationDataSource::operator==(const GoodsSpecificationDataSource& other) const {
    return std::tie(info, units, groupAttributes) ==
               std::tie(other.info, other.units, other.groupAttributes) &&
           samePresaleItems(preSaleItems, other.preSaleItems) &&
           std::tie(isEffective, quantity, isSerial, isMadeToOrder, serials, stock) ==
               std::tie(other.isEffective, other.quantity, other.isSerial, other.isMadeToOrder, other.serials,
                        other.stock);
}

}  // namespace pos_module
