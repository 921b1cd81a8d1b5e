/*
 * Builds the customer form as three cards in a scroll area and ties it to a bloc that holds the
 * values. Typing or choosing sends an event to the bloc; the state it emits comes back through the
 * stream subscription, and render() writes it into the fields. Fixed fields are registered in a
 * map under their translated label, so the same text joins building, rendering and the search for
 * a field that fails on save. Custom fields stay out of that map and follow the definitions in the
 * state. Photos live in a controller shared by the bloc, the picker widget and save(). Sheets and
 * the location page answer later, through callbacks that first check that the page still exists.
 */
#include "erp_module/src/customer/screen/customer_editor_page.h"

#include "core_base/src/di/di.h"
#include "core_base/src/helper/string_ext.h"
#include "core_module/src/design/page_bg_view.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/common/transparent_scroll.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/file_picker/entity/pavu_file.h"
#include "core_module/src/ui/file_picker/image/abs_image_process.h"
#include "core_module/src/ui/file_picker/pavu_file_picker_controller.h"
#include "core_module/src/ui/file_picker/picker/file_pickers.h"
#include "core_module/src/ui/file_picker/upload/abs_upload_file.h"
#include "core_module/src/ui/file_picker/view/pavu_file_picker.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/config/current_company.h"
#include "erp_module/src/customer/bloc/customer_editor_bloc.h"
#include "erp_module/src/customer/widget/category_filter_bottom_sheet.h"
#include "erp_module/src/location/screen/select_location_route.h"
#include "erp_module/src/ui/selector/erp_selector_sheets.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace erp_module {

namespace {

using core_module::PavuInputField;

// Space between the fields of a card, and the margin to the right of the save button.
constexpr int kCustomerEditorGap = 16;
constexpr int kCustomerEditorNoteHeight = 110;  // five lines of the body text

// Takes the keyboard out of whichever widget holds it. focusWidget() is null when nothing in the
// application has the focus, hence the test.
void customerEditorClearFocus() {
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
}

QWidget* customerEditorTitle(const QString& text) {
    return new core_module::TextView(text, core_module::R::style().bodyMedium.bold());
}

QWidget* customerEditorCard(QWidget* content) {
    return new core_module::PavuCard(content, {.padding = QMargins(16, 16, 16, 16), .borderRadius = 8});
}

QVBoxLayout* customerEditorColumn(QWidget* box) {
    auto* column = core_module::columnLayout(box, {}, kCustomerEditorGap);
    return column;
}

// Joins code and name with a hyphen: code "USD" and name "US Dollar" give "USD-US Dollar". Without
// a currency the text is empty, which leaves the field blank.
QString customerEditorCurrencyText(const std::optional<CurrencyEntity>& currency) {
    if (!currency) return {};
    return QString::fromStdString(currency->currencyCode) + QStringLiteral("-") +
           QString::fromStdString(currency->currencyName);
}

}  // namespace

// One labelled field and the parameters it is rebuilt with. A selector field is read-only inside a
// tap area: the whole field is one button named by its label.
struct CustomerEditorPage::Field {
    // Both widget pointers are non-owning: the widgets belong to the Qt parent tree once they are
    // in a card's column, while the map owns this record.
    PavuInputField* field = nullptr;
    zu_devora_zar::SingleGestureDetector* tap = nullptr;  // selectors only
    // The base for every later rebuild of the field. renderField() copies it and sets the value in
    // the copy, so label, required mark and change handler survive each render.
    PavuInputField::Params params;
};

