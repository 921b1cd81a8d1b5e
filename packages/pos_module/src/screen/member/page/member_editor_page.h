#pragma once

#include "core_module/src/router/app_router.h"
#include "pos_module/src/screen/member/editor/member_editor_form.h"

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
class MemberEditorPage : public QWidget, public MemberEditorFormView {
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

    QString title() const;

    // Null while the switch is hidden.
    core_module::PavuInputSwitch* partialPaymentSwitch() const;
    // The list's search: the name contains the text (any case) or the mobile code contains it.
    static bool countryMatches(const service_module::OpenCountry& country, const QString& text);

private:
    void render(const MemberEditorState& state);
    void renderPartialPayment(const MemberEditorState& state);
    void done(std::optional<MemberEditorResult> result);

    Params params_;
    bool done_ = false;
    QWidget* genderSlot_ = nullptr;
    QWidget* countrySlot_ = nullptr;
    QWidget* partialSlot_ = nullptr;
    core_module::PavuInputSwitch* partial_ = nullptr;
    std::optional<int64_t> shownPartial_;
};

// The row of "MemberEditorRoute": the page built from MemberEditorRouteArgs (or its default object).
core_module::RouteDeclaration memberEditorRouteDeclaration();

}  // namespace pos_module

Q_DECLARE_METATYPE(pos_module::MemberEditorResult)
