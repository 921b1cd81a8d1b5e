/*
 * Builds the address form and keeps it in step with the bloc, which holds the address being
 * edited. A change in a text, the country or the default tick copies the bloc's current address,
 * alters the copy and sends it back as a ShippingAddressEditChangedEvent. States then arrive
 * through the stream and render draws the save action, the tick and the country from them. The
 * text boxes are filled once, in the constructor, and after that they lead and the bloc follows.
 * The bloc must exist before the widgets, and the widgets before the first render.
 */
#include "erp_module/src/address/screen/shipping_address_edit_page.h"

#include "core_module/src/design/app_colors.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/address/bloc/shipping_address_edit_bloc.h"
#include "erp_module/src/entity/country_entity.h"
#include "erp_module/src/ui/erp_form_page.h"
#include "erp_module/src/ui/selector/erp_selector_sheets.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace erp_module {

namespace {

// The position in this table is the link between a Field, its label and its widget, so all of them
// must keep one order. Field::cityName has the value 3, and entry 3 here is cityName, as is
// labels[3] in the constructor.
constexpr std::array<std::string ShippingAddressEntity::*, 5> kShippingAddressEditMembers = {
    &ShippingAddressEntity::contactName, &ShippingAddressEntity::contactPhone,
    &ShippingAddressEntity::detailAddress, &ShippingAddressEntity::cityName,
    &ShippingAddressEntity::provinceName};

void shippingAddressEditClearFocus() {
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
}

}  // namespace

ShippingAddressEditPage::ShippingAddressEditPage(int64_t customerId,
                                                 std::optional<ShippingAddressEntity> data, bool isDefault,
                                                 QWidget* parent)
    : BasePageState(parent) {
    setObjectName(QStringLiteral("ShippingAddressEditPage"));
    const erp_module::ErpTexts s;
    const bool editing = data.has_value();
    // The address is moved into the bloc here, so whether this is an edit is read beforehand, and
    // the first texts below come from the bloc's state instead of the parameter.
    bloc_ = std::make_unique<ShippingAddressEditBloc>(customerId, std::move(data), isDefault);
    const ShippingAddressEntity& first = bloc_->state().data;

    save_ = new ErpFormSaveAction(QStringLiteral("shippingAddressSave"));
    auto* form = new QWidget;
    auto* fields = erpFormFields(form);
    const std::array<QString, 5> labels = {s.contact(), s.phone_t(), s.street_address(), s.city(),
                                           s.province_state()};
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        const auto which = Field(i);
        fields_[i] = new core_module::PavuInputField(
            {.value = QString::fromStdString(first.*kShippingAddressEditMembers[i]),
             .onChanged = [this, which](const QString& text) { edited(which, text); },
             .label = labels[i],
             .hintText = s.please_enter()});
        fields_[i]->setAccessibleName(labels[i]);
        fields->addWidget(fields_[i]);
    }
    // This hint shapes the on-screen keyboard but validates nothing: text from a hardware keyboard
    // can still hold other characters.
    fields_[std::size_t(Field::contactPhone)]->textBox()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    fields->addWidget(buildCountryField());
    defaultRow_ = new ErpCheckRow({.text = s.mark_as_default(),
                                   .selectedIcon = QStringLiteral("images/tick_checkbox_selected.svg"),
                                   .unselectedIcon = QStringLiteral("images/tick_checkbox_normal.svg"),
                                   .unselectedColor = core_module::R::color().text1,
                                   .verticalPadding = 8,
                                   .onTap = [this] { toggleDefault(); }});
    defaultRow_->setObjectName(QStringLiteral("shippingAddressDefault"));
    fields->addWidget(defaultRow_);

    layOutErpFormPage(this, editing ? s.edit_shipping_address() : s.new_shipping_address(), save_, form);

    // Draws the starting state directly, so the page does not depend on the stream to deliver it.
    // It has to follow the building of save_, defaultRow_ and country_, because render uses all
    // three without a null check.
    render(bloc_->state());
    states_ = bloc_->stream().listen([this](const ShippingAddressEditState& state) { render(state); });
    initState();
}

