/*
 * Supplies PriceGradeEntity's codec and filters a grade list down to the id and name pairs offered
 * for goods.
 */
#include "erp_module/src/entity/price_grade_entity.h"

#include "erp_module/src/json/erp_entity_codec.h"

namespace erp_module {

PAVU_DEFINE_ERP_ENTITY(PriceGradeEntity)

std::vector<std::pair<int64_t, std::string>> goodsPriceLevels(const std::vector<PriceGradeEntity>& grades) {
    std::vector<std::pair<int64_t, std::string>> levels;
    for (const auto& grade : grades) {
        if (!grade.id || !grade.name || grade.name->empty()) continue;
        // An absent flag equals neither value, so a grade lacking both state and isDeleted is
        // kept.
        if (grade.state == false || grade.isDeleted == true) continue;
        levels.emplace_back(*grade.id, *grade.name);
    }
    return levels;
}

}  // namespace erp_module
