/*
 * Builds the member editor's fields and redraws them from bloc states, apart from the layout that
 * holds them. MemberEditorForm makes the text fields once and rebuilds them on each render, while
 * the gender and country menus are replaced when their data changes and handed to the owner's
 * placing callbacks. User input goes to the editor mixin, not into the widgets' own store.
 * MemberEditorFormView owns the bloc and the subscription: openEditor has to come first, then the
 * form, then followStates, which renders at once, and closeEditor ends it.
 */
#include "pos_module/src/screen/member/editor/member_editor_form.h"

#include "core_base/src/helper/string_ext.h"
#include "core_module/src/design/r.h"
#include "core_module/src/helper/image_utils.h"
#include "core_module/src/ui/file_picker/view/pavu_file_picker.h"
#include "core_module/src/ui/input/pavu_input_drop_menu.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "data_module/src/helper/date_text.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/member/editor/member_editor_bloc.h"
#include "pos_module/src/screen/member/editor/member_editor_state_mixin.h"
#include "pos_module/src/screen/settlement/desk/settlement_desk_support.h"
#include "pos_module/src/ui/cell/cell_icon.h"
#include "pos_module/src/ui/dialog/pos_dialog_frame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace pos_module {

namespace {

using core_module::PavuInputField;

PavuInputField* memberEditorFormField(PavuInputField::Params params) {
    // The label is copied before params is moved into the field, since it is needed afterwards for
    // the accessible names of both the field and its inner text box.
    const QString label = params.label.value_or(QString());
    auto* field = new PavuInputField(std::move(params));
    field->setAccessibleName(label);
    field->textBox()->setAccessibleName(label);
    return field;
}

// A field's parameters for the current value; the typed text survives an echo of it.
PavuInputField::Params memberEditorFormParams(const QString& label, bool required, const QString& value,
                                              bool enabled, std::function<void(const QString&)> onChanged) {
    PavuInputField::Params params;
    params.label = label;
    params.isRequired = required;
    params.value = value;
    params.enabled = enabled;
    params.onChanged = std::move(onChanged);
    return params;
}

// A drop menu with a label above, a "Select" hint and, while something is chosen, a clear mark.
core_module::PavuInputDropMenu* memberEditorFormMenu(QObject* context,
                                                     core_module::PavuInputDropMenu::Params params,
                                                     const QString& label, std::function<void()> clear) {
    const auto s = pos_module::PosTexts::current();
    // The builder runs after this function has returned, so it captures by value. The context also
    // guards the delayed clear: Qt drops a single-shot call whose context object was destroyed
    // before it fires.
    params.builder = [context, label, s,
                      clear](const std::optional<core_module::PavuSelector>& chosen) -> QWidget* {
        return new core_module::PavuInputDropMenuContent(
            {.label = label,
             .value = chosen ? std::optional(chosen->label) : std::nullopt,
             .hintText = s.select(),
             .showClear = chosen.has_value(),
             // later: the menu may be reporting the tap that clears it
             .onClear = [context, clear] { QTimer::singleShot(0, context, clear); }});
    };
    auto* menu = new core_module::PavuInputDropMenu(std::move(params));
    menu->setAccessibleName(label);
    return menu;
}

QWidget* memberEditorFormFlagRow(const core_module::PavuSelector& option, bool chosen, const QString& code) {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("memberCountryOption"));
    // Lets a plain QWidget paint the background that the style sheet gives it. The object name
    // above limits that rule to the row, so its labels don't take on the colour and rounding.
    row->setAttribute(Qt::WA_StyledBackground);
    if (chosen)
        row->setStyleSheet(
            QStringLiteral("#memberCountryOption { background: #EEF3FF; border-radius: 4px; }"));
    row->setAccessibleName(option.label);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(8, 2, 8, 2);
    layout->addWidget(core_module::ImageUtils::networkImage(
        MemberEditorForm::flagUrl(code),
        {.height = 20, .key = QStringLiteral("memberCountryFlag"), .width = 20}));
    layout->addWidget(new QLabel(option.label), 1);
    return row;
}

}  // namespace

// The fields get their labels here, but values and change callbacks come with the first render.
// The gender and country menus are not made here either; their first render creates them. The bloc
// has to exist already, as the picture field shares its file controller.
MemberEditorForm::MemberEditorForm(QWidget* context, MemberEditorStateMixin& editor, MemberEditorBloc& bloc,
                                   Options options)
    : context_(context), editor_(editor), options_(std::move(options)) {
    const auto s = pos_module::PosTexts::current();
    name = memberEditorFormField({.label = s.member_name(), .isRequired = true});
    phone = memberEditorFormField({.label = s.phone_number(), .isRequired = true});
    // Input hints choose a fitting on-screen keyboard; the checks on the text itself are done by
    // the bloc's save.
    phone->textBox()->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    email = memberEditorFormField({.label = s.email_t()});
    email->textBox()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    birthday = memberEditorFormField(
        {.label = s.birthday(), .suffix = new CellIcon(options_.birthdayIcon, options_.birthdayIconSize)});
    address = memberEditorFormField({.label = s.address()});
    vatNo = memberEditorFormField({.label = s.vat_no()});
    number = memberEditorFormField({.label = s.customer_no()});
    picture = new core_module::PavuFilePicker(true, false, bloc.pictureController(), s.member_profile());
    picture->setAccessibleName(s.member_profile());
}

