#pragma once

#include "data_module/src/entity/employee_entity.h"
#include "zq_json_kit/src/state_fields.h"

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace pos_module {

// The salesperson chooser: one page of the employees found, and the same employees as the
// table's rows (each employee's JSON map).
struct SalesPersonState {
    PAVU_STATE(SalesPersonState);
    PAVU_FIELD(int64_t, total) = 0;  // employees matching, from the page result
    PAVU_FIELD(int64_t, page) = 1;   // the shown page, from 1
    PAVU_FIELD(std::vector<data_module::EmployeeEntity>, data);
    PAVU_FIELD(std::vector<zq_json_kit::JsonMap>, rowsMaps);
    PAVU_FIELD(std::string, searchText);  // the load handler leaves it empty
    // The last load found no network: without rows of its own the chooser says it needs one.
    PAVU_FIELD(bool, unavailableOffline) = false;

    // The rows of `employees`: their maps with the keys "id", "name", "number", "state" and
    // "warehouseType".
    static std::vector<zq_json_kit::JsonMap> rowsOf(
        const std::vector<data_module::EmployeeEntity>& employees);

    // Employees and rows as their JSON.
    QString toString() const;
};

}  // namespace pos_module