// The steps depend on each other. The photo controller is settled in the initializer list because
// the bloc is built with it; the bloc comes before the cards because buildBasicCard() asks it
// whether the currency is fixed; the cards come before the first render(), which needs their
// fields and the custom column.
CustomerEditorPage::CustomerEditorPage(CustomerEditorRouteArgs args,
                                       std::shared_ptr<core_module::PavuFilePickerController> photos,
                                       QWidget* parent)
    : QWidget(parent), photos_(photos ? std::move(photos) : makePhotoController()) {
    setObjectName(QStringLiteral("CustomerEditorPage"));
    bloc_ = std::make_unique<CustomerEditorBloc>(std::move(args.customer), photos_);
    const auto s = erp_module::ErpTexts::current();

    auto* saveText =
        new core_module::TextView(s.save(), core_module::R::style().bodyMedium.withColor(Qt::white));
    auto* saveButton = new core_module::TWElevatedButton(saveText, {.onTap = [this] { save(); },
                                                                    .padding = QMargins(12, 0, 12, 0),
                                                                    .height = core_module::kMinTouchTarget});
    saveButton->setAccessibleName(s.save());
    auto* actions = new QWidget;
    auto* actionRow = new QHBoxLayout(actions);
    actionRow->setContentsMargins(0, 0, kCustomerEditorGap, 0);
    actionRow->addWidget(saveButton);

    auto* content = new QWidget;
    auto* page = core_module::columnLayout(content, {}, 0);
    page->addWidget(
        new core_module::PavuAppBar({.title = s.new_customer(), .actions = QList<QWidget*>{actions}}));

    auto* cards = new QWidget;
    auto* column = new QVBoxLayout(cards);
    column->setContentsMargins(16, 8, 16, 24);
    column->setSpacing(12);
    column->addWidget(buildBasicCard());
    column->addWidget(buildMoreCard());
    column->addWidget(buildAddressCard());
    // Takes up the spare height, so that the cards stay at the top when the form is shorter than
    // the view.
    column->addStretch(1);
    auto* scroll = core_module::transparentScroll(QStringLiteral("customerEditorScroll"), cards);
    page->addWidget(scroll, 1);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new core_module::PageBgView(content));

    // The current state is drawn by hand so that the form is filled at once, without waiting for
    // the stream to deliver a change. Later states arrive through the subscription below.
    render(bloc_->state());
    states_ = bloc_->stream().listen([this](const CustomerEditorState& state) { render(state); });
}

// The subscription is cancelled before the bloc closes, so a state emitted during closing cannot
// reach render() on a page that is going away. The child widgets are still there at this point;
// QWidget's destructor deletes them afterwards.
CustomerEditorPage::~CustomerEditorPage() {
    states_.cancel();
    bloc_->close();
}

// Used when the caller passes no controller. It accepts album and camera images, compresses them
// and holds at most kMaxPhotos.
std::shared_ptr<core_module::PavuFilePickerController> CustomerEditorPage::makePhotoController() {
    // An uploader registered with DI takes precedence; the default one steps in when none is
    // registered, so the controller gets an uploader either way.
    auto uploader = core_module::DI::tryGet<core_module::AbsUploadFile>();
    if (!uploader) uploader = std::make_shared<core_module::DefUploadFile>();
    auto controller = std::make_shared<core_module::PavuFilePickerController>(
        core_module::PavuFileType::image | core_module::PavuFileType::cameraImage,
        std::make_shared<core_module::ImageCompressProcess>(), kMaxPhotos, std::move(uploader));
    controller->setPicker(std::make_shared<core_module::AlbumPicker>());
    controller->addPicker(std::make_shared<core_module::CameraImagePicker>());
    // holds the photos the customer already has
    controller->addPicker(std::make_shared<core_module::HttpPicker>());
    return controller;
}

