#pragma once

#include "pos_module/src/screen/member/editor/member_editor_form.h"
#include "pos_module/src/ui/dialog/pos_dialog_frame.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

class QGridLayout;
class QLabel;

namespace core_module {
class PavuInputDropMenu;
class PavuSwitch;
}  // namespace core_module

namespace pos_module {

class MemberEditorBloc;

// "Add Customer" / "Edit Customer": the member's fields two per row, the profile picture and the
// partial-payment switch (when the company sells on credit). Only a successful save closes it with
// a result; "Close" and the title's close leave the member unsaved.
class MemberEditorDialog : public PosDialogFrame, public MemberEditorFormView {
    Q_OBJECT
public:
    static constexpr int kWidth = 887;
    using Slot = std::shared_ptr<std::optional<MemberEditorResult>>;

    // `slot` receives the result of a successful save before the dialog closes.
    MemberEditorDialog(bool showConfirmAndOrder, std::optional<data_module::MemberEntity> member, Slot slot,
                       QWidget* parent = nullptr);
    ~MemberEditorDialog() override;

    // Over the root navigator: the saved member, or none when the dialog was closed otherwise.
    static QCoro::Task<std::optional<MemberEditorResult>> show(
        bool showConfirmAndOrder, std::optional<data_module::MemberEntity> member = std::nullopt);

    // Null while the switch is hidden.
    core_module::PavuSwitch* partialPaymentSwitch() const;
    // The countries whose mobile code contains the trimmed search text.
    static bool countryMatches(const service_module::OpenCountry& country, const QString& text);

private:
    void render(const MemberEditorState& state);
    void saved(const MemberEditorResult& result);
    void placeMenu(core_module::PavuInputDropMenu* old, core_module::PavuInputDropMenu* next, int row);

    Slot slot_;
    QGridLayout* grid_ = nullptr;
    QWidget* partialRow_ = nullptr;
    core_module::PavuSwitch* partial_ = nullptr;
};

}  // namespace pos_module
