#include "pos_module/src/screen/sales_person_select/sales_person_state.h"

#include <nlohmann/json.hpp>

#include <QStringList>

namespace pos_module {

namespace {

template <class T, class Dump>
QString salesPersonListText(const std::vector<T>& list, Dump dump) {
    QStringList items;
    for (const auto& item : list) items << QString::fromStdString(dump(item));
    return QStringLiteral("[") + items.join(QStringLiteral(", ")) + QStringLiteral("]");
}

}  // namespace

std::vector<zq_json_kit::JsonMap> SalesPersonState::rowsOf(
    const std::vector<data_module::EmployeeEntity>& employees) {
    std::vector<zq_json_kit::JsonMap> rows;
    rows.reserve(employees.size());
    for (const auto& employee : employees) rows.emplace_back(employee.toJson());
    return rows;
}

QString SalesPersonState::toString() const {
    const QString dataText =
        salesPersonListText(data, [](const data_module::EmployeeEntity& e) { return e.toJson().dump(); });
    const QString rowsText =
        salesPersonListText(rowsMaps, [](const zq_json_kit::JsonMap& row) { return row.json().dump(); });
    return QStringLiteral("SalesPersonState(total: %1, page: %2, data: ").arg(total).arg(page) + dataText +
           QStringLiteral(", rowsMaps: ") + rowsText + QStringLiteral(", searchText: ") +
           QString::fromStdString(searchText) + QStringLiteral(")");
}

}  // namespace pos_module
