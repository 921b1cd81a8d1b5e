/*
 * Lets the user add a member or edit an existing one in a dialog. The fields come from a
 * MemberEditorForm bound to the editor's bloc; this class arranges them in a two-column grid and
 * adds the partial-payment switch and the buttons. States flow back through render, which passes
 * them to the form and sets the switch. A successful save writes its result into a slot shared
 * with show(), which reads it once the dialog has closed. The editor has to be opened before the
 * form is built, and the states are followed only when the widgets exist.
 */
#include "pos_module/src/screen/member/dialogs/member_editor_dialog.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/file_picker/view/pavu_file_picker.h"
#include "core_module/src/ui/input/pavu_input_drop_menu.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "core_module/src/ui/widget/pavu_toggles.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/member/editor/member_editor_bloc.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pos_module {

MemberEditorDialog::MemberEditorDialog(bool showConfirmAndOrder,
                                       std::optional<data_module::MemberEntity> member, Slot slot,
                                       QWidget* parent)
    : PosDialogFrame({.title = member ? pos_module::PosTexts::current().edit_member()
                                      : pos_module::PosTexts::current().add_member(),
                      .width = kWidth},
                     parent),
      slot_(std::move(slot)) {
    const auto s = pos_module::PosTexts::current();
    setObjectName(QStringLiteral("MemberEditorDialog"));
    // Comes first because the form below dereferences bloc(). A member given here means editing,
    // none means adding, the same choice the title makes.
    openEditor(member, [this](const MemberEditorResult& result) { saved(result); });

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMaximumHeight(560);
    auto* form = new QWidget;
    form->setObjectName(QStringLiteral("memberEditorForm"));
    form->setAttribute(Qt::WA_StyledBackground);
    form->setStyleSheet(QStringLiteral("#memberEditorForm { background: #F7F8FA; border-radius: 8px; }"));
    grid_ = new QGridLayout(form);
    grid_->setContentsMargins(24, 16, 24, 16);
    grid_->setHorizontalSpacing(60);
    grid_->setVerticalSpacing(16);
    grid_->setColumnStretch(0, 1);
    grid_->setColumnStretch(1, 1);
    scroll->setWidget(form);
    body()->addWidget(scroll);

    // grid_ is set by now because both place callbacks write into it. They capture the dialog,
    // which owns the form.
    form_ = std::make_unique<MemberEditorForm>(
        this, *this, *bloc(),
        MemberEditorForm::Options{
            .birthdayIcon = QStringLiteral("images/arrow_right.svg"),
            .birthdayIconSize = {14, 14},
            .countryMatches = &MemberEditorDialog::countryMatches,
            .placeGender = [this](auto* old, auto* next) { placeMenu(old, next, 1); },
            .placeCountry = [this](auto* old, auto* next) { placeMenu(old, next, 2); }});
    // The right-hand cells of rows 1 and 2 are left free here; placeMenu fills them with the
    // gender and country menus.
    grid_->addWidget(form_->name, 0, 0);
    grid_->addWidget(form_->phone, 0, 1);
    grid_->addWidget(form_->email, 1, 0);
    grid_->addWidget(form_->birthday, 2, 0);
    grid_->addWidget(form_->address, 3, 0);
    grid_->addWidget(form_->vatNo, 3, 1);
    grid_->addWidget(form_->number, 4, 0);
    grid_->addWidget(form_->picture, 4, 1);

    // A widget of its own, so that render can hide the label and the switch together. It spans
    // both grid columns.
    partialRow_ = new QWidget;
    auto* partialLayout = new QHBoxLayout(partialRow_);
    partialLayout->setContentsMargins(0, 0, 0, 0);
    partialLayout->addWidget(
        new core_module::TextView(s.allow_partial_payment(), core_module::R::style().bodyMedium));
    // Off is just the starting value; render sets the switch to what the member allows.
    partial_ = new core_module::PavuSwitch(false, [this](bool on) { partialPaymentChange(on); });
    partial_->setAccessibleName(s.allow_partial_payment());
    partialLayout->addWidget(partial_);
    partialLayout->addStretch(1);
    grid_->addWidget(partialRow_, 5, 0, 1, 2);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(16);
    buttons->addStretch(1);
    // Has to run before the button pointers are used below. The close action leaves the slot
    // empty, so show() returns no member.
    makeButtons([this] { closeThen(std::nullopt); }, showConfirmAndOrder);
    closeText_->setFixedSize(140, 40);
    buttons->addWidget(closeText_);
    // This button is optional, depending on showConfirmAndOrder, so the pointer is tested before
    // use.
    if (confirmAndOrder_) {
        confirmAndOrder_->setFixedSize(160, 40);
        buttons->addWidget(confirmAndOrder_);
    }
    confirm_->setFixedSize(140, 40);
    buttons->addWidget(confirm_);
    buttons->addStretch(1);
    body()->addSpacing(8);
    body()->addLayout(buttons);

    // Left until here because render reaches into form_, partialRow_ and partial_, which must all
    // be set by then.
    followStates([this](const MemberEditorState& state) { render(state); });
    initState();
}

