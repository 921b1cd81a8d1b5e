/*
 * Builds the location picker, a map with a fixed pin and a save button, and runs the save. The
 * map's onLocated switches located_, which decides whether the button can be tapped. A tap runs
 * saving(), which reads the map's centre, asks the geocoder for its place, passes the result to
 * the caller's onClick and pops the page. The page may vanish while the request or the callback
 * runs, so saving() holds it through a QPointer and tests it after both.
 */
#include "erp_module/src/location/screen/select_location_page.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/toast.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/entity/dorvantis_place_resp_data.h"
#include "erp_module/src/location/api/erp_geo_api.h"
#include "erp_module/src/location/screen/google_map_view.h"
#include "erp_module/src/location/screen/location_red_widget.h"
#include "erp_module/src/location/service/coordinate_text.h"
#include "erp_module/src/location/service/location_utils.h"
#include "zq_http_kit/src/api_service.h"

#include <QDebug>
#include <QGridLayout>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <algorithm>

namespace erp_module {

namespace {

constexpr int kSelectLocationButtonHeight = 44;

// Keeps an absent text apart from an empty one, so the callback can tell them from each other.
std::optional<QString> selectLocationText(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    return QString::fromStdString(*text);
}

}  // namespace

SelectLocationPage::SelectLocationPage(SelectLocationRouteArgs args, QWidget* parent)
    : BasePageState(parent), args_(std::move(args)) {
    setObjectName(QStringLiteral("SelectLocationPage"));
    const erp_module::ErpTexts s;

    LocationDesc start;
    start.latitude = args_.lat.toStdString();
    start.longitude = args_.lng.toStdString();
    // The map's callback may come after the page is gone, so it holds a guarded pointer instead of
    // this.
    QPointer<SelectLocationPage> self(this);
    map_ = new GoogleMapView({.location = start, .measuredBySize = true, .onLocated = [self](bool located) {
                                  if (self) self->setLocated(located);
                              }});

    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("selectLocationPanel"));
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(
        QStringLiteral("#selectLocationPanel { background: white; border-top-left-radius: 12px;"
                       " border-top-right-radius: 12px; }"));
    auto* panelColumn = new QVBoxLayout(panel);
    panelColumn->setContentsMargins(16, 12, 16, 12);
    // The holder and its layout must exist before renderSaveButton(), which puts each new button
    // into them.
    saveHolder_ = new QWidget;
    auto* holderColumn = new QVBoxLayout(saveHolder_);
    holderColumn->setContentsMargins(0, 0, 0, 0);
    panelColumn->addWidget(saveHolder_);
    renderSaveButton();

    pin_ = new LocationRedWidget;

    auto* stack = new QWidget;
    auto* layers = new QGridLayout(stack);
    layers->setContentsMargins(0, 0, 0, 0);
    layers->addWidget(map_, 0, 0);
    layers->addWidget(panel, 0, 0, Qt::AlignBottom);
    // All three share one grid cell, and later widgets lie on top. The pin fills the same cell as
    // the map, so their centres coincide; it lets the mouse through to the map and the button.
    layers->addWidget(pin_, 0, 0);

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(
        new core_module::PavuAppBar({.title = s.upload_location(), .backgroundColor = Qt::white}));
    column->addWidget(stack, 1);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(core_module::BasePageState::pageBackground(body));
    initState();
}

void SelectLocationPage::setLocated(bool located) {
    // An unchanged state keeps the present button instead of building it anew.
    if (located_ == located) return;
    located_ = located;
    renderSaveButton();
}

void SelectLocationPage::renderSaveButton() {
    const erp_module::ErpTexts s;
    const auto& colors = core_module::R::color();
    auto* label =
        new core_module::TextView(s.save_location(), core_module::R::style().bodyMedium.withColor(Qt::white));
    label->setAlignment(Qt::AlignCenter);
    std::function<void()> onTap;
    if (located_) onTap = [this] { save(); };  // grey and inactive until the map is ready
    auto* button =
        new core_module::TWElevatedButton(label, {.onTap = std::move(onTap),
                                                  .height = kSelectLocationButtonHeight,
                                                  .color = located_ ? colors.theme : colors.moduleGray});
    button->setAccessibleName(s.save_location());
    // The button is replaced as a whole, since its colour and tap handler are given at
    // construction. The old one is deleted later, from the event loop; on the first call there is
    // none.
    if (save_) save_->deleteLater();
    saveHolder_->layout()->addWidget(button);
    save_ = button;
}

