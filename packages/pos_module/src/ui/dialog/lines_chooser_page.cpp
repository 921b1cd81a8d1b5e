/*
 * Carries what the line-choosing dialog pages have in common: hosting the two layouts, letting the
 * page finish once, and popping it with an optional result. A page places its layouts while it is
 * built and drops them in its own destructor.
 */
#include "pos_module/src/ui/dialog/lines_chooser_page.h"

#include "core_base/src/di/di.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/manager/navigator/pop_root_dialog.h"
#include "core_module/src/ui/wrapper/responsive_wrapper.h"

#include <QVBoxLayout>

namespace pos_module {

LinesChooserPage::LinesChooserPage(const QString& objectName, OnDone onDone, QWidget* parent)
    : QWidget(parent), onDone_(std::move(onDone)) {
    setObjectName(objectName);
}

void LinesChooserPage::placeLayouts(QWidget* mobile, QWidget* desktop) {
    wrapper_ = new core_module::ResponsiveWrapper(mobile, desktop);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(wrapper_);
}

void LinesChooserPage::dropLayouts() {
    // Left to the QWidget destructor, the layouts would go only after the derived page's members.
    delete wrapper_;
    wrapper_ = nullptr;
}

bool LinesChooserPage::takeFinish() {
    if (done_) return false;
    // Set before the callback or pop runs, so a finish made from inside onDone is already refused.
    done_ = true;
    return true;
}

void LinesChooserPage::pop(std::optional<QVariant> result) {
    core_module::popRootDialog(this, std::move(result));
}

QCoro::Task<std::optional<QVariant>> showLinesChooserDialog(std::function<QWidget*()> build) {
    auto navigator = core_module::DI::get<core_module::AppNavigator>();
    auto shown = navigator->showDialog(std::move(build), std::nullopt, false);
    auto result = co_await std::move(shown);
    co_return result;
}

}  // namespace pos_module
