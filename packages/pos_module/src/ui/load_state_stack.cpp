/*
 * Holds a loading view, an empty page and the content in one QStackedLayout, which owns the
 * switching and makes them children of this widget. The face changes only when show() is called.
 */
#include "pos_module/src/ui/load_state_stack.h"

#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/table/table_view.h"
#include "pos_module/generated/l10n/pos_texts.h"
#include "pos_module/src/ui/cell/empty_page.h"

#include <QStackedLayout>

namespace pos_module {

LoadStateStack::LoadStateStack(QWidget* content, int emptyTop, QWidget* parent)
    : QWidget(parent), content_(content) {
    stack_ = new QStackedLayout(this);
    loading_ = new core_module::LoadingIndicator;
    loadingBox_ = core_module::loadingBox(loading_);
    // The first widget added becomes the current one, so a new stack shows loading until show() is
    // called.
    stack_->addWidget(loadingBox_);
    empty_ = new EmptyPage(emptyTop, QStringLiteral("images/order_empty.svg"),
                           pos_module::PosTexts::current().nothing_to_see_here());
    stack_->addWidget(empty_);
    stack_->addWidget(content_);
}

void LoadStateStack::show(bool loading, bool empty) {
    stack_->setCurrentWidget(loading ? loadingBox_ : empty ? empty_ : content_);
}

QWidget* LoadStateStack::shown() const {
    return stack_->currentWidget();
}

// content() is the widget topAligned() returns, so table_ keeps a direct way to the table.
TableStateArea::TableStateArea(core_module::TableViewPro* table, QWidget* parent)
    : LoadStateStack(core_module::topAligned(table), 80, parent), table_(table) {}

}  // namespace pos_module
