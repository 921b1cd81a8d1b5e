/*
 * Shows a warning and a location, takes a note and hands it to the caller's callback; the page
 * itself sends nothing to a server. The constructor puts the given texts into labels and keeps
 * just the callback. submit() checks the note, calls the callback and then closes the page, in
 * that order.
 */
#include "erp_module/src/visit/screen/additional_remark_page.h"

#include "core_module/src/design/page_bg_view.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/toast.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/ui/red_star_text.h"
#include "erp_module/src/visit/widget/visit_note_box.h"
#include "erp_module/src/visit/widget/visit_page_frame.h"
#include "erp_module/src/visit/widget/visit_submit_bar.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace erp_module {

namespace {

constexpr int64_t kAdditionalRemarkJumpType = 1;
constexpr int kAdditionalRemarkLines = 4;

}  // namespace

AdditionalRemarkPage::AdditionalRemarkPage(const AdditionalRemarkRouteArgs& args, QWidget* parent)
    : BasePageState(parent), onConfirm_(args.onConfirm) {
    setObjectName(QStringLiteral("AdditionalRemarkPage"));
    const auto s = erp_module::ErpTexts::current();
    const auto& style = core_module::R::style();
    const auto& colors = core_module::R::color();
    auto* column = visitPageFrame(this, s.additional_remarks());

    auto* warning = new QWidget;
    auto* warningRow = core_module::rowLayout(warning, {}, 8);
    // Aligned to the top so that the icon stays at the first line when the warning is taller than
    // it.
    warningRow->addWidget(new core_module::AssetImage(QStringLiteral("images/ic_warning.webp"), {20, 20}), 0,
                          Qt::AlignTop);
    auto* warningText =
        new core_module::TextView(args.distanceString, style.bodyMedium.withColor(colors.red));
    warningText->setObjectName(QStringLiteral("additionalRemarkWarning"));
    warningRow->addWidget(warningText, 1);

    auto* form = new QWidget;
    auto* formLines = core_module::columnLayout(form, {}, 8);
    auto* locationRow = new QHBoxLayout;
    locationRow->setSpacing(6);
    locationRow->addWidget(
        new core_module::AssetImage(QStringLiteral("images/icon_location.webp"), {16, 16}));
    locationRow->addWidget(new core_module::TextView(s.location_t(), style.bodyMedium), 1);
    formLines->addLayout(locationRow);
    // An empty location is shown as "--", so the line does not look blank.
    auto* location = new core_module::TextView(args.location.isEmpty() ? QStringLiteral("--") : args.location,
                                               style.bodySmall.withColor(colors.text2));
    location->setObjectName(QStringLiteral("additionalRemarkLocation"));
    formLines->addWidget(location);
    formLines->addWidget(new RedStarText(true, s.additional_remarks()));
    // The box gets the same limit that submit() checks, so both have to go on using
    // kMaxNoteLength.
    note_ = new VisitNoteBox({.hint = s.please_enter_the_reason(),
                              .accessibleName = s.additional_remarks(),
                              .lines = kAdditionalRemarkLines,
                              .typedLimit = kMaxNoteLength});
    formLines->addWidget(note_);
    column->addWidget(visitPageCards(QStringLiteral("additionalRemarkScroll"), {warning, form}), 1);
    submitBar_ = new VisitSubmitBar([this] { submit(); });
    column->addWidget(submitBar_);
    initState();
}

// A refused note returns early: the page stays open with its text, and the callback is not called.
void AdditionalRemarkPage::submit() {
    const auto s = erp_module::ErpTexts::current();
    const QString note = note_->text();
    if (note.isEmpty()) {
        core_module::showToast(s.additional_notes_cannot_be_empty());
        return;
    }
    // A note of exactly 300 passes and 301 is refused. QString::size() counts UTF-16 units, so
    // most emoji count as two: 299 letters and one such emoji make 301.
    if (note.size() > kMaxNoteLength) {
        core_module::showToast(s.the_additional_notes_cannot_exceed300_characters());
        return;
    }
    // The callback is the caller's code and may itself close this page, so the pointer is taken
    // before the call and checked after it. Nothing after the call may touch a member without that
    // check.
    QPointer<QWidget> self = this;
    // Without a callback the page still closes.
    if (onConfirm_) onConfirm_(note, kAdditionalRemarkJumpType);
    if (self) core_module::RouteHost::pop(self);
}

}  // namespace erp_module