// The order of the calls here is the order on screen. Each label passed to addText() or
// addSelector() has to be the one render() uses, or the field keeps no value from the state.
QWidget* CustomerEditorPage::buildBasicCard() {
    const auto s = erp_module::ErpTexts::current();
    auto* box = new QWidget;
    auto* column = customerEditorColumn(box);
    auto* typeBox = new QWidget;
    auto* typeColumn = core_module::columnLayout(typeBox, {}, 8);
    auto* typeLabel = new QHBoxLayout;
    typeLabel->setSpacing(0);
    typeLabel->addWidget(new core_module::TextView(s.customer_type(), core_module::R::style().bodyMedium));
    // The type choice is not a PavuInputField and so has no isRequired parameter; its star is
    // added here by hand.
    typeLabel->addWidget(new core_module::TextView(
        QStringLiteral("*"),
        core_module::R::style().bodyMedium.withColor(core_module::R::color().deleteRed)));
    typeLabel->addStretch(1);
    typeColumn->addLayout(typeLabel);
    typeColumn->addWidget(buildTypeChoice());
    column->addWidget(typeBox);

    addText(
        column, s.customer_name_t(), true,
        [this](const QString& t) { bloc_->add(CustomerEditorNameChangedEvent{t.toStdString()}); },
        s.hint_customer_name());
    // Decided once, while the page is built. With any setting other than 1 there is no currency
    // field at all, and render() still names it: renderField() then finds no entry and returns.
    // Whether the field can be tapped is also read once here, so a later change in the bloc would
    // not unlock it.
    if (currentCompanyMultiCurrency() == 1)
        addSelector(column, s.currency(), true, !bloc_->currencyFixed(), [this] { openCurrency(); });
    addSelector(column, s.customer_category(), false, true, [this] { openCategory(); });
    addSelector(column, s.price_level(), false, true, [this] { openPriceGrade(); });
    addText(column, s.contact_person(), false,
            [this](const QString& t) { bloc_->add(CustomerEditorContactChangedEvent{t.toStdString()}); });
    // addText() returns the field so that its text box can be adjusted in the same statement. The
    // input hint steers the on-screen keyboard; it does not check what is typed or pasted.
    addText(column, s.phone_t(), false,
            [this](const QString& t) { bloc_->add(CustomerEditorPhoneChangedEvent{t.toStdString()}); })
        ->textBox()
        ->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    addText(column, s.email_t(), false,
            [this](const QString& t) { bloc_->add(CustomerEditorEmailChangedEvent{t.toStdString()}); })
        ->textBox()
        ->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    addSelector(column, s.payment_terms(), true, true, [this] { openPaybackPeriod(); });
    addSelector(column, s.sale_person(), false, true, [this] { openSalesperson(); });
    return customerEditorCard(box);
}

// Makes one tap area per customer type. Both icons are put into each option and render() shows one
// of them, so a change of type swaps visibility and creates no widgets.
QWidget* CustomerEditorPage::buildTypeChoice() {
    const auto s = erp_module::ErpTexts::current();
    auto* row = new QWidget;
    auto* line = core_module::rowLayout(row, {}, 8);
    // The numbers are the values sent with the event and compared with state.customerType in
    // render(). Business is 1 and individual is 2.
    const std::pair<int64_t, QString> options[] = {{1, s.business()}, {2, s.individual()}};
    for (const auto& [type, label] : options) {
        auto* option = new QWidget;
        option->setObjectName(QStringLiteral("customerEditorTypeOption"));
        option->setAttribute(Qt::WA_StyledBackground);
        // The rule is bound to the object name so that the grey background and rounded corners do
        // not spread to the icons and the label inside. The WA_StyledBackground attribute set
        // above lets the plain widget paint it.
        option->setStyleSheet(
            QStringLiteral("#customerEditorTypeOption { background: #F6F6F6; border-radius: 6px; }"));
        option->setFixedHeight(core_module::kMinTouchTarget);
        auto* content = new QHBoxLayout(option);
        content->setContentsMargins(12, 0, 12, 0);
        content->setSpacing(8);
        auto* selected =
            new core_module::AssetImage(QStringLiteral("images/icon_collect_select.svg"), {20, 20},
                                        core_module::R::colorThemeExtension().colors->theme);
        // render() finds the two icons by these object names, so a rename has to be made in both
        // places.
        selected->setObjectName(QStringLiteral("selected"));
        auto* unselected = new core_module::AssetImage(QStringLiteral("images/icon_collect_unselect.svg"),
                                                       {20, 20}, core_module::R::color().text3);
        unselected->setObjectName(QStringLiteral("unselected"));
        content->addWidget(selected);
        content->addWidget(unselected);
        content->addWidget(new core_module::TextView(label, core_module::R::style().bodyMedium), 1);
        auto* tap = new zu_devora_zar::SingleGestureDetector;
        tap->setChild(option);
        tap->setAccessibleName(label);
        // The type travels with the tap area as a dynamic property. render() reads it back under
        // the same name to tell which option it has in hand.
        tap->setProperty("customerType", QVariant::fromValue<qlonglong>(type));
        // The array of options ends with this method while the tap handler runs later, so the
        // handler captures its own copy of the number.
        const int64_t chosen = type;
        tap->setOnTap([this, chosen] { bloc_->add(CustomerCustomTypeChangedEvent{chosen}); });
        line->addWidget(tap, 1);
        typeOptions_.push_back(tap);
    }
    return row;
}