// With the country "Kenya", "Moi Avenue, Nairobi, Kenya" gives "Moi Avenue", because the country
// is not the first part.
QString SelectLocationPage::streetAddressOf(const DorvantisPlaceRespData& place) {
    if (!place.address) return {};
    const QStringList parts = QString::fromStdString(*place.address).split(QLatin1Char(','));
    // An absent country counts as an empty text, which only a blank part of the address can match.
    const QString country = QString::fromStdString(place.country.value_or(std::string()));
    // The parts are trimmed for the comparison, as a blank usually follows the comma; the match is
    // exact, including case.
    const auto found = std::find_if(parts.begin(), parts.end(),
                                    [&country](const QString& part) { return part.trimmed() == country; });
    if (found == parts.end()) return {};
    QString street = found == parts.begin() ? parts.last() : parts.first();
    static const QString kPostalLabel = QStringLiteral("邮政编码");
    if (street.contains(kPostalLabel)) {
        // Only a label directly followed by digits is cut: "Moi Avenue 邮政编码00100" becomes "Moi
        // Avenue". The trim takes the blank left behind.
        static const QRegularExpression kPostalCode(QStringLiteral("邮政编码\\d+"));
        street = street.remove(kPostalCode).trimmed();
    }
    return street;
}

void SelectLocationPage::save() {
    // The coroutine runs on after its task object is dropped; the guarded pointer lets it notice a
    // deleted page.
    auto running = saving(QPointer<SelectLocationPage>(this));
    (void)running;
}

// Every failure after saving_ was set must end here, or the flag would stay on and block each
// later save.
void SelectLocationPage::saveFailed(const QString& message) {
    // the picked place stays on screen: the user may save again
    saving_ = false;
    core_module::showToast(message);
}

QCoro::Task<> SelectLocationPage::saving(QPointer<SelectLocationPage> page) {
    // A second tap during a running save is dropped here. The flag is set before the await, so two
    // requests cannot overlap.
    if (!page || !page->located_ || page->saving_) co_return;
    page->saving_ = true;
    const erp_module::ErpTexts s;
    // The centre is read before the request, so dragging the map while it runs does not change the
    // place being saved.
    const auto center = page->map_->center();
    auto api = apiServiceCustom();
    if (!center || !api) {
        page->saveFailed(s.location_failed());
        co_return;
    }
    // The same two texts go to the geocoder and to onClick, so the caller gets exactly the
    // coordinates that were looked up.
    const std::string lat = coordinateText(center->latitude);
    const std::string lng = coordinateText(center->longitude);
    auto answer = co_await reverseGeocode(*api, lat, lng);
    if (!page) co_return;
    if (answer.isLeft()) {
        page->saveFailed(QString::fromStdString(answer.left().message));
        co_return;
    }
    // An answer without an error may still hold no place, and front() needs at least one.
    if (!answer.right() || answer.right()->empty()) {
        page->saveFailed(s.location_failed());
        co_return;
    }
    // Only the first place of the answer is used.
    const DorvantisPlaceRespData place = answer.right()->front();
    const auto text = [](const std::optional<std::string>& value) { return value.value_or("null"); };
    qDebug().noquote() << QString::fromStdString(
        "district:" + text(place.district) + ", city:" + text(place.city) + ", state:" + text(place.state) +
        ", country:" + text(place.country) + ", address:" + text(place.address));
    // Copied out of the page, because the callback may delete the page and with it args_, while
    // the function is still running.
    const SelectLocationCallback onClick = page->args_.onClick;
    // Coordinates and street address are always passed, the latter perhaps empty; the other fields
    // stay absent if the answer lacks them.
    if (onClick)
        onClick(QString::fromStdString(lat), QString::fromStdString(lng), selectLocationText(place.district),
                selectLocationText(place.city), selectLocationText(place.state),
                selectLocationText(place.country), streetAddressOf(place));
    // The callback may have closed the page itself; then there is nothing left to reset or pop.
    if (!page) co_return;
    page->saving_ = false;
    if (auto navigator = core_module::DI::tryGet<core_module::AppNavigator>()) navigator->pop();
}

}  // namespace erp_module