MemberEditorDialog::~MemberEditorDialog() {
    // Done in the destructor's body, while the form and the widgets the editor works with still
    // exist.
    closeEditor();
}

QCoro::Task<std::optional<MemberEditorResult>> MemberEditorDialog::show(
    bool showConfirmAndOrder, std::optional<data_module::MemberEntity> member) {
    // Shared between this coroutine and the dialog, so the result outlives the dialog, which may
    // be deleted before it is read.
    auto slot = std::make_shared<std::optional<MemberEditorResult>>();
    auto navigator = core_module::DI::get<core_module::AppNavigator>();
    auto shown =
        navigator->showDialog([showConfirmAndOrder, member,
                               slot] { return new MemberEditorDialog(showConfirmAndOrder, member, slot); },
                              QColor(Qt::transparent), false);
    // Resumes when the dialog has closed. The slot then holds the saved member, or is still empty
    // if nothing was saved.
    co_await std::move(shown);
    co_return *slot;
}

core_module::PavuSwitch* MemberEditorDialog::partialPaymentSwitch() const {
    // isVisibleTo tells whether the row is hidden within the dialog, so the answer is right even
    // before the dialog itself is on screen.
    return partialRow_->isVisibleTo(const_cast<MemberEditorDialog*>(this)) ? partial_ : nullptr;
}

bool MemberEditorDialog::countryMatches(const service_module::OpenCountry& country, const QString& text) {
    // The text may match anywhere in the code: " 39 " finds both "39" and "1395". An empty search
    // matches every country, as any string contains the empty one.
    return country.mobileCode.contains(text.trimmed());
}

// The gender and country menus stand in the right column of rows 1 and 2.
void MemberEditorDialog::placeMenu(core_module::PavuInputDropMenu* old, core_module::PavuInputDropMenu* next,
                                   int row) {
    // On the first placement there is no old menu. Later the old one leaves the grid at once,
    // freeing its cell, while deleteLater lets a handler of it that is still running finish.
    if (old) {
        grid_->removeWidget(old);
        old->deleteLater();
    }
    grid_->addWidget(next, row, 1);
}

void MemberEditorDialog::saved(const MemberEditorResult& result) {
    // Filled before closing, because closing is what lets show() go on and read it. A dialog made
    // without a slot just closes.
    if (slot_) *slot_ = result;
    closeThen(QVariant(true));
}

void MemberEditorDialog::render(const MemberEditorState& state) {
    showInForm(state);
    // An unset flag counts as false, so the row stays hidden until a state says that partial
    // payment is offered.
    partialRow_->setVisible(state.showAllowPartPayment.value_or(false));
    const bool allows = state.member.allowsPartialPayment();
    // Set only when it differs, so a state that merely confirms the user's own flip leaves the
    // switch alone.
    if (partial_->value() != allows) partial_->setValue(allows);
}

}  // namespace pos_module
