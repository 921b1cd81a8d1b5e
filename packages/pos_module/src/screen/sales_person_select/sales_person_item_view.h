#pragma once

#include "data_module/src/entity/employee_entity.h"

#include <QWidget>

#include <functional>

namespace core_module {
class TextView;
}

namespace pos_module {

// One salesperson of the narrow pickers: a white card with the employee number at the left and
// the name at the right, cut after two lines. A tap (at most one per 150 ms) runs the action.
class SalesPersonItemView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kNameMaxLines = 2;

    SalesPersonItemView(data_module::EmployeeEntity employee, std::function<void()> onTap,
                        QWidget* parent = nullptr);

    const data_module::EmployeeEntity& employee() const { return employee_; }
    core_module::TextView* nameText() const { return name_; }
    // The tap area the action runs from.
    QWidget* tapArea() const { return tap_; }

private:
    data_module::EmployeeEntity employee_;
    core_module::TextView* name_ = nullptr;
    QWidget* tap_ = nullptr;
};

}  // namespace pos_module
