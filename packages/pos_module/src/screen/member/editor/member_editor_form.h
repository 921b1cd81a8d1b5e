#pragma once

#include "core_base/src/base/stream.h"
#include "pos_module/src/screen/member/editor/member_editor_state.h"
#include "pos_module/src/screen/member/editor/member_editor_state_mixin.h"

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

// What the dialog and the narrow page share around the form, which they only arrange differently:
// the bloc and the state shown, the form's controls and the buttons (offered for checks).
class MemberEditorFormView : public MemberEditorStateMixin {
public:
    ~MemberEditorFormView() override;

    MemberEditorBloc* bloc() const { return bloc_.get(); }
    // The state the controls show now (states reach the editor on a later turn of the event loop).
    const MemberEditorState& shownState() const { return shown_; }
    // Whether the birthday may be chosen and cleared: adding, or the member had none at opening.
    bool canChooseBirthday() const { return !birthdayLocked_; }
    static QString flagUrl(const QString& countryCode) { return MemberEditorForm::flagUrl(countryCode); }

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
    QWidget* closeTextButton() const { return closeText_; }
    // Null without "Confirm & order".
    QWidget* confirmAndOrderButton() const { return confirmAndOrder_; }
    QWidget* confirmButton() const { return confirm_; }

protected:
    MemberEditorBloc* editorBloc() const override { return bloc_.get(); }

    // The bloc of the member (none: a new one); `onSaved` gets a successful save.
    void openEditor(const std::optional<data_module::MemberEntity>& member,
                    std::function<void(const MemberEditorResult&)> onSaved);
    // Close, "Confirm & order" (only `withOrder`) and Confirm, not yet placed.
    void makeButtons(std::function<void()> onClose, bool withOrder);
    // `render` gets the bloc's state now and each one after.
    void followStates(std::function<void(const MemberEditorState&)> render);
    // The state into the form's controls.
    void showInForm(const MemberEditorState& state);
    void closeEditor();

    std::unique_ptr<MemberEditorForm> form_;
    QWidget* closeText_ = nullptr;
    QWidget* confirmAndOrder_ = nullptr;
    QWidget* confirm_ = nullptr;

private:
    std::unique_ptr<MemberEditorBloc> bloc_;
    core_module::StreamSubscription states_;
    MemberEditorState shown_;
    bool birthdayLocked_ = false;
};

}  // namespace pos_module
