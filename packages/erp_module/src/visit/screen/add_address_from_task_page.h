/*
 * Declares the address page as a thin view over a cubit that it owns: input goes to the cubit as
 * events and its states are drawn by render(). The accessors hand out the page's own widgets and
 * cubit, which remain valid no longer than the page.
 */
#pragma once

#include "core_base/src/base/stream.h"
#include "core_module/src/base/base_page_state.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "erp_module/src/visit/screen/visit_sub_task_routes.h"

#include <memory>
#include <optional>

namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace erp_module {

class AddAddressFromTaskCubit;
struct AddAddressFromTaskState;
class VisitSubmitBar;

// The customer's address from a visit: the map pick ("Upload Location"), street, city, province
// and country, and Submit. With a finished visit nothing can be changed.
class AddAddressFromTask : public core_module::BasePageState {
    Q_OBJECT
public:
    explicit AddAddressFromTask(const AddAddressFromTaskArgs& args, QWidget* parent = nullptr);
    // Defined in the .cpp, because the unique_ptr can delete the cubit only where its type is
    // complete.
    ~AddAddressFromTask() override;

    AddAddressFromTaskCubit& cubit() const { return *cubit_; }
    zu_devora_zar::SingleGestureDetector* locationButton() const { return location_; }
    core_module::PavuInputField* streetField() const { return street_.field; }
    core_module::PavuInputField* cityField() const { return city_.field; }
    core_module::PavuInputField* provinceField() const { return province_.field; }
    core_module::PavuInputField* countryField() const { return country_.field; }
    zu_devora_zar::SingleGestureDetector* countryButton() const { return countryTap_; }
    VisitSubmitBar* submitBar() const { return submitBar_; }

    void pickLocation();
    void submit();

private:
    // Keeps the params a field was built from next to its widget, so that it can be rebuilt with a
    // new value and the same label, handler and lock. The pointer is null until the constructor
    // has built the field.
    struct Field {
        core_module::PavuInputField::Params params;
        core_module::PavuInputField* field = nullptr;
    };
    void addText(Field& field, const QString& label, std::function<void(const QString&)> onChanged);
    void render(const AddAddressFromTaskState& state);
    void openCountry();

    AddAddressFromTaskArgs args_;
    bool finished_ = false;
    std::unique_ptr<AddAddressFromTaskCubit> cubit_;
    // Declared after cubit_ and so destroyed before it.
    core_module::StreamSubscription states_;
    QWidget* card_ = nullptr;
    zu_devora_zar::SingleGestureDetector* location_ = nullptr;
    Field street_;
    Field city_;
    Field province_;
    Field country_;
    // Wraps the country field, which itself lets mouse events through.
    zu_devora_zar::SingleGestureDetector* countryTap_ = nullptr;
    VisitSubmitBar* submitBar_ = nullptr;
};

}  // namespace erp_module
