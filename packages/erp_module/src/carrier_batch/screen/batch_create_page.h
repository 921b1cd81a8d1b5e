#pragma once

#include "core_module/src/base/base_page_state.h"
#include "erp_module/src/entity/batch_entity.h"

#include <QCoro/QCoroTask>
#include <QDate>
#include <QPointer>

#include <cstdint>
#include <optional>

namespace core_module {
class PavuInputField;
class TWElevatedButton;
}  // namespace core_module

namespace erp_module {

// Makes a new batch without asking the server: its number, and for goods with a shelf life the
// production date with the due date that follows. Save checks the number, then the production
// date, and closes with the batch; back closes with nothing.
class BatchCreatePage : public core_module::BasePageState {
    Q_OBJECT
public:
    explicit BatchCreatePage(std::optional<int64_t> expirationDate, QWidget* parent = nullptr);

    core_module::PavuInputField* batchNumberField() const { return number_; }
    // Null without a shelf life.
    core_module::PavuInputField* productionDateField() const { return production_; }
    core_module::PavuInputField* dueDateField() const { return due_; }
    QWidget* productionDateButton() const { return productionButton_; }
    core_module::TWElevatedButton* saveButton() const { return save_; }

    const std::optional<QDate>& productionDate() const { return productionDate_; }
    void setProductionDate(std::optional<QDate> date);
    // The batch Save returns now, checks aside.
    BatchEntity batchToSave() const;
    // The first check that fails, as its message.
    std::optional<QString> saveFailure() const;
    void save();

private:
    void renderDates();
    static QCoro::Task<> selectDate(QPointer<BatchCreatePage> self);

    std::optional<int64_t> expirationDate_;
    QString numberText_;
    std::optional<QDate> productionDate_;
    core_module::PavuInputField* number_ = nullptr;
    core_module::PavuInputField* production_ = nullptr;
    core_module::PavuInputField* due_ = nullptr;
    QWidget* productionButton_ = nullptr;
    core_module::TWElevatedButton* save_ = nullptr;
};

}  // namespace erp_module
