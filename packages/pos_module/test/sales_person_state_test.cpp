/*
 * Checks SalesPersonState as a plain value: the text form of an empty and a filled state, the row
 * maps derived from a list of employees, and equality. The rows come from the static rowsOf and
 * are assigned by hand, so each test that fills data also has to fill rowsMaps.
 */
#include "pos_module/src/screen/sales_person_select/sales_person_state.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

using pos_module::SalesPersonState;

namespace {

// Sets three fields only. The rest keep their defaults, and the row test still expects keys for
// two of them, state and warehouseType.
data_module::EmployeeEntity salesperson(int64_t id, const char* name, const char* number) {
    data_module::EmployeeEntity employee;
    employee.id = id;
    employee.name = name;
    employee.number = number;
    return employee;
}

}  // namespace

TEST(SalesPersonState, StartsEmptyOnPageOne) {
    const SalesPersonState state;
    EXPECT_EQ(state.toString(),
              "SalesPersonState(total: 0, page: 1, data: [], rowsMaps: [], searchText: , unavailableOffline: "
              "false)");
}

TEST(SalesPersonState, RowsAreTheEmployeesMapsInOrder) {
    const std::vector employees{salesperson(7, "Ann", "E007"), salesperson(9, "Bo", "E009")};
    const auto rows = SalesPersonState::rowsOf(employees);
    ASSERT_EQ(rows.size(), 2u);
    for (const char* key : {"id", "name", "number", "state", "warehouseType"}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(rows[0].json().contains(key));
    }
    EXPECT_EQ(rows[0].json()["number"], "E007");
    EXPECT_EQ(rows[1].json()["id"], 9);
    EXPECT_EQ(rows[1].json()["name"], "Bo");
}

TEST(SalesPersonState, TextFormListsEveryFieldInOrder) {
    SalesPersonState state;
    state.total = 21;
    state.page = 2;
    state.data = {salesperson(7, "Ann", "E007")};
    state.rowsMaps = SalesPersonState::rowsOf(state.data);
    state.searchText = "An";
    // Taken from the entity itself, so the test fixes the text around the employee, not the
    // employee's own JSON. The same string is expected under data and rowsMaps.
    const QString employee = QString::fromStdString(state.data[0].toJson().dump());
    EXPECT_EQ(state.toString(), QStringLiteral("SalesPersonState(total: 21, page: 2, data: [") + employee +
                                    QStringLiteral("], rowsMaps: [") + employee +
                                    QStringLiteral("], searchText: An, unavailableOffline: false)"));
}

TEST(SalesPersonState, EqualByValueWithRowsComparedOneByOne) {
    SalesPersonState a;
    a.total = 1;
    a.data = {salesperson(7, "Ann", "E007")};
    a.rowsMaps = SalesPersonState::rowsOf(a.data);
    SalesPersonState b = a;
    EXPECT_EQ(a, b);
    // an employee is one id, but a renamed row is another row
    b.rowsMaps = SalesPersonState::rowsOf({salesperson(7, "Anne", "E007")});
    EXPECT_NE(a, b);
    // Back to equal first, so that page alone makes the difference.
    b = a;
    b.page = 2;
    EXPECT_NE(a, b);
}
