/*
 * Declares the address editor page, which owns its bloc and the subscription to the bloc's states,
 * and keeps plain pointers to the widgets it redraws. Input handlers send changes to the bloc, and
 * render brings the answer back to the widgets. The public accessors expose these parts without
 * giving up ownership.
 */
#pragma once

#include "core_base/src/base/stream.h"
#include "core_module/src/base/base_page_state.h"
#include "erp_module/src/entity/shipping_address_entity.h"
#include "erp_module/src/ui/erp_check_row.h"
#include "erp_module/src/ui/erp_form_page.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace core_module {
class PavuInputField;
class TWElevatedButton;
}  // namespace core_module

namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace erp_module {

class ShippingAddressEditBloc;
struct ShippingAddressEditState;

// Creates or edits one shipping address of a customer. Every typed change goes to the bloc as the
// whole address; Save looks full once any text is filled and always asks the bloc, which decides.
class ShippingAddressEditPage : public core_module::BasePageState {
    Q_OBJECT
public:
    // The values serve as indexes into fields_ and into the member table of the .cpp file, so a
    // new entry means a longer array, a new label and a new table row at the same position.
    enum class Field { contactName, contactPhone, detailAddress, cityName, provinceName };

    ShippingAddressEditPage(int64_t customerId, std::optional<ShippingAddressEntity> data, bool isDefault,
                            QWidget* parent = nullptr);
    // Defined in the .cpp file, where ShippingAddressEditBloc is complete; unique_ptr cannot
    // delete the type that is only declared here.
    ~ShippingAddressEditPage() override;

    ShippingAddressEditBloc& bloc() const { return *bloc_; }
    core_module::PavuInputField* field(Field which) const { return fields_[std::size_t(which)]; }
    zu_devora_zar::SingleGestureDetector* countryField() const { return countryTap_; }
    ErpCheckRow* defaultRow() const { return defaultRow_; }
    core_module::TWElevatedButton* saveButton() const { return save_->button(); }
    bool saveLooksFilled() const { return save_->looksReady(); }

private:
    void edited(Field which, const QString& text);
    void selectCountry();
    void toggleDefault();
    void render(const ShippingAddressEditState& state);
    QWidget* buildCountryField();

    std::unique_ptr<ShippingAddressEditBloc> bloc_;
    core_module::StreamSubscription states_;
    std::array<core_module::PavuInputField*, 5> fields_{};
    core_module::PavuInputField* country_ = nullptr;
    zu_devora_zar::SingleGestureDetector* countryTap_ = nullptr;
    // The country name last drawn, which lets render skip rebuilding an unchanged field.
    QString shownCountry_;
    ErpCheckRow* defaultRow_ = nullptr;
    ErpFormSaveAction* save_ = nullptr;
};

}  // namespace erp_module
