#include "erp_module/src/entity/goods_unit_data.h"

#include "erp_module/src/json/erp_entity_codec.h"

#include <QString>

namespace erp_module {

namespace {

// The integer a value's text holds (blanks around it and a sign allowed), else 0. A real number
// is no unit id, even a whole one: 12.0 reads as its text "12.0".
int64_t goodsUnitIdFromText(const Json& value) {
    if (value.is_null()) return 0;
    const std::string text = value.is_string() ? value.get<std::string>() : value.dump();
    bool ok = false;
    const qlonglong parsed = QString::fromStdString(text).trimmed().toLongLong(&ok, 10);
    return ok ? parsed : 0;
}

}  // namespace

PAVU_DEFINE_ERP_ENTITY(GoodsUnitData)

void GoodsUnitData::afterRead(GoodsUnitData& unit, const Json& map) {
    if (unit.goodUnitId != 0) return;
    const auto entry = map.find("id");
    if (entry == map.end()) return;
    if (const int64_t id = goodsUnitIdFromText(*entry); id != 0) unit.goodUnitId = id;
}

}  // namespace erp_module
