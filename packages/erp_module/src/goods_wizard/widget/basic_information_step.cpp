/*
 * Shows the first step of the goods form and reports edits through the callbacks passed to
 * `render`. The constructor builds the fixed sections once, and `render` then fills them from each
 * state and rebuilds the custom inputs when their definitions change. Text fields compare an edit
 * with the text last shown, so that only real changes are reported. Category, brand and unit are
 * chosen in sheets, which start from the values kept by the last `render`. Nothing is stored in
 * the goods state here; a change becomes visible when a new state is rendered.
 */
#include "erp_module/src/goods_wizard/widget/basic_information_step.h"

#include "core_module/src/ui/file_picker/view/pavu_file_picker.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/goods_wizard/bloc/goods_create_edit_state.h"
#include "erp_module/src/goods_wizard/widget/wizard_form_controls.h"
#include "erp_module/src/ui/selector/erp_selector_sheets.h"
#include "erp_module/src/ui/selector/goods_option_selector_sheets.h"

#include <QApplication>
#include <QVBoxLayout>

namespace erp_module {

namespace {

QString basicText(const std::string& text) {
    return QString::fromStdString(text);
}

// An empty text counts as no value: "" gives `nullopt`, while "Tea" gives "Tea".
std::optional<QString> basicShown(const std::string& text) {
    return text.empty() ? std::nullopt : std::optional<QString>(basicText(text));
}

// An option that is not set gives no name, so the selector field is told that nothing is chosen.
std::optional<QString> basicOptionName(const Immutable<GoodsCreateEditOptionData>& option) {
    return option ? std::optional<QString>(basicText(option->name)) : std::nullopt;
}

// A sheet takes the keyboard: the field being typed in lets go first.
void basicDropFocus() {
    // There may be no focused widget at all, hence the test.
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
}

// Sends each change of the text once; an edit the field refused changes nothing.
std::function<void(const QString&)> basicOnChange(QString& shown,
                                                  std::function<void(const std::string&)> send) {
    // `shown` is held by reference and must outlive the field's handler. It is therefore a member
    // of the step or an element of `shownCustom_`, never a local variable.
    return [&shown, send = std::move(send)](const QString& next) {
        // With "Tea" shown, a report of "Tea" is dropped and "Teas" is sent once; a repeated
        // "Teas" is then dropped too.
        if (next == shown) return;
        // Stored before sending, so the comparison is already up to date if `send` leads to a new
        // render or another report.
        shown = next;
        if (send) send(next.toStdString());
    };
}

}  // namespace

// Creates the widgets without values or handlers; both arrive with the first `render`. Members are
// kept for what `render` updates, while the other sections stay local and live on as children of
// the layout's widget.
BasicInformationStep::BasicInformationStep(std::shared_ptr<core_module::PavuFilePickerController> imagePicker,
                                           QWidget* parent)
    : QWidget(parent) {
    const auto s = erp_module::ErpTexts::current();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    first_ = new FormSection(QString());
    name_ = new core_module::PavuInputField(
        {.label = s.product_name(), .isRequired = true, .hintText = s.please_enter()});
    number_ = new core_module::PavuInputField(
        {.label = s.product_no(), .isRequired = true, .hintText = s.please_enter()});
    name_->setAccessibleName(s.product_name());
    number_->setAccessibleName(s.product_no());
    category_ = new WizardSelectorField(s.category(), true, s.select_t());
    brand_ = new WizardSelectorField(s.brand(), false, s.select_t());
    // The explicit list type is needed because the fields have different classes and only share
    // `QWidget` as a base. The order of the list is the order on screen.
    for (QWidget* child : std::initializer_list<QWidget*>{name_, number_, category_, brand_})
        first_->addChild(child);
    column->addWidget(first_);

    auto* second = new FormSection(QString());
    unit_ = new WizardSelectorField(s.unit_of_measure(), true, s.select_t());
    multiUnits_ = new MultiUnitsPanel;
    second->addChild(unit_);
    second->addChild(multiUnits_);
    column->addWidget(second);

    auto* third = new FormSection(QString());
    multiSpecification_ = new SwitchField(s.multi_specification());
    serialNumber_ = new SwitchField(s.serial_number_management());
    markAsGift_ = new SwitchField(s.mark_as_gift());
    for (QWidget* child : std::initializer_list<QWidget*>{multiSpecification_, serialNumber_, markAsGift_})
        third->addChild(child);
    // An empty holder for the custom inputs, placed after the switches. `renderCustomFields` can
    // then replace its contents without touching the rest of the section.
    auto* custom = new QWidget;
    customColumn_ = new QVBoxLayout(custom);
    customColumn_->setContentsMargins(0, 0, 0, 0);
    customColumn_->setSpacing(12);
    third->addChild(custom);
    column->addWidget(third);

    auto* fourth = new FormSection(s.images_description());
    // Images take their own way: the picker works on the controller handed in, and neither
    // `render` nor the callbacks of this step deal with them.
    picker_ = new core_module::PavuFilePicker(true, false, std::move(imagePicker));
    notes_ = new core_module::PavuInputField(
        {.label = s.notes(), .hintText = s.description(), .maxLength = kGoodsNotesMaxLength});
    notes_->setAccessibleName(s.notes());
    fourth->addChild(picker_);
    fourth->addChild(notes_);
    column->addWidget(fourth);
    // The stretch takes up spare height, so the sections stay together at the top instead of
    // spreading out.
    column->addStretch(1);
}

void BasicInformationStep::render(const GoodsCreateEditState& state, bool isEditMode,
                                  BasicStepCallbacks callbacks) {
    // Stored first, because the handlers below are made from it and the sheets read it later, when
    // a selector is tapped.
    callbacks_ = std::move(callbacks);
    const auto s = erp_module::ErpTexts::current();
    const auto& basic = *state.basicForm;
    // A missing hidden form counts as not locked. The lock reaches the base unit, the units panel
    // and the gift switch; name, number, category and brand stay editable.
    const bool locked = state.hiddenForm && state.hiddenForm->relateDocument;
    first_->setCorners(isEditMode ? FormSection::joinedCorners() : FormSection::standardCorners());

    // Set before the field is rebuilt: should the field report the text it is just being given, it
    // equals `shownName_` and is not sent back as an edit. The number, notes and custom inputs
    // below keep the same order.
    shownName_ = basicText(basic.productName);
    name_->rebuild({.value = basicShown(basic.productName),
                    .onChanged = basicOnChange(shownName_, callbacks_.onProductNameChanged),
                    .label = s.product_name(),
                    .isRequired = true,
                    .hintText = s.please_enter()});
    shownNumber_ = basicText(basic.productNumber);
    number_->rebuild({.value = basicShown(basic.productNumber),
                      .onChanged = basicOnChange(shownNumber_, callbacks_.onProductNumberChanged),
                      .label = s.product_no(),
                      .isRequired = true,
                      .hintText = s.please_enter()});
    // Kept so that a sheet opened later starts from the value on screen; the state itself is only
    // a reference for the length of this call.
    categoryValue_ = basic.category;
    brandValue_ = basic.brand;
    unitValue_ = basic.unit;
    category_->render(basicOptionName(basic.category), [this] { openCategorySheet(); });
    brand_->render(basicOptionName(basic.brand), [this] { openBrandSheet(); });
    // When locked, the selector gets an empty function, so `openUnitSheet` is not reached from
    // here, but the name of the unit is still shown.
    unit_->render(
        basicOptionName(basic.unit), locked ? std::function<void()>() : [this] { openUnitSheet(); });

    multiUnits_->render(state.enableMultiUnits, locked, basic.unit, state.unitConversions,
                        {.onMultiUnitsChanged = callbacks_.onMultiUnitsChanged,
                         .onConversionUnitChanged = callbacks_.onConversionUnitChanged,
                         .onConversionQuantityChanged = callbacks_.onConversionQuantityChanged,
                         .onConversionCleared = callbacks_.onConversionCleared});
    multiSpecification_->render(state.enableMultiSpecification, callbacks_.onMultiSpecificationChanged);
    serialNumber_->render(state.enableSerialNumberManagement, callbacks_.onSerialNumberManagementChanged);
    // `nullptr` gives the switch no handler while locked; its value is still drawn from the state.
    markAsGift_->render(state.markAsGift,
                        locked ? nullptr : FigmaSwitch::OnChanged(callbacks_.onMarkAsGiftChanged));
    renderCustomFields(state);

    shownNotes_ = basicText(basic.description);
    notes_->rebuild({.value = basicShown(basic.description),
                     .onChanged = basicOnChange(shownNotes_, callbacks_.onDescriptionChanged),
                     .label = s.notes(),
                     .hintText = s.description(),
                     .maxLength = kGoodsNotesMaxLength});
}

// Works in two parts: the inputs are created again only when the definitions differ, and the
// values are then written in on each call. Typing thus keeps the input and its cursor, although
// each edit can bring a new state.
void BasicInformationStep::renderCustomFields(const GoodsCreateEditState& state) {
    const auto s = erp_module::ErpTexts::current();
    // Joins id, name and the required mark of each field in order. A required field "f1" named
    // "Color" adds "f1", the 0x1f character, "Color*" and the 0x1e character. The separators keep
    // "a" with "bc" apart from "ab" with "c".
    std::string keys;
    for (const auto& field : state.customFields)
        keys += field.field + "\x1f" + field.fieldName + (field.isRequired ? "*" : "") + "\x1e";
    if (keys != customKeys_) {
        customKeys_ = keys;
        // The old inputs go before `shownCustom_` is refilled, because their handlers hold
        // references to its elements.
        for (auto* input : customInputs_) delete input;
        customInputs_.clear();
        // One slot for each field, all made at once. The vector must not be resized while inputs
        // exist, since that could move the strings their handlers refer to.
        shownCustom_.assign(state.customFields.size(), QString());
        for (const auto& field : state.customFields) {
            auto* input = new core_module::PavuInputField({.label = basicText(field.fieldName),
                                                           .isRequired = field.isRequired,
                                                           .hintText = s.please_enter()});
            input->setAccessibleName(basicText(field.fieldName));
            customColumn_->addWidget(input);
            customInputs_.push_back(input);
        }
    }
    // Inputs and fields have the same count here: equal keys mean the same list, and a different
    // key has just rebuilt the inputs. With no custom fields the loop does nothing.
    for (std::size_t i = 0; i < customInputs_.size(); ++i) {
        // A copy, because the handler below keeps the field after this state is gone.
        const CustomFieldEntity field = state.customFields[i];
        const auto it = state.customFieldValueMap.find(field.field);
        // A field without an entry in the map is shown as empty, the same as one with an empty
        // text.
        const std::string value = it == state.customFieldValueMap.end() ? std::string() : it->second;
        shownCustom_[i] = basicText(value);
        // Copied into the handler, so it does not reach back into `callbacks_`; the next render
        // gives the input a new handler with the then current callback.
        auto send = callbacks_.onCustomFieldChanged;
        customInputs_[i]->rebuild({.value = basicShown(value),
                                   .onChanged = basicOnChange(shownCustom_[i],
                                                              [send, field](const std::string& text) {
                                                                  if (send) send(field, text);
                                                              }),
                                   .label = basicText(field.fieldName),
                                   .isRequired = field.isRequired,
                                   .hintText = s.please_enter()});
    }
}

void BasicInformationStep::openCategorySheet() {
    basicDropFocus();
    GoodsCategoryFilterBottomSheet::Params params;
    // Only id and name are taken over from the stored option, and `pid` is set to 0. Without a
    // category the sheet gets no initial value.
    if (categoryValue_) {
        BaseCategoryEntity current;
        current.id = categoryValue_->id;
        current.pid = 0;
        current.name = categoryValue_->name;
        params.initialValue = current;
    }
    // Copied, so the answer of the sheet does not depend on this widget still being there.
    auto pick = callbacks_.onCategoryChanged;
    params.onSelected = [pick](std::optional<BaseCategoryEntity> category) {
        // A sheet that reports no category changes nothing, so the current one stays.
        if (category && pick) pick(*category);
    };
    std::make_shared<GoodsCategoryFilterBottomSheet>(std::move(params))->show();
}

// Follows the category sheet, with the brand's id and name as the initial value. Here too an empty
// answer is ignored: the brand is not cleared by it.
void BasicInformationStep::openBrandSheet() {
    basicDropFocus();
    BrandSelectorBottomSheet::Params params;
    if (brandValue_) {
        BrandEntity current;
        current.id = brandValue_->id;
        current.name = brandValue_->name;
        params.initialValue = current;
    }
    auto pick = callbacks_.onBrandChanged;
    params.onSelected = [pick](std::optional<BrandEntity> brand) {
        if (brand && pick) pick(*brand);
    };
    std::make_shared<BrandSelectorBottomSheet>(std::move(params))->show();
}

// Opens with the current base unit as the initial value. The pick is only passed on; whether it
// needs a question first is decided by the receiver of `onUnitChanged`, so the field keeps the old
// unit until a new state is rendered.
void BasicInformationStep::openUnitSheet() {
    basicDropFocus();
    GoodsUnitSelectorBottomSheet::Params params;
    if (unitValue_) {
        GoodsUnitData current;
        current.goodUnitId = unitValue_->id;
        current.name = unitValue_->name;
        params.initialValue = current;
    }
    auto pick = callbacks_.onUnitChanged;
    params.onSelected = [pick](std::optional<GoodsUnitData> unit) {
        if (unit && pick) pick(*unit);
    };
    // The set of unit ids is empty, as this step has none to pass to the sheet.
    std::make_shared<GoodsUnitSelectorBottomSheet>(std::move(params), std::set<int64_t>{})->show();
}

}  // namespace erp_module
