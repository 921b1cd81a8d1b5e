#pragma once

namespace data_module {

struct PosInfoVo;
struct SkuItem;

// The skeleton of an order line from a cart line: goodsId, goodSpecificsInfoId (the SKU),
// multiUnitInfoId and multiUnitName (the unit), baseUnitId, unitConvertValue and productionMethod,
// with the name and specification kept in memory; every other field keeps the order line's default.
PosInfoVo posInfoVoFromSkuItem(const SkuItem& line);

}  // namespace data_module