QWidget* CustomerEditorPage::buildMoreCard() {
    const auto s = erp_module::ErpTexts::current();
    auto* box = new QWidget;
    auto* column = customerEditorColumn(box);
    column->addWidget(customerEditorTitle(s.more_details()));
    auto* custom = new QWidget;
    // An empty column that holds the place between the title and the notes. renderCustomFields()
    // fills it when the state brings definitions, so custom fields appear here however late they
    // come.
    customColumn_ = customerEditorColumn(custom);
    column->addWidget(custom);
    auto* note = addText(column, s.notes(), false, [this](const QString& t) {
        bloc_->add(CustomerEditorNoteChangedEvent{t.toStdString()});
    });
    note->textBox()->setMinimumHeight(kCustomerEditorNoteHeight);
    // Text starts in the top left corner; the box is several lines tall, and a vertically centred
    // text would begin in its middle.
    note->textBox()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    addText(column, s.vat_no(), false, [this](const QString& t) {
        bloc_->add(CustomerCustomTaxIdentificationNumberChangedEvent{t.toStdString()});
    });
    return customerEditorCard(box);
}

QWidget* CustomerEditorPage::buildAddressCard() {
    const auto s = erp_module::ErpTexts::current();
    auto* box = new QWidget;
    auto* column = customerEditorColumn(box);
    column->addWidget(customerEditorTitle(s.address()));
    auto* photosBox = new QWidget;
    auto* photosColumn = core_module::columnLayout(photosBox, {}, 8);
    photosColumn->addWidget(new core_module::TextView(s.photos_t(), core_module::R::style().bodyMedium));
    // The picker works on the same controller that the bloc received and that save() asks for the
    // URLs, so a photo added here needs no event of its own to be known there.
    photoPicker_ = new core_module::PavuFilePicker(false, false, photos_);
    photoPicker_->setAccessibleName(s.photos_t());
    photosColumn->addWidget(photoPicker_);
    column->addWidget(photosBox);

    const QColor theme = core_module::R::colorThemeExtension().colors->theme;
    auto* location = new QWidget;
    location->setObjectName(QStringLiteral("customerEditorLocation"));
    location->setAttribute(Qt::WA_StyledBackground);
    // QColor::name() gives the colour as "#rrggbb" without its alpha, so the background is drawn
    // opaque.
    location->setStyleSheet(QStringLiteral("#customerEditorLocation { background: %1; border-radius: 6px; }")
                                .arg(core_module::R::color().green1.name()));
    auto* locationRow = new QHBoxLayout(location);
    locationRow->setContentsMargins(12, 8, 12, 8);
    locationRow->setSpacing(6);
    locationRow->addWidget(
        new core_module::AssetImage(QStringLiteral("images/ic_location_green.svg"), {16, 16}));
    locationRow->addWidget(
        new core_module::TextView(s.upload_location(), core_module::R::style().bodyMedium.withColor(theme)));
    auto* locationTap = new zu_devora_zar::SingleGestureDetector;
    locationTap->setChild(location);
    locationTap->setAccessibleName(s.upload_location());
    locationTap->setOnTap([this] { pickLocation(); });
    // The stretch behind the button keeps it at its natural width on the left; alone in the column
    // it would be pulled across the card.
    auto* locationLine = new QHBoxLayout;
    locationLine->addWidget(locationTap);
    locationLine->addStretch(1);
    column->addLayout(locationLine);

    addText(column, s.street_address(), false,
            [this](const QString& t) { bloc_->add(CustomerEditorAddressChangedEvent{t.toStdString()}); });
    addText(column, s.city(), false,
            [this](const QString& t) { bloc_->add(CustomerEditorCityChangedEvent{t.toStdString()}); });
    addText(column, s.province_state(), false,
            [this](const QString& t) { bloc_->add(CustomerEditorProvinceChangedEvent{t.toStdString()}); });
    addSelector(column, s.country(), false, true, [this] { openCountry(); });
    addText(column, s.postal_code(), false,
            [this](const QString& t) { bloc_->add(CustomerEditorPostCodeChangedEvent{t.toStdString()}); });
    return customerEditorCard(box);
}

