/*
 * Shows a list of entries in a bottom sheet and hands the tapped one to a callback. The shared
 * base keeps the entries, builds the tappable rows and runs a choice; the two sheets lay the rows
 * out and decide how to close. Showing goes through the navigator, which is given a builder that
 * makes the widget. A tap then runs the callback first and closes the sheet after it, if the sheet
 * still exists.
 */
#include "erp_module/src/ui/bottom_single_choose_dialog.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/bottom_sheet_box.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

#include <utility>

namespace erp_module {

namespace {

constexpr int kChooseRowHeight = 52;
const QColor kChooseBand = QColor::fromRgba(0xFFF2F4F7u);

core_module::TextView* chooseDialogText(const QString& text, const core_module::TextStyle& style) {
    auto* label = new core_module::TextView(text, style);
    label->setMaxLines(1);
    return label;
}

}  // namespace

BottomDialogChoiceList::BottomDialogChoiceList(std::vector<BottomDialogTemp> entries,
                                               BottomDialogChoice onChoice, QWidget* parent)
    : QWidget(parent), entries_(std::move(entries)), onChoice_(std::move(onChoice)) {}

// The row comes back without a parent, so the caller must put it into a layout, which then owns
// it. The pointers kept in rows_ do not own the rows and follow the order of the calls.
zu_devora_zar::SingleGestureDetector* BottomDialogChoiceList::addRow(QWidget* content, const QString& name,
                                                                     std::function<void()> onTap) {
    auto* row = new zu_devora_zar::SingleGestureDetector;
    row->setChild(content);
    row->setAccessibleName(name);
    row->setFixedHeight(kChooseRowHeight);
    row->setOnTap(std::move(onTap));
    rows_.push_back(row);
    return row;
}

void BottomDialogChoiceList::choose(std::size_t entry) {
    // The callback may close the sheet and destroy this object while it runs. Copies of the
    // callback and the entry keep both alive until it returns.
    const auto onChoice = onChoice_;
    const BottomDialogTemp chosen = entries_[entry];
    const QPointer<BottomDialogChoiceList> self(this);
    if (onChoice) onChoice(chosen);
    // Once the callback has destroyed the list, no member may be touched; the guarded pointer is
    // null by then and the close is skipped.
    if (self) closeSheet();
}

BottomSingleChooseDialog::BottomSingleChooseDialog(std::vector<BottomDialogTemp> entries,
                                                   BottomDialogChoice onChoice, QWidget* parent)
    : BottomDialogChoiceList(std::move(entries), std::move(onChoice), parent) {
    setObjectName(QStringLiteral("bottomSingleChooseDialog"));
    // A plain QWidget subclass does not paint a style sheet background without this attribute. The
    // selector by object name keeps the white from being set on the children as well.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#bottomSingleChooseDialog { background: white; }"));
    auto* column = core_module::columnLayout(this, {}, 0);
    // The parameter of the same name hides the accessor and has already been moved from, so the
    // stored entries are read through this.
    const auto& shown = this->entries();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        auto* text = chooseDialogText(shown[i].text, core_module::R::style().bodyMedium);
        text->setAlignment(Qt::AlignCenter);
        // Capturing the index is enough, because the entries do not change after construction. The
        // tap comes later, when the object is complete and closeSheet reaches the override.
        column->addWidget(addRow(text, shown[i].text, [this, i] { choose(i); }));
    }
    auto* band = new QWidget;
    band->setFixedHeight(8);
    // The band has no style sheet of its own; it is filled from its palette, so the colour must be
    // set on the Window role.
    band->setAutoFillBackground(true);
    QPalette palette = band->palette();
    palette.setColor(QPalette::Window, kChooseBand);
    band->setPalette(palette);
    column->addWidget(band);
    const QString cancel = erp_module::ErpTexts().cancel_t();
    auto* cancelText =
        chooseDialogText(cancel, core_module::R::style().bodyMedium.withColor(core_module::R::color().text3));
    cancelText->setAlignment(Qt::AlignCenter);
    // The cancel row also lands in rows(), after the entries: with three entries it is at index 3.
    // It closes the sheet without calling back.
    column->addWidget(addRow(cancelText, cancel, [this] { closeSheet(); }));
}

void BottomSingleChooseDialog::closeSheet() {
    // Starts from this widget to find the route to close, whereas the other sheet asks the
    // navigator to pop.
    core_module::RouteHost::pop(this);
}

void BottomSingleChooseDialog::show(std::vector<BottomDialogTemp> entries, BottomDialogChoice onChoice) {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    // Without a registered navigator nothing opens and the callback is never called.
    if (!navigator) return;
    auto shown = navigator->showModalBottomSheet(
        [entries = std::move(entries), onChoice = std::move(onChoice)]() -> QWidget* {
            // The builder holds its own entries and callback, since it may run after show has
            // returned. They are const inside the lambda, so the sheet receives copies and the
            // builder could run again.
            return new BottomSingleChooseDialog(entries, onChoice);
        });
    (void)shown;
}

SingleChooseWithVariableHeightDialog::SingleChooseWithVariableHeightDialog(
    std::vector<BottomDialogTemp> entries, BottomDialogChoice onChoice, QWidget* parent)
    : BottomDialogChoiceList(std::move(entries), std::move(onChoice), parent) {
    // No cancel row is added here, so the indexes in rows() match the entries exactly.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 0, 16, 8);
    column->setSpacing(0);
    const auto& shown = this->entries();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        auto* line = new QWidget;
        auto* row = new QHBoxLayout(line);
        row->setContentsMargins(0, 0, 0, 0);
        // The text takes all the spare width, which pushes the picture to the end of the row.
        row->addWidget(chooseDialogText(shown[i].text, core_module::R::style().bodyMedium), 1);
        row->addWidget(
            new core_module::AssetImage(QStringLiteral("images/ic_checkbox_unable.svg"), {20, 20}));
        // The entry's text is passed as the name because the row's content is a composed widget,
        // not a single label.
        column->addWidget(addRow(line, shown[i].text, [this, i] { choose(i); }));
    }
}

void SingleChooseWithVariableHeightDialog::closeSheet() {
    // The navigator is looked up again at closing time rather than stored; if it is gone by then,
    // nothing happens.
    if (const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>()) navigator->pop();
}

void SingleChooseWithVariableHeightDialog::show(QString title, std::vector<BottomDialogTemp> entries,
                                                BottomDialogChoice onChoice) {
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    if (!navigator) return;
    auto shown = navigator->showModalBottomSheet(
        [title = std::move(title), entries = std::move(entries),
         onChoice = std::move(onChoice)]() -> QWidget* {
            // The box supplies the title and the frame, and the list inside supplies only the
            // rows.
            return new core_module::BottomSheetBox(
                new SingleChooseWithVariableHeightDialog(entries, onChoice), title);
        },
        QColor(Qt::transparent), std::nullopt, true, true, true);
    (void)shown;
}

}  // namespace erp_module
