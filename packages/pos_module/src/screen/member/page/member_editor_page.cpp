/*
 * Builds the narrow-screen member form and ends it with at most one result. The constructor opens
 * the editor, lays out the form and the buttons, and only then follows the states, because render
 * needs the finished widgets. Gender, country and partial payment sit in slots whose child can be
 * replaced without moving the rows around it. A save, Close or another ending goes through done,
 * which answers the caller's callback or pops the dialog.
 */
#include "pos_module/src/screen/member/page/member_editor_page.h"

#include "core_module/src/manager/navigator/pop_root_dialog.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/file_picker/view/pavu_file_picker.h"
#include "core_module/src/ui/input/pavu_input_drop_menu.h"
#include "core_module/src/ui/input/pavu_input_field.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/screen/member/editor/member_editor_bloc.h"
#include "pos_module/src/screen/member/page/member_editor_route_args.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace pos_module {

namespace {

// A holder whose one child is replaced whenever its menu is rebuilt.
QWidget* memberEditorPageSlot() {
    // The layout has no margins, so the slot adds no space of its own to the row it holds.
    auto* slot = new QWidget;
    auto* layout = new QVBoxLayout(slot);
    layout->setContentsMargins(0, 0, 0, 0);
    return slot;
}

void memberEditorPagePut(QWidget* slot, QWidget* current, QWidget* next) {
    if (current) {
        // The old widget leaves the layout at once but is deleted later, since its own change
        // signal may still be running when its replacement arrives.
        slot->layout()->removeWidget(current);
        current->deleteLater();
    }
    slot->layout()->addWidget(next);
}

QWidget* buildMemberEditorRoutePage(const core_module::PageRouteInfo& route) {
    // kHasDefault lets a route pushed without arguments fall back to the default object, which
    // opens an empty form for a new member.
    const auto args =
        core_module::routeArgs<MemberEditorRouteArgs>(route, MemberEditorRouteArgs::kHasDefault);
    return new MemberEditorPage({.member = args->member, .supportOrder = args->supportOrder});
}

}  // namespace

MemberEditorPage::MemberEditorPage(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)) {
    setObjectName(QStringLiteral("MemberEditorPage"));
    // The editor is opened first because the form below is built on *bloc(). A saved result ends
    // the page through the same done that Close uses.
    openEditor(params_.member, [this](const MemberEditorResult& result) { done(result); });

    auto* layout = core_module::columnLayout(this, {}, 0);
    layout->addWidget(new core_module::PavuPosAppbar({.title = title()}, this));

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // painted, not styled: under a style sheet the fields' text boxes cover their grey fill
    auto* formBox = new QWidget;
    auto* form = core_module::columnLayout(formBox, {}, 16);
    auto* card = new core_module::PavuCard(formBox, {.padding = QMargins(16, 16, 16, 16), .borderRadius = 8});
    card->setObjectName(QStringLiteral("memberEditorCard"));
    // The scroll area takes ownership of the card and resizes it to the viewport width; the bar
    // above and the buttons below stay outside it and do not scroll.
    scroll->setWidget(card);
    layout->addWidget(scroll, 1);

    // The slots must exist before the form is created, because its placeGender and placeCountry
    // callbacks put their menus into them.
    genderSlot_ = memberEditorPageSlot();
    countrySlot_ = memberEditorPageSlot();
    partialSlot_ = memberEditorPageSlot();
    form_ = std::make_unique<MemberEditorForm>(
        this, *this, *bloc(),
        MemberEditorForm::Options{
            .birthdayIcon = QStringLiteral("images/calendar_blank.svg"),
            .birthdayIconSize = {16, 16},
            .countryMatches = &MemberEditorPage::countryMatches,
            .placeGender = [this](auto* old, auto* next) { memberEditorPagePut(genderSlot_, old, next); },
            .placeCountry = [this](auto* old, auto* next) { memberEditorPagePut(countrySlot_, old, next); }});
    // The order of this list is the order on screen from top to bottom. A slot holds its place
    // here even while it is still empty.
    for (QWidget* row :
         {static_cast<QWidget*>(form_->number), static_cast<QWidget*>(form_->name),
          static_cast<QWidget*>(form_->phone), static_cast<QWidget*>(form_->email),
          static_cast<QWidget*>(form_->vatNo), genderSlot_, static_cast<QWidget*>(form_->birthday),
          countrySlot_, static_cast<QWidget*>(form_->address), partialSlot_})
        form->addWidget(row);

    auto* divider = new QFrame(formBox);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: #EEEEEE;"));
    form->addWidget(divider);
    form->addWidget(form_->picture);
    form->addStretch(1);

    auto* buttons = core_module::rowLayout(nullptr, {16, 8, 16, 16}, 12);
    // makeButtons has to run before the row is filled, as it supplies the three buttons. Close
    // answers with no result, which the caller can tell from a saved member.
    makeButtons([this] { done(std::nullopt); }, params_.supportOrder);
    buttons->addWidget(closeText_, 1);
    if (confirmAndOrder_) buttons->addWidget(confirmAndOrder_, 1);
    buttons->addWidget(confirm_, 1);
    layout->addLayout(buttons);

    // Comes last because render writes to the form and to partialSlot_, which must be there for
    // the first state.
    followStates([this](const MemberEditorState& state) { render(state); });
}

