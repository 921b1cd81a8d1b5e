#pragma once

#include "core_module/src/base/base_page_state.h"
#include "erp_module/src/location/screen/select_location_route.h"

#include <QCoro/QCoroTask>
#include <QPointer>

namespace core_module {
class TWElevatedButton;
}

namespace erp_module {

class GoogleMapView;
class LocationRedWidget;
struct DorvantisPlaceRespData;

// The user drags the map under the fixed pin and taps "Save Location": the place under the
// centre goes to onClick, then the page closes. A save that finds no place keeps the page open
// with its message, so the user can try again.
class SelectLocationPage : public core_module::BasePageState {
    Q_OBJECT
public:
    explicit SelectLocationPage(SelectLocationRouteArgs args, QWidget* parent = nullptr);

    // The street part of the place's one-line address: the last part when the country leads,
    // the first when it follows, empty when the country is not among the parts; its postal-code
    // label with the digits goes.
    static QString streetAddressOf(const DorvantisPlaceRespData& place);

    bool isLocated() const { return located_; }
    bool isSaving() const { return saving_; }
    GoogleMapView* mapView() const { return map_; }
    LocationRedWidget* pin() const { return pin_; }
    core_module::TWElevatedButton* saveButton() const { return save_; }
    void save();

private:
    void setLocated(bool located);
    void renderSaveButton();
    void saveFailed(const QString& message);
    static QCoro::Task<> saving(QPointer<SelectLocationPage> page);

    SelectLocationRouteArgs args_;
    bool located_ = false;
    bool saving_ = false;
    GoogleMapView* map_ = nullptr;
    LocationRedWidget* pin_ = nullptr;
    QWidget* saveHolder_ = nullptr;
    core_module::TWElevatedButton* save_ = nullptr;
};

}  // namespace erp_module
