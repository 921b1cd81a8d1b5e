/*
 * Builds a white card with a close button, one segmented group per section and a row with Reset
 * and Apply. User choices, Reset and restart all change values_ and then call rebuild, which
 * pushes the picks into the existing groups instead of making new widgets. Apply passes a copy of
 * values_ to onApply, and the close button calls onClose. The panel never closes itself: whoever
 * creates it does that in these callbacks.
 */
#include "core_module/src/ui/popup/pavu_sort_filter_panel.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/common_dialog_header.h"
#include "core_module/src/ui/popup/pavu_segmented_option_group.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace core_module {

namespace {
// Gives apply() a task that is already finished when there is no onApply, so its caller can await
// the result either way.
QCoro::Task<> sortFilterNothingToApply() {
    co_return;
}
}  // namespace

// values_ is copied from params_.values, so params_ has to stay declared before it.
PavuSortFilterPanel::PavuSortFilterPanel(Params params, QWidget* parent)
    : QWidget(parent), params_(std::move(params)), values_(params_.values) {
    setAttribute(Qt::WA_TranslucentBackground);
    auto* column = columnLayout(this, {}, 0);

    auto onClose = [this] {
        if (params_.onClose) params_.onClose();
    };
    // Only the sheet form sets titleBar_; in the popup form it stays null.
    if (params_.isSheet) {
        auto* header = new CommonDialogHeader(params_.title.value_or(S().filter()), {.onClose = onClose});
        close_ = header->closeButton();
        titleBar_ = header;
        column->addWidget(header);
    } else {
        auto* corner = new QHBoxLayout;
        corner->setContentsMargins(0, 8, 8, 0);
        corner->addStretch();
        close_ = makeDialogCloseButton(QStringLiteral("images/x_bold.svg"), onClose);
        corner->addWidget(close_);
        column->addLayout(corner);
    }
    close_->setAccessibleName(QStringLiteral("Close"));

    auto* sections = columnLayout(nullptr, {16, params_.isSheet ? 16 : 8, 16, 16}, 0);
    for (const auto& section : params_.sections) sections->addWidget(buildSection(section));
    column->addLayout(sections);
    column->addWidget(buildFooter());
}

QWidget* PavuSortFilterPanel::buildSection(const PavuSortFilterSection& section) {
    auto* box = new QWidget;
    auto* layout = columnLayout(box, {0, 0, 0, 16}, 8);
    auto* title = new TextView(section.title, R::style().bodySmall.withColor(R::color().text2));
    layout->addWidget(title);
    // A key missing from values_ is passed as nullopt, not as the invalid QVariant that value()
    // would give, so an option whose own value is invalid does not look chosen.
    auto* group = new PavuSegmentedOptionGroup({
        .options = section.options,
        .selected = values_.contains(section.key) ? std::optional(values_.value(section.key)) : std::nullopt,
        .values = values_,
        .onSelected = [this, key = section.key](const QVariant& value) { choose(key, value); },
    });
    group->setAccessibleName(section.title);
    layout->addWidget(group);
    // rebuild pairs groups_[i] with params_.sections[i], so each section must add exactly one
    // group, in section order.
    groups_.append(group);
    return box;
}

QWidget* PavuSortFilterPanel::buildFooter() {
    auto* footer = new QWidget;
    auto* row = rowLayout(footer, {16, 0, 16, 16}, 8);
    row->addStretch();
    const TextStyle label = R::style().bodyMedium.bold();
    const QString resetText = S().reset();
    reset_ = new TWOutlineButton(new TextView(resetText, label.withColor(R::color().text2)),
                                 {.onTap = [this] { reset(); },
                                  .height = 36,
                                  .width = 60,
                                  .color = QColor(Qt::white),
                                  .borderColor = R::color().moduleGray});
    reset_->setAccessibleName(resetText);
    const QString applyText = S().apply_t();
    // The task from apply() is dropped: a QCoro task starts at once and runs to its end without an
    // owner.
    apply_ = new TWElevatedButton(new TextView(applyText, label.withColor(Qt::white)),
                                  {.onTap = [this] { apply(); }, .height = 36, .width = 60});
    apply_->setAccessibleName(applyText);
    row->addWidget(reset_);
    row->addWidget(apply_);
    return footer;
}

void PavuSortFilterPanel::restart(PavuSortFilterValues values) {
    // Replaces only the working copy; Reset still returns to the resetValues given at
    // construction.
    values_ = std::move(values);
    rebuild();
}

void PavuSortFilterPanel::choose(const QString& sectionKey, const QVariant& value) {
    // insert replaces an earlier pick, so a section has at most one. Choosing the chosen option
    // again keeps it chosen.
    values_.insert(sectionKey, value);
    rebuild();
}

void PavuSortFilterPanel::reset() {
    values_ = params_.resetValues;
    rebuild();
}

QCoro::Task<> PavuSortFilterPanel::apply() {
    if (!params_.onApply) return sortFilterNothingToApply();
    // onApply receives its own copy, so the picks do not depend on the panel staying alive while
    // it closes.
    return params_.onApply(values_);
}

void PavuSortFilterPanel::rebuild() {
    for (int i = 0; i < groups_.size(); ++i) {
        const QString& key = params_.sections[i].key;
        // Each group gets the whole map besides its own pick, because a choice in one section may
        // change the labels in another.
        groups_[i]->setState(values_.contains(key) ? std::optional(values_.value(key)) : std::nullopt,
                             values_);
    }
}

QSize PavuSortFilterPanel::sizeHint() const {
    return {kWidth, heightForWidth(kWidth)};
}

void PavuSortFilterPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), R::radius().radius8, R::radius().radius8);
    p.fillPath(box, Qt::white);
}

}  // namespace core_module
