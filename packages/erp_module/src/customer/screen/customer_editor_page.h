#pragma once

#include "core_base/src/base/stream.h"
#include "erp_module/src/customer/bloc/customer_editor_state.h"
#include "erp_module/src/customer/screen/customer_routes.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace core_module {
class PavuFilePicker;
class PavuFilePickerController;
class PavuInputField;
}  // namespace core_module

namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace erp_module {

class CustomerEditorBloc;
struct SelectLocationRouteArgs;

// The customer editor ("New Customers" whether it creates or edits): basic data, the company's
// custom fields, photos and the address with its location pick; Save in the app bar. One layout
// for every width.
class CustomerEditorPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxPhotos = 6;

    // photos: the photo field; none makes the standard one (album and camera, compressed, at most
    // six, uploaded through the uploader in DI).
    explicit CustomerEditorPage(CustomerEditorRouteArgs args,
                                std::shared_ptr<core_module::PavuFilePickerController> photos = nullptr,
                                QWidget* parent = nullptr);
    ~CustomerEditorPage() override;

    static std::shared_ptr<core_module::PavuFilePickerController> makePhotoController();

    CustomerEditorBloc* bloc() const { return bloc_.get(); }
    const std::shared_ptr<core_module::PavuFilePickerController>& photos() const { return photos_; }

    // What the location button pushes: the form's position and the pick callback below.
    SelectLocationRouteArgs locationRouteArgs();
    // The picker's confirmed place: position, street, city and province replaced (empty texts
    // too), then the country looked up by name; nothing without a position.
    void applyPickedLocation(std::optional<QString> latitude, std::optional<QString> longitude,
                             std::optional<QString> city, std::optional<QString> state,
                             std::optional<QString> country, std::optional<QString> address);

    // The app bar's Save: refused with a toast while a photo is uploading; refused by a check,
    // the field checked comes into view with the focus and the reason as its description.
    void save();
    void pickLocation();

    // The input or selector field labelled so; the custom fields by their names.
    QWidget* fieldOf(const QString& label) const;
    std::vector<core_module::PavuInputField*> customFieldInputs() const;
    core_module::PavuFilePicker* photoPicker() const { return photoPicker_; }

private:
    struct Field;
    QWidget* buildBasicCard();
    QWidget* buildMoreCard();
    QWidget* buildAddressCard();
    core_module::PavuInputField* addText(QVBoxLayout* column, const QString& label, bool required,
                                         std::function<void(const QString&)> onChanged,
                                         std::optional<QString> hint = std::nullopt);
    QWidget* addSelector(QVBoxLayout* column, const QString& label, bool required, bool tappable,
                         std::function<void()> onTap);
    QWidget* buildTypeChoice();
    void render(const CustomerEditorState& state);
    void showFailingField();
    void renderCustomFields(const CustomerEditorState& state);
    void renderField(const QString& label, const QString& value);
    void renderField(const QString& label, const std::string& value);

    void openCategory();
    void openPriceGrade();
    void openPaybackPeriod();
    void openSalesperson();
    void openCurrency();
    void openCountry();

    std::shared_ptr<core_module::PavuFilePickerController> photos_;
    std::unique_ptr<CustomerEditorBloc> bloc_;
    core_module::StreamSubscription states_;
    std::map<QString, std::unique_ptr<Field>> fields_;
    std::vector<QWidget*> typeOptions_;
    QVBoxLayout* customColumn_ = nullptr;
    std::vector<core_module::PavuInputField*> customInputs_;
    std::vector<CustomFieldEntity> shownCustomFields_;
    core_module::PavuFilePicker* photoPicker_ = nullptr;
};

}  // namespace erp_module
