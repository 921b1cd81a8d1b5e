/*
 * Turns employees into the JSON rows of the table and prints the state with that same JSON.
 */
#include "pos_module/src/screen/sales_person_select/sales_person_state.h"

#include "core_base/src/bloc/state_text.h"

#include <nlohmann/json.hpp>

namespace pos_module {

// Row i comes from employee i, so an index into the rows also finds the employee. An empty list
// gives no rows.
std::vector<zq_json_kit::JsonMap> SalesPersonState::rowsOf(
    const std::vector<data_module::EmployeeEntity>& employees) {
    std::vector<zq_json_kit::JsonMap> rows;
    rows.reserve(employees.size());
    for (const auto& employee : employees) rows.emplace_back(employee.toJson());
    return rows;
}

QString SalesPersonState::toString() const {
    return core_module::stateText(
        *this,
        core_module::StateWords{
            [](const data_module::EmployeeEntity& e) { return QString::fromStdString(e.toJson().dump()); },
            [](const zq_json_kit::JsonMap& row) { return QString::fromStdString(row.json().dump()); }});
}

}  // namespace pos_module
