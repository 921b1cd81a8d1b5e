/*
 * Edits a carrier's four texts and saves them to the server. The current texts live in texts_,
 * which edited updates on typing and from which both the save button's state and the carrier to
 * send are derived. A tap on Save runs onSave, which shows the loading sign, waits for
 * carrierSave, and on success announces the change and closes the page.
 */
#include "erp_module/src/carrier_batch/screen/carrier_edit_page.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/design/app_colors.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/toast_utils.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/carrier_batch/api/erp_carrier_api.h"
#include "erp_module/src/carrier_batch/screen/carrier_routes.h"
#include "erp_module/src/ui/erp_form_page.h"
#include "zq_http_kit/src/api_service.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

namespace erp_module {

namespace {

// An absent carrier and an absent member both give an empty text, so a new carrier and a missing
// value look alike in the form.
QString carrierEditPageText(const std::optional<CarrierEntity>& data,
                            std::optional<std::string> CarrierEntity::*member) {
    if (!data || !((*data).*member)) return {};
    return QString::fromStdString(*((*data).*member));
}

// One index ties together this table, the labels, texts_, fields_ and Field, so their order must
// match: index 1 is driverName here and the driver name label in the constructor.
constexpr std::array<std::optional<std::string> CarrierEntity::*, 4> kCarrierEditPageMembers = {
    &CarrierEntity::carrierName, &CarrierEntity::driverName, &CarrierEntity::driverPhone,
    &CarrierEntity::licensePlate};

}  // namespace

CarrierEditPage::CarrierEditPage(std::optional<CarrierEntity> data, QWidget* parent)
    : BasePageState(parent), data_(std::move(data)) {
    setObjectName(QStringLiteral("CarrierEditPage"));
    const erp_module::ErpTexts s;
    const std::array<QString, 4> labels = {s.carrier(), s.driver_name(), s.driver_phone(), s.license_plate()};

    save_ = new ErpFormSaveAction;

    auto* form = new QWidget;
    auto* fields = erpFormFields(form);
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        texts_[i] = carrierEditPageText(data_, kCarrierEditPageMembers[i]);
        const auto which = Field(i);
        fields_[i] = new core_module::PavuInputField(
            {.value = texts_[i],
             .onChanged = [this, which](const QString& text) { edited(which, text); },
             .label = labels[i],
             .hintText = s.please_enter()});
        fields->addWidget(fields_[i]);
    }

    layOutErpFormPage(this, s.new_carrier(), save_, form);

    // Comes after the loop has filled texts_, so that a carrier opened with at least one text
    // starts with Save enabled.
    renderSaveButton();
    initState();
}

// One filled text is enough, whichever it is: a license plate alone enables Save.
bool CarrierEditPage::canSave() const {
    for (const QString& text : texts_)
        if (!text.isEmpty()) return true;
    return false;
}

// Keeping the id makes carrierSave treat this as an edit; without data it stays null and a new
// carrier is made. An empty field goes out as an empty string and not as null.
CarrierEntity CarrierEditPage::carrierToSave() const {
    CarrierEntity carrier;
    if (data_) carrier.id = data_->id;
    for (std::size_t i = 0; i < texts_.size(); ++i)
        carrier.*kCarrierEditPageMembers[i] = texts_[i].toStdString();
    return carrier;
}

void CarrierEditPage::edited(Field which, const QString& text) {
    texts_[std::size_t(which)] = text;
    renderSaveButton();
}

// Nothing to save: no action.
void CarrierEditPage::renderSaveButton() {
    const bool enabled = canSave();
    QPointer<CarrierEditPage> self(this);
    std::function<void()> tap;
    if (enabled)
        tap = [self] {
            auto saving = onSave(self);
            (void)saving;  // ends with the request
        };
    save_->render(enabled, std::move(tap));
}

// Static, with a QPointer by value, because the page can be closed while the request runs; self is
// checked again before the page is used after the wait.
QCoro::Task<> CarrierEditPage::onSave(QPointer<CarrierEditPage> self) {
    if (!self) co_return;
    const auto api = core_module::DI::tryGet<zq_http_kit::ApiService>();
    if (!api) co_return;
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
    core_module::ToastUtils::showLoading();
    auto saving = carrierSave(*api, self->carrierToSave(), self->carrierSave_);
    const auto result = co_await std::move(saving);
    // On failure the server step's message is shown and the page stays open with its texts, ready
    // for another try. Both outcomes must take down the loading sign.
    if (result.isLeft()) {
        core_module::showToast(QString::fromStdString(result.left().message));
        core_module::ToastUtils::dismissLoading();
        co_return;
    }
    core_module::ToastUtils::dismissLoading();
    core_module::showToast(erp_module::ErpTexts().operation_successful());
    // Fired even if the page has gone meanwhile, since the carrier is saved by then and listeners
    // need to hear of it; only the closing depends on the page.
    core_module::EventHub::fire(CarrierCreateOrEditEvent{});
    if (self) core_module::RouteHost::pop(self);
}

}  // namespace erp_module