// For the code "KE" the path ends in "/common/flags/1x1/ke.svg". With no host or no code the
// result is empty instead of a broken address.
QString MemberEditorForm::flagUrl(const QString& countryCode) {
    const QString host = staticContentHost();
    if (host.isEmpty() || countryCode.isEmpty()) return {};
    return host + QStringLiteral("/common/flags/1x1/") + countryCode.toLower() + QStringLiteral(".svg");
}

// Takes the whole state, so it can run after each change. The customer number and the phone can be
// edited just while adding; for an existing member both are shown disabled.
void MemberEditorForm::render(const MemberEditorState& state, bool adding, bool canChooseBirthday) {
    const auto s = pos_module::PosTexts::current();
    const auto& m = state.member;
    // Capturing e by reference in the callbacks binds to the mixin itself, not to this local name,
    // so they stay valid after render returns, for as long as the editor lives.
    auto& e = editor_;
    number->rebuild(memberEditorFormParams(s.customer_no(), false, core_module::textOrEmpty(m.number), adding,
                                           [&e](const QString& t) { e.numberChange(t); }));
    name->rebuild(memberEditorFormParams(s.member_name(), true, QString::fromStdString(m.name), true,
                                         [&e](const QString& t) { e.nameChange(t); }));
    phone->rebuild(memberEditorFormParams(s.phone_number(), true, QString::fromStdString(m.phone), adding,
                                          [&e](const QString& t) { e.phoneChange(t); }));
    email->rebuild(memberEditorFormParams(s.email_t(), false, core_module::textOrEmpty(m.email), true,
                                          [&e](const QString& t) { e.emailChange(t); }));
    vatNo->rebuild(memberEditorFormParams(s.vat_no(), false, core_module::textOrEmpty(m.vatNo), true,
                                          [&e](const QString& t) { e.vatNoChange(t); }));
    address->rebuild(memberEditorFormParams(s.address(), false, core_module::textOrEmpty(m.homeAddress), true,
                                            [&e](const QString& t) { e.homeAddressChange(t); }));
    renderBirthday(state, canChooseBirthday);
    renderGender(state);
    renderCountry(state);
}

// The date is displayed in the company's pattern and can't be typed: the field is read-only and a
// tap opens the calendar. When choosing is not allowed, the tap and clear handlers are left out as
// well as the field being disabled.
void MemberEditorForm::renderBirthday(const MemberEditorState& state, bool canChooseBirthday) {
    const auto s = pos_module::PosTexts::current();
    const auto& m = state.member;
    auto params = memberEditorFormParams(
        s.birthday(), false,
        data_module::displayDateEnUsOrEmpty(core_module::textOrEmpty(m.birthday),
                                            MemberEditorStateMixin::companyDatePattern()),
        canChooseBirthday, {});
    params.readOnly = true;
    params.hintText = s.select();
    if (canChooseBirthday) {
        params.onTap = [this] {
            auto picking = editor_.selectBirthday(context_);
            (void)picking;  // ends with the calendar
        };
        // The clear mark appears just while there is a date to clear; an empty string counts as no
        // date.
        params.showClear = m.birthday.has_value() && !m.birthday->empty();
        params.onClear = [this] { editor_.clearBirthday(); };
    }
    birthday->rebuild(std::move(params));
}

// The menu is replaced instead of updated, so an unchanged gender returns early and an edit to
// another field leaves the menu alone. On the first call shownGender_ is empty, so the menu is
// built even for a member without a gender.
void MemberEditorForm::renderGender(const MemberEditorState& state) {
    const auto chosen = state.member.gender;
    if (shownGender_ && *shownGender_ == chosen) return;
    shownGender_ = chosen;
    const auto s = pos_module::PosTexts::current();
    core_module::PavuInputDropMenu::Params params;
    // The numbers are the values stored in the member: choosing the second entry passes 1 and its
    // label to genderChange.
    params.items = {{s.male(), QVariant(0)}, {s.female(), QVariant(1)}};
    if (chosen) params.value = QVariant(static_cast<int>(*chosen));
    params.onChanged = [this](const core_module::PavuSelector& option) {
        editor_.genderChange(option.value.toInt(), option.label);
    };
    // The former pointer is kept because the owner's callback needs both menus to swap them in its
    // layout. Nothing here deletes the former one.
    auto* old = gender;
    gender = memberEditorFormMenu(context_, std::move(params), s.gender(), [this] { editor_.clearGender(); });
    options_.placeGender(old, gender);
}

