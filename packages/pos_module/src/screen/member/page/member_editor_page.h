#pragma once

#include "core_base/src/base/stream.h"
#include "core_module/src/router/app_router.h"
#include "pos_module/src/screen/member/editor/member_editor_form.h"
#include "pos_module/src/screen/member/editor/member_editor_state.h"
#include "pos_module/src/screen/member/editor/member_editor_state_mixin.h"

#include <QMetaType>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace core_module {
class PavuInputSwitch;
}  // namespace core_module

namespace pos_module {

class MemberEditorBloc;

// "Create Customer" / "Edit Customer" on a narrow screen: the member's fields one per row on a
// white card, the profile picture, and Close, "Confirm & order" (when asked for) and Confirm. Only a
// successful save ends the page with a result.
class MemberEditorPage : public QWidget, public MemberEditorStateMixin, public MemberEditorFormView {
    Q_OBJECT
public:
    struct Params {
        std::optional<data_module::MemberEntity> member;  // none: a new member
        bool supportOrder = false;
        // The saved member, or none when the page was closed. Default: the navigator's pop.
        std::function<void(std::optional<MemberEditorResult>)> onDone;
    };

    explicit MemberEditorPage(Params params, QWidget* parent = nullptr);
    ~MemberEditorPage() override;

    MemberEditorBloc* bloc() const { return bloc_.get(); }
    // The state the controls show now (states reach the page on a later turn of the event loop).
    const MemberEditorState& shownState() const { return shown_; }
    QString title() const;

    // Null while the switch is hidden.
    core_module::PavuInputSwitch* partialPaymentSwitch() const;
    QWidget* closeTextButton() const { return close_; }
    // Null without "Confirm & order".
    QWidget* confirmAndOrderButton() const { return confirmAndOrder_; }
    QWidget* confirmButton() const { return confirm_; }

    // Whether the birthday may be chosen and cleared: creating, or the member had none at opening.
    bool canChooseBirthday() const { return !birthdayLocked_; }
    // The list's search: the name contains the text (any case) or the mobile code contains it.
    static bool countryMatches(const service_module::OpenCountry& country, const QString& text);
    // The country's flag on the static-content host.
    static QString flagUrl(const QString& countryCode);

protected:
    MemberEditorBloc* editorBloc() const override { return bloc_.get(); }

private:
    void render(const MemberEditorState& state);
    void renderPartialPayment(const MemberEditorState& state);
    void done(std::optional<MemberEditorResult> result);

    Params params_;
    std::unique_ptr<MemberEditorBloc> bloc_;
    core_module::StreamSubscription states_;
    MemberEditorState shown_;
    bool birthdayLocked_ = false;
    bool done_ = false;
    QWidget* genderSlot_ = nullptr;
    QWidget* countrySlot_ = nullptr;
    QWidget* partialSlot_ = nullptr;
    core_module::PavuInputSwitch* partial_ = nullptr;
    std::optional<int64_t> shownPartial_;
    QWidget* close_ = nullptr;
    QWidget* confirmAndOrder_ = nullptr;
    QWidget* confirm_ = nullptr;
};

// The row of "MemberEditorRoute": the page built from MemberEditorRouteArgs (or its default object).
core_module::RouteDeclaration memberEditorRouteDeclaration();

}  // namespace pos_module

Q_DECLARE_METATYPE(pos_module::MemberEditorResult)