MemberEditorPage::~MemberEditorPage() {
    // Done in the destructor body, while the form and the other members of the page still exist.
    closeEditor();
}

QString MemberEditorPage::title() const {
    const auto s = pos_module::PosTexts::current();
    return params_.member ? s.edit_member() : s.create_member();
}

core_module::PavuInputSwitch* MemberEditorPage::partialPaymentSwitch() const {
    // isVisibleTo looks at the slot's own visibility relative to the page, so the answer is also
    // right before the page itself is shown.
    return partial_ && partialSlot_->isVisibleTo(this) ? partial_ : nullptr;
}

bool MemberEditorPage::countryMatches(const service_module::OpenCountry& country, const QString& text) {
    return country.name.contains(text, Qt::CaseInsensitive) || country.mobileCode.contains(text);
}

void MemberEditorPage::done(std::optional<MemberEditorResult> result) {
    // The first ending wins: a tap on Close after a save has already answered does nothing.
    if (done_) return;
    done_ = true;
    if (params_.onDone) {
        params_.onDone(std::move(result));
        return;
    }
    // Stays empty when the page was closed without saving, so the pop carries no value instead of
    // an empty member.
    std::optional<QVariant> value;
    if (result) value = QVariant::fromValue(*result);
    core_module::popRootDialog(this, std::move(value));
}

void MemberEditorPage::render(const MemberEditorState& state) {
    showInForm(state);
    renderPartialPayment(state);
}

void MemberEditorPage::renderPartialPayment(const MemberEditorState& state) {
    // Set before the early return below, so the row can appear or vanish even when the switch
    // keeps its value. An unknown setting counts as hidden.
    partialSlot_->setVisible(state.showAllowPartPayment.value_or(false));
    const int64_t value = state.member.allowPartialPayment;
    // shownPartial_ starts empty and so differs from any value, which makes the first render build
    // the switch. Later states that leave the value alone keep the existing widget.
    if (shownPartial_ == value) return;
    shownPartial_ = value;
    const auto s = pos_module::PosTexts::current();
    QWidget* current = partial_;
    partial_ = new core_module::PavuInputSwitch({.label = s.allow_partial_payment(),
                                                 .value = state.member.allowsPartialPayment(),
                                                 .onChanged = [this](bool on) { partialPaymentChange(on); }});
    partial_->setAccessibleName(s.allow_partial_payment());
    memberEditorPagePut(partialSlot_, current, partial_);
}

core_module::RouteDeclaration memberEditorRouteDeclaration() {
    return {.name = QStringLiteral("MemberEditorRoute"), .builder = &buildMemberEditorRoutePage};
}

}  // namespace pos_module