// Creates a text field, adds it to the column and registers it under its label. Labels have to be
// unique among the fixed fields: a second one with the same text would replace the first entry,
// and the first field would no longer be rendered or found. Without a hint of its own the field
// shows the general "please enter" text.
PavuInputField* CustomerEditorPage::addText(QVBoxLayout* column, const QString& label, bool required,
                                            std::function<void(const QString&)> onChanged,
                                            std::optional<QString> hint) {
    auto text = std::make_unique<Field>();
    text->params.onChanged = std::move(onChanged);
    text->params.label = label;
    text->params.isRequired = required;
    text->params.hintText = hint.value_or(erp_module::ErpTexts::current().hint_please_enter());
    text->field = new PavuInputField(text->params);
    text->field->setAccessibleName(label);
    column->addWidget(text->field);
    // Read before the record moves into the map, since the local pointer is null after the move.
    PavuInputField* shown = text->field;
    fields_[label] = std::move(text);
    return shown;
}

// Builds a read-only field inside a tap area. When it is not tappable it is disabled, has no arrow
// and gets no handler, yet it is still registered, so render() goes on showing its value. The tap
// area is returned, and fieldOf() later gives out the same widget.
QWidget* CustomerEditorPage::addSelector(QVBoxLayout* column, const QString& label, bool required,
                                         bool tappable, std::function<void()> onTap) {
    auto selector = std::make_unique<Field>();
    selector->params.label = label;
    selector->params.isRequired = required;
    selector->params.readOnly = true;
    selector->params.enabled = tappable;  // grey, as a value that is kept
    // The arrow goes into a copy that is used for the first build. The stored parameters stay
    // without it, so rebuilds do not pass the same arrow widget again.
    auto first = selector->params;
    if (tappable)
        first.suffix = new core_module::AssetImage(QStringLiteral("images/arrow_right.svg"), {18, 18});
    selector->field = new PavuInputField(std::move(first));
    // the whole field answers the tap, its text box included
    selector->field->setAttribute(Qt::WA_TransparentForMouseEvents);
    selector->tap = new zu_devora_zar::SingleGestureDetector;
    selector->tap->setChild(selector->field);
    selector->tap->setAccessibleName(label);
    // The handler captures the tap area itself and not the record, because the record's local
    // pointer is emptied by the move further down.
    if (tappable)
        selector->tap->setOnTap([tap = selector->tap, onTap = std::move(onTap)] {
            tap->setFocus(Qt::OtherFocusReason);  // out of the text box; the sheet gives it back here
            onTap();
        });
    column->addWidget(selector->tap);
    QWidget* shown = selector->tap;
    fields_[label] = std::move(selector);
    return shown;
}

// Writes the whole state into the form, whichever part of it has changed. Text just typed takes
// this way too: handler, event, new state, and back into its own box. What the bloc does not keep
// in its state is therefore not what the field is rebuilt with.
void CustomerEditorPage::render(const CustomerEditorState& state) {
    const auto s = erp_module::ErpTexts::current();
    // With customerType 2 the "individual" option shows the selected icon and "business" the
    // unselected one. A value that is neither 1 nor 2 leaves both unselected.
    for (QWidget* option : typeOptions_) {
        const bool chosen = option->property("customerType").toLongLong() == state.customerType;
        option->findChild<QWidget*>(QStringLiteral("selected"))->setVisible(chosen);
        option->findChild<QWidget*>(QStringLiteral("unselected"))->setVisible(!chosen);
        // The icons carry no text, so the choice is also given as a description that a screen
        // reader can speak.
        option->setAccessibleDescription(chosen ? QStringLiteral("selected") : QString());
    }
    renderField(s.customer_name_t(), state.name);
    renderField(s.currency(), customerEditorCurrencyText(state.currency));
    // The name is read only when there is a category and its name is set; in the other cases the
    // field is blank.
    renderField(s.customer_category(), state.category && state.category->name.isSet()
                                           ? QString::fromStdString(*state.category->name)
                                           : QString());
    renderField(s.price_level(), state.price ? core_module::textOrEmpty(state.price->name) : QString());
    renderField(s.contact_person(), state.contact);
    renderField(s.phone_t(), state.phone);
    renderField(s.email_t(), state.email);
    renderField(s.payment_terms(),
                state.paybackPeriod ? core_module::textOrEmpty(state.paybackPeriod->name) : QString());
    renderField(s.sale_person(), state.person ? QString::fromStdString(state.person->name) : QString());
    renderCustomFields(state);
    renderField(s.notes(), state.note);
    renderField(s.vat_no(), state.taxIdentificationNumber);
    renderField(s.street_address(), state.address);
    renderField(s.city(), state.city);
    renderField(s.province_state(), state.province);
    renderField(s.country(), core_module::textOrEmpty(state.country));
    renderField(s.postal_code(), state.postCode);
}

