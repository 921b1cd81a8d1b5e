#pragma once

#include "data_module/src/domain/value_object/local_date_time.h"
#include "data_module/src/domain/value_object/sku_item.h"
#include "data_module/src/entity/employee_entity.h"
#include "data_module/src/entity/member_entity.h"

#include <optional>
#include <string>
#include <vector>

namespace pos_module {

// What the pre-sale order page is opened with: the lines to sell and the cart's customer,
// salesperson, order date and note.
struct PresaleOrderInfoParam {
    std::vector<data_module::SkuItem> lines;
    std::optional<data_module::MemberEntity> member;
    std::optional<data_module::EmployeeEntity> salesPerson;
    data_module::LocalDateTime time;
    std::string note;
};

}  // namespace pos_module
