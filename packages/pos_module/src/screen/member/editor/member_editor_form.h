#pragma once

#include "pos_module/src/screen/member/editor/member_editor_state.h"

#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace core_module {
class PavuFilePicker;
class PavuInputDropMenu;
class PavuInputField;
}  // namespace core_module

namespace pos_module {

class MemberEditorBloc;
class MemberEditorStateMixin;

// The member editor's controls, built and filled once for the dialog and the narrow page, which
// differ only in how they arrange them (and in their partial-payment control and buttons).
class MemberEditorForm {
public:
    using CountryMatcher = std::function<bool(const service_module::OpenCountry&, const QString&)>;
    // Puts a rebuilt menu where the old one (null the first time) stood.
    using MenuPlacer =
        std::function<void(core_module::PavuInputDropMenu* old, core_module::PavuInputDropMenu* next)>;

    struct Options {
        QString birthdayIcon;
        QSize birthdayIconSize;
        CountryMatcher countryMatches;
        MenuPlacer placeGender;
        MenuPlacer placeCountry;
    };

    // `context` owns the controls' callbacks; `editor` takes what the user changes.
    MemberEditorForm(QWidget* context, MemberEditorStateMixin& editor, MemberEditorBloc& bloc,
                     Options options);

    // Fills the fields from the state; a menu whose choice or countries changed is built anew.
    void render(const MemberEditorState& state, bool adding, bool canChooseBirthday);

    // The country's flag on the static-content host; empty while no host is set.
    static QString flagUrl(const QString& countryCode);

    core_module::PavuInputField* name = nullptr;
    core_module::PavuInputField* phone = nullptr;
    core_module::PavuInputField* email = nullptr;
    core_module::PavuInputField* birthday = nullptr;
    core_module::PavuInputField* address = nullptr;
    core_module::PavuInputField* vatNo = nullptr;
    core_module::PavuInputField* number = nullptr;
    core_module::PavuFilePicker* picture = nullptr;
    core_module::PavuInputDropMenu* gender = nullptr;
    core_module::PavuInputDropMenu* country = nullptr;

private:
    void renderBirthday(const MemberEditorState& state, bool canChooseBirthday);
    void renderGender(const MemberEditorState& state);
    void renderCountry(const MemberEditorState& state);

    QWidget* context_;
    MemberEditorStateMixin& editor_;
    Options options_;
    std::optional<std::optional<int64_t>> shownGender_;
    std::optional<std::optional<int64_t>> shownCountry_;
    std::vector<service_module::OpenCountry> shownCountries_;
};

// The form's controls as the dialog and the page offer them, for checks.
class MemberEditorFormView {
public:
    core_module::PavuInputField* nameField() const { return form_->name; }
    core_module::PavuInputField* phoneField() const { return form_->phone; }
    core_module::PavuInputField* emailField() const { return form_->email; }
    core_module::PavuInputField* birthdayField() const { return form_->birthday; }
    core_module::PavuInputField* addressField() const { return form_->address; }
    core_module::PavuInputField* vatNoField() const { return form_->vatNo; }
    core_module::PavuInputField* numberField() const { return form_->number; }
    core_module::PavuInputDropMenu* genderMenu() const { return form_->gender; }
    core_module::PavuInputDropMenu* countryMenu() const { return form_->country; }
    core_module::PavuFilePicker* picturePicker() const { return form_->picture; }

protected:
    std::unique_ptr<MemberEditorForm> form_;
};

}  // namespace pos_module