void CustomerEditorPage::renderField(const QString& label, const std::string& value) {
    renderField(label, QString::fromStdString(value));
}

// A label without an entry is a normal case and is passed over: the currency has no field when the
// company does not use several currencies.
void CustomerEditorPage::renderField(const QString& label, const QString& value) {
    const auto found = fields_.find(label);
    if (found == fields_.end()) return;
    // A copy, so that the value of one render does not stay behind in the stored parameters.
    auto params = found->second->params;
    params.value = value;
    found->second->field->rebuild(std::move(params));
}

// Works in two steps: the inputs are replaced when the definitions differ from those last shown,
// then the values are written into the inputs on each call. Replacing them at every state would
// take the focus from the box being typed in, since each keystroke sends an event.
void CustomerEditorPage::renderCustomFields(const CustomerEditorState& state) {
    if (state.customFields != shownCustomFields_) {
        for (auto* input : customInputs_) {
            // The input leaves the layout at once but is deleted from the event loop. An input
            // whose own change handler is still running is thus not destroyed underneath it.
            customColumn_->removeWidget(input);
            input->deleteLater();
        }
        customInputs_.clear();
        for (const auto& definition : state.customFields) {
            // The handler keeps its own copy of the definition; the loop variable refers to the
            // state, which may be gone when the user types.
            const CustomFieldEntity field = definition;
            auto* input = new PavuInputField(
                {.onChanged =
                     [this, field](const QString& t) {
                         bloc_->add(CustomerCustomFieldChangedEvent{field, t.toStdString()});
                     },
                 .label = QString::fromStdString(definition.fieldName),
                 .isRequired = definition.isRequired});
            input->setAccessibleName(QString::fromStdString(definition.fieldName));
            customColumn_->addWidget(input);
            customInputs_.push_back(input);
        }
        // From here on customInputs_[i] belongs to state.customFields[i]. The loop below relies on
        // this and reads both by the same index.
        shownCustomFields_ = state.customFields;
    }
    // A hidden widget takes no spacing in a layout. Left visible while empty, this box would put
    // two gaps of 16, so 32 pixels, between the title and the notes.
    customColumn_->parentWidget()->setVisible(!customInputs_.empty());
    for (std::size_t i = 0; i < customInputs_.size(); ++i) {
        const auto& definition = state.customFields[i];
        // Values are looked up by the definition's field key. With definitions "a" and "b" and a
        // value stored for "b" alone, the first input is rebuilt empty and the second with its
        // value.
        const auto value = state.customFieldValueMap.find(definition.field);
        const CustomFieldEntity field = definition;
        // The full set of parameters is passed again and not the value alone, just as
        // renderField() does from its stored copy.
        customInputs_[i]->rebuild(
            {.value =
                 value == state.customFieldValueMap.end() ? QString() : QString::fromStdString(value->second),
             .onChanged =
                 [this, field](const QString& t) {
                     bloc_->add(CustomerCustomFieldChangedEvent{field, t.toStdString()});
                 },
             .label = QString::fromStdString(definition.fieldName),
             .isRequired = definition.isRequired});
    }
}

// Gives the widget to focus for a label: the tap area of a selector, or else the input itself.
// Fixed fields are searched first, so a custom field that shares the label of a fixed one is not
// reached. Custom inputs are matched by the accessible name they were given when created. Null
// means that neither has the label.
QWidget* CustomerEditorPage::fieldOf(const QString& label) const {
    if (const auto found = fields_.find(label); found != fields_.end())
        return found->second->tap ? static_cast<QWidget*>(found->second->tap) : found->second->field;
    for (auto* input : customInputs_)
        if (input->accessibleName() == label) return input;
    return nullptr;
}

std::vector<PavuInputField*> CustomerEditorPage::customFieldInputs() const {
    return customInputs_;
}