void MemberEditorForm::renderCountry(const MemberEditorState& state) {
    const auto countryId = state.member.countryId;
    // Both the chosen id and the list are compared, because the list arrives later than the
    // member: the first render may have no countries, and the menu must be rebuilt when init
    // delivers them.
    if (shownCountry_ && *shownCountry_ == countryId && shownCountries_ == state.countryList) return;
    shownCountry_ = countryId;
    shownCountries_ = state.countryList;
    const auto s = pos_module::PosTexts::current();
    // A copy for the callbacks below, which run long after the state passed in may be gone.
    const auto countries = state.countryList;
    core_module::PavuInputDropMenu::Params params;
    for (const auto& one : countries) {
        params.items.append({one.name, QVariant::fromValue<qlonglong>(one.id)});
        // The value is set just for an id found in the list. With member country 7 and an empty
        // list the menu shows its hint; once the list holds 7, the rebuilt menu shows that
        // country's name.
        if (countryId && one.id == *countryId) params.value = QVariant::fromValue<qlonglong>(*countryId);
    }
    params.showSearch = true;
    // The menu hands over an option's value, not the country, so the id is looked up again before
    // the owner's rule compares the text. An id not in the list matches nothing.
    params.searchMatcher = [countries, matches = options_.countryMatches](const QVariant& value,
                                                                          const QString& text) {
        for (const auto& one : countries)
            if (one.id == value.toLongLong()) return matches(one, text);
        return false;
    };
    params.itemBuilder = [countries](const core_module::PavuSelector& option, bool chosen, int) -> QWidget* {
        // Stays empty if the id isn't found; flagUrl then answers an empty address and the row
        // still shows its label.
        QString code;
        for (const auto& one : countries)
            if (one.id == option.value.toLongLong()) code = one.countryCode;
        return memberEditorFormFlagRow(option, chosen, code);
    };
    // The mixin receives the whole country entry, not just the id that the option carries.
    params.onChanged = [this, countries](const core_module::PavuSelector& option) {
        for (const auto& one : countries)
            if (one.id == option.value.toLongLong()) editor_.countryChanged(one);
    };
    auto* old = country;
    country =
        memberEditorFormMenu(context_, std::move(params), s.country(), [this] { editor_.clearCountry(); });
    options_.placeCountry(old, country);
}

// Defined here because destroying the owned bloc needs the complete MemberEditorBloc type, which
// this file includes.
MemberEditorFormView::~MemberEditorFormView() = default;

void MemberEditorFormView::openEditor(const std::optional<data_module::MemberEntity>& member,
                                      std::function<void(const MemberEditorResult&)> onSaved) {
    // Decided once from the member handed in. A birthday picked during this edit does not set the
    // lock, and a new member starts unlocked.
    birthdayLocked_ = member && member->birthday && !member->birthday->empty();
    // Creating the bloc already starts its loading. The saved callback can be set afterwards
    // because it is not used before a submit.
    bloc_ = std::make_unique<MemberEditorBloc>(member);
    bloc_->setOnSaved(std::move(onSaved));
}

void MemberEditorFormView::makeButtons(std::function<void()> onClose, bool withOrder) {
    const auto s = pos_module::PosTexts::current();
    closeText_ = makePosDialogOutlineButton(s.close_t(), std::move(onClose));
    // Without the order option confirmAndOrder_ is left as it was, so code that lays out the
    // buttons has to allow for its absence.
    if (withOrder)
        confirmAndOrder_ = makePosDialogOutlineButton(
            s.confirm_and_order(), [this] { submitAndOrder(); },
            core_module::R::colorThemeExtension().colors->theme);
    confirm_ = makePosDialogFilledButton(s.confirm_t(), [this] { submit(); });
}

void MemberEditorFormView::followStates(std::function<void(const MemberEditorState&)> render) {
    // Draws the current state right away instead of waiting for the next change, so the widgets
    // that render uses must exist before this call. It also has to precede the move below, which
    // leaves the function empty.
    render(bloc_->state());
    states_ = bloc_->stream().listen(std::move(render));
}

void MemberEditorFormView::showInForm(const MemberEditorState& state) {
    // Keeps a copy of the state last drawn, set before the form renders it.
    shown_ = state;
    form_->render(state, !bloc_->isEdit(), canChooseBirthday());
}

void MemberEditorFormView::closeEditor() {
    // The subscription ends before the bloc closes, so no further state reaches widgets that are
    // going away. The bloc is closed but not destroyed here; a save still waiting sees isClosed()
    // and stops. The null test covers a view whose openEditor was not called.
    states_.cancel();
    if (bloc_) bloc_->close();
}

}  // namespace pos_module
