/*
 * Lays out a form page: an app bar with a save action above a scrolling card that holds the form.
 * The save action swaps its whole button when readiness changes instead of restyling the old one.
 * Pages therefore call render() whenever their readiness may have changed, and repeated calls cost
 * nothing.
 */
#include "erp_module/src/ui/erp_form_page.h"

#include "core_module/src/base/base_page_state.h"
#include "core_module/src/design/app_colors.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/app_bar/app_bar_column.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/input/pavu_input_selector.h"
#include "erp_module/generated/l10n/erp_texts.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace erp_module {

ErpFormSaveAction::ErpFormSaveAction(QString buttonName, QWidget* parent)
    : QWidget(parent), buttonName_(std::move(buttonName)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
}

void ErpFormSaveAction::render(bool ready, std::function<void()> onTap) {
    // A call with unchanged readiness ends here and its onTap is dropped, so the button keeps the
    // handler it was built with. Handlers should read current state when run rather than capture
    // values that go stale.
    if (shownReady_ == ready) return;
    shownReady_ = ready;
    const QColor theme = core_module::R::colorThemeExtension().colors->theme;
    const erp_module::ErpTexts s;
    auto* label = new core_module::TextView(
        s.save(), core_module::R::style().bodySmall.withColor(core_module::R::color().whiteText));
    // The handler is attached in both states. Not being ready only fades the colour to 0.4
    // opacity, so onTap itself decides what a tap does then.
    auto* button = new core_module::TWElevatedButton(
        label, {.onTap = std::move(onTap),
                .padding = QMargins(12, 0, 12, 0),
                .height = 28,
                .color = ready ? theme : core_module::withOpacity(theme, 0.4)});
    if (!buttonName_.isEmpty()) button->setObjectName(buttonName_);
    button->setAccessibleName(s.save());
    if (button_) {
        // Deletion waits for the event loop, so the old button leaves the layout and is hidden
        // now; otherwise both would show side by side for a moment.
        layout()->removeWidget(button_);
        button_->hide();
        button_->deleteLater();  // its own tap may still be running
    }
    button_ = button;
    layout()->addWidget(button);
}

QVBoxLayout* erpFormFields(QWidget* form) {
    auto* fields = core_module::columnLayout(form, {}, core_module::R::gap().gap12);
    return fields;
}

void layOutErpFormPage(QWidget* page, const QString& title, QWidget* saveAction, QWidget* form) {
    auto* column = core_module::appBarColumn(
        page, {.title = title, .actions = QList<QWidget*>{saveAction}, .backgroundColor = Qt::white});
    auto* card = new core_module::PavuCard(form, {.padding = QMargins(16, 16, 16, 16)});
    auto* body = core_module::topAligned(card, {12, 12, 12, 12});
    auto* scroll = new QScrollArea;
    // The body takes the viewport's width, so the form's fields stretch with the page and only the
    // height scrolls.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(body);
    // Stretch 1 gives the scrolling part all the height the app bar leaves.
    column->addWidget(core_module::BasePageState::pageBackground(scroll), 1);
}

}  // namespace erp_module