void CustomerEditorPage::save() {
    customerEditorClearFocus();
    QStringList urls;
    // uploadedUrls() throws while a photo has no URL yet. Nothing is sent to the bloc in that
    // case, so the customer is not saved without that photo.
    try {
        urls = photos_->uploadedUrls();
    } catch (const core_module::ImageNotUploaded&) {
        // a photo still uploading: the user saves again once it is up
        core_module::showToast(erp_module::ErpTexts::current().tip_file_uploading());
        return;
    }
    // The URLs travel with the event. The call after it does not wait for an outcome; it runs its
    // own check on the bloc's state.
    bloc_->add(CustomerEditorSubmitEvent{urls});
    showFailingField();
}

// A refused save (the bloc says why) shows where: the field comes into view with the keyboard in it,
// and a reader hears the reason with its name.
void CustomerEditorPage::showFailingField() {
    // The same setting goes to both checks below, so that the field found and the reason given
    // rest on the same rules.
    const int64_t multiCurrency = currentCompanyMultiCurrency();
    const auto label = customerEditorFailingField(bloc_->state(), multiCurrency);
    // No label means that no field fails, and a label may also have no widget here; both end in
    // null and leave the form as it is.
    QWidget* field = label ? fieldOf(*label) : nullptr;
    if (!field) return;
    // For a text field the focus must go to the text box inside it. A selector comes back as its
    // tap area, the cast yields null, and the tap area takes the focus itself.
    if (auto* input = qobject_cast<PavuInputField*>(field); input && input->textBox())
        field = input->textBox();
    field->setAccessibleDescription(customerEditorFailure(bloc_->state(), multiCurrency).value_or(QString()));
    // Climbs from the field to the nearest scroll area around it and stops there. The margins ask
    // for 48 pixels of room above and below the field and none at the sides.
    for (QWidget* up = field->parentWidget(); up; up = up->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(up)) {
            scroll->ensureWidgetVisible(field, 0, 48);
            break;
        }
    // Comes last: the reason is already set as the description when the change of focus is
    // announced.
    field->setFocus(Qt::OtherFocusReason);
}

// Starts the location page from the stored coordinates, or from empty texts when there are none.
// The callback holds a guarded pointer, because the page may have been closed by the time a place
// is chosen; the answer is then dropped. The district is not used.
SelectLocationRouteArgs CustomerEditorPage::locationRouteArgs() {
    SelectLocationRouteArgs args;
    args.lat = core_module::textOrEmpty(bloc_->state().lat);
    args.lng = core_module::textOrEmpty(bloc_->state().lng);
    QPointer<CustomerEditorPage> self(this);
    args.onClick = [self](std::optional<QString> latitude, std::optional<QString> longitude,
                          std::optional<QString> /*district*/, std::optional<QString> city,
                          std::optional<QString> state, std::optional<QString> country,
                          std::optional<QString> address) {
        if (!self) return;
        self->applyPickedLocation(std::move(latitude), std::move(longitude), std::move(city),
                                  std::move(state), std::move(country), std::move(address));
    };
    return args;
}

void CustomerEditorPage::pickLocation() {
    customerEditorClearFocus();
    // Without a registered navigator the tap has no further effect.
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    auto pushed = navigator->push(selectLocationRoute(locationRouteArgs()));
    (void)pushed;  // the place comes back through the callback
}

// Turns a picked place into events, as if the fields had been filled one by one. If either
// coordinate is missing the whole answer is ignored and the address stays. Otherwise absent parts
// are sent as empty texts: a place without a city sends an empty city in place of the old one. The
// postal code is not touched.
void CustomerEditorPage::applyPickedLocation(std::optional<QString> latitude,
                                             std::optional<QString> longitude, std::optional<QString> city,
                                             std::optional<QString> state, std::optional<QString> country,
                                             std::optional<QString> address) {
    if (!latitude || !longitude) return;
    const auto text = [](const std::optional<QString>& value) {
        return value.value_or(QString()).toStdString();
    };
    bloc_->add(CustomerLatLngEvent{text(latitude), text(longitude)});
    bloc_->add(CustomerEditorAddressChangedEvent{text(address)});
    bloc_->add(CustomerEditorCityChangedEvent{text(city)});
    bloc_->add(CustomerEditorProvinceChangedEvent{text(state)});
    // The place brings the country as plain text and not as a CountryEntity, so it goes out as a
    // match event and not as the event used by the country sheet.
    bloc_->add(CustomerCountryMatchEvent{text(country)});
}