// The listener captures this, so it is cancelled before the bloc closes and no state can reach
// render while the page is being torn down.
ShippingAddressEditPage::~ShippingAddressEditPage() {
    states_.cancel();
    bloc_->close();
}

QWidget* ShippingAddressEditPage::buildCountryField() {
    const erp_module::ErpTexts s;
    // Disabled and read-only, because the country is picked from the selector sheet and never
    // typed; an id has to go with the name.
    country_ = new core_module::PavuInputField(
        {.label = s.country(),
         .hintText = s.hint_please_enter(),
         .enabled = false,
         .readOnly = true,
         .suffix = new core_module::AssetImage(QStringLiteral("images/arrow_right.svg"), {18, 18})});
    // the whole field answers the tap, its text box included
    country_->setAttribute(Qt::WA_TransparentForMouseEvents);
    countryTap_ = new zu_devora_zar::SingleGestureDetector;
    countryTap_->setObjectName(QStringLiteral("shippingAddressCountry"));
    countryTap_->setChild(country_);
    countryTap_->setAccessibleName(s.country());
    countryTap_->setOnTap([this] { selectCountry(); });
    return countryTap_;
}

// Starts from the bloc's latest address, so earlier changes to other fields are kept. Typing in
// the city box arrives with which = 3 and replaces cityName alone.
void ShippingAddressEditPage::edited(Field which, const QString& text) {
    ShippingAddressEntity next = bloc_->state().data.copyWith();
    next.*kShippingAddressEditMembers[std::size_t(which)] = text.toStdString();  // as typed, not trimmed
    bloc_->add(ShippingAddressEditChangedEvent{std::move(next)});
}

void ShippingAddressEditPage::selectCountry() {
    shippingAddressEditClearFocus();
    // The sheet's callback can run after this page is gone, so it holds a QPointer, which turns
    // null with the page.
    QPointer<ShippingAddressEditPage> self(this);
    auto sheet = std::make_shared<CountrySelectorBottomSheet>(
        CountrySelectorBottomSheet::Params{.onSelected = [self](std::optional<CountryEntity> country) {
            // Closing without a choice leaves the address as it was.
            if (!self || !country) return;
            // The copy is taken when the country is chosen, not when the sheet opens, so it
            // includes what changed in between. A country without an id is stored as 0, one
            // without a name as an empty text.
            self->bloc_->add(ShippingAddressEditChangedEvent{self->bloc_->state().data.copyWith(
                {.countryId = country->id.value_or(0), .countryName = country->name.value_or("")})});
        }});
    sheet->show();
}

// The flag is a number in the entity: 0 becomes 1, and another value becomes 0. The tick itself
// changes later, when the new state reaches render.
void ShippingAddressEditPage::toggleDefault() {
    const ShippingAddressEntity& data = bloc_->state().data;
    bloc_->add(ShippingAddressEditChangedEvent{data.copyWith({.isDefault = data.isDefault == 0 ? 1 : 0})});
}

// Runs for each new state, typing included. It leaves the text boxes alone, since rewriting them
// from the state could disturb the cursor of the person typing.
void ShippingAddressEditPage::render(const ShippingAddressEditState& state) {
    save_->render(ShippingAddressEditBloc::looksFilled(state.data),
                  [this] { bloc_->add(ShippingAddressEditSubmitEvent{}); });
    defaultRow_->setChecked(state.data.isDefault == 1);
    const QString country = QString::fromStdString(state.data.countryName);
    // Rebuilds the country field only when its name differs from the one last drawn. shownCountry_
    // starts empty, so an address without a country keeps the field of the first build. Drawing
    // that must happen for every state belongs above this return.
    if (country == shownCountry_) return;
    shownCountry_ = country;
    const erp_module::ErpTexts s;
    country_->rebuild({.value = country,
                       .label = s.country(),
                       .hintText = s.hint_please_enter(),
                       .enabled = false,
                       .readOnly = true});  // the arrow of the first build stays
}

}  // namespace erp_module
