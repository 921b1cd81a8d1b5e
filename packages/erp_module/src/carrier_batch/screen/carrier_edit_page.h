#pragma once

#include "core_module/src/base/base_page_state.h"
#include "erp_module/src/carrier_batch/api/erp_carrier_api.h"
#include "erp_module/src/entity/carrier_entity.h"
#include "erp_module/src/ui/erp_form_page.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <array>
#include <optional>

namespace core_module {
class PavuInputField;
class TWElevatedButton;
}  // namespace core_module

namespace erp_module {

// Creates or edits one carrier: its name, the driver with a phone number and the licence plate,
// all free texts sent as typed. Save is offered once any text is non-empty; a saved carrier is
// announced with CarrierCreateOrEditEvent and the page closes, a failure toasts and keeps it.
class CarrierEditPage : public core_module::BasePageState {
    Q_OBJECT
public:
    enum class Field { carrierName, driverName, driverPhone, licensePlate };

    explicit CarrierEditPage(std::optional<CarrierEntity> data, QWidget* parent = nullptr);

    core_module::PavuInputField* field(Field which) const { return fields_[std::size_t(which)]; }
    core_module::TWElevatedButton* saveButton() const { return save_->button(); }
    bool canSave() const;
    // The carrier Save sends now.
    CarrierEntity carrierToSave() const;

private:
    void edited(Field which, const QString& text);
    void renderSaveButton();
    static QCoro::Task<> onSave(QPointer<CarrierEditPage> self);

    std::optional<CarrierEntity> data_;
    std::array<QString, 4> texts_;
    std::array<core_module::PavuInputField*, 4> fields_{};
    ErpFormSaveAction* save_ = nullptr;
    ErpDocumentSave carrierSave_{carrierSaveKind()};  // a new carrier's request id, kept across tries
};

}  // namespace erp_module