// The sheet deals in lists while the form holds one category. The current one is wrapped in a list
// of one, and of the confirmed ones the first is taken: A and B chosen gives A. Confirming with
// nothing chosen sends an empty category, unlike the other sheets here, where an empty answer
// sends nothing.
void CustomerEditorPage::openCategory() {
    QPointer<CustomerEditorPage> self(this);
    std::optional<std::vector<BaseCategoryEntity>> initial;
    if (bloc_->state().category) initial = std::vector<BaseCategoryEntity>{*bloc_->state().category};
    CustomerCategoryFilterBottomSheet::show({.initialCategories = std::move(initial),
                                             .onConfirm = [self](std::vector<BaseCategoryEntity> chosen) {
                                                 if (!self) return;
                                                 std::optional<BaseCategoryEntity> first;
                                                 if (!chosen.empty()) first = chosen.front();
                                                 self->bloc_->add(
                                                     CustomerEditorCategoryChangedEvent{std::move(first)});
                                             }});
}

// Opens the sheet on the current price level. An answer without a grade is ignored, so the level
// can be replaced here but not cleared.
void CustomerEditorPage::openPriceGrade() {
    QPointer<CustomerEditorPage> self(this);
    auto sheet = std::make_shared<PriceGradeSelectorBottomSheet>(PriceGradeSelectorBottomSheet::Params{
        .initialValue = bloc_->state().price, .onSelected = [self](std::optional<PriceGradeEntity> grade) {
            if (self && grade) self->bloc_->add(CustomerEditorPriceGradeChangedEvent{std::move(grade)});
        }});
    sheet->show();
}

// Payment terms follow the same pattern: the present value is preselected and an empty answer
// leaves it in place.
void CustomerEditorPage::openPaybackPeriod() {
    QPointer<CustomerEditorPage> self(this);
    auto sheet = std::make_shared<PaybackPeriodSelectorBottomSheet>(PaybackPeriodSelectorBottomSheet::Params{
        .initialValue = bloc_->state().paybackPeriod,
        .onSelected = [self](std::optional<PaybackPeriodEntity> period) {
            if (self && period) self->bloc_->add(CustomerEditorPaybackPeriodChangedEvent{std::move(period)});
        }});
    sheet->show();
}

// The chosen employee goes to the bloc as a whole entity; render() shows just the name.
void CustomerEditorPage::openSalesperson() {
    QPointer<CustomerEditorPage> self(this);
    auto sheet = std::make_shared<EmployeeSelectorBottomSheet>(EmployeeSelectorBottomSheet::Params{
        .initialValue = bloc_->state().person, .onSelected = [self](std::optional<EmployeeEntity> person) {
            if (self && person) self->bloc_->add(CustomerEditorPersonChangedEvent{std::move(person)});
        }});
    sheet->show();
}

// Reached when the currency field exists and was built tappable; with a fixed currency
// addSelector() installs no handler.
void CustomerEditorPage::openCurrency() {
    QPointer<CustomerEditorPage> self(this);
    auto sheet = std::make_shared<CurrencySelectorBottomSheet>(CurrencySelectorBottomSheet::Params{
        .initialValue = bloc_->state().currency,
        .onSelected = [self](std::optional<CurrencyEntity> currency) {
            if (self && currency) self->bloc_->add(CustomerEditorCurrencyEvent{std::move(currency)});
        }});
    sheet->show();
}

// Unlike its neighbours this sheet gets no initial value. Its event takes a plain CountryEntity,
// so the optional is unwrapped, after the test that it holds one.
void CustomerEditorPage::openCountry() {
    QPointer<CustomerEditorPage> self(this);
    auto sheet = std::make_shared<CountrySelectorBottomSheet>(
        CountrySelectorBottomSheet::Params{.onSelected = [self](std::optional<CountryEntity> country) {
            if (self && country) self->bloc_->add(CustomerEditorCountryChangedEvent{std::move(*country)});
        }});
    sheet->show();
}

}  // namespace erp_module
