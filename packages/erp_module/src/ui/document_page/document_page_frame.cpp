/*
 * Builds a detail page as a column of app bar, body stack and bottom bar, then swaps single pieces
 * as the page changes. The constructor leaves the stack on its loading view; later calls choose or
 * replace what the stack shows, while either bar is rebuilt whole. Replaced widgets are hidden at
 * once but deleted later, since the change may come from a tap inside them. The getters for the
 * body's views compare with the stack's current widget, so a view that exists but is covered
 * counts as absent.
 */
#include "erp_module/src/ui/document_page/document_page_frame.h"

#include "core_module/src/design/page_bg_view.h"
#include "core_module/src/ui/app_bar/pavu_app_bar.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/transparent_scroll.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "core_module/src/ui/widget/labels.h"
#include "core_module/src/ui/widget/state_views.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/ui/erp_bar_icon.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace erp_module {

namespace {

// Takes `widget` out of `column` and deletes it once its events have run.
void documentDropFrom(QVBoxLayout* column, QWidget*& widget) {
    // An empty slot is fine, so callers can drop without checking first.
    if (!widget) return;
    column->removeWidget(widget);
    // The layout lets go of the widget but its parent does not, so without this it could stay
    // drawn until it is deleted.
    widget->hide();
    widget->deleteLater();
    widget = nullptr;
}

// Takes `widget` out of `stack` and deletes it once its events have run.
void documentDropFrom(QStackedWidget* stack, QWidget*& widget) {
    if (!widget) return;
    stack->removeWidget(widget);
    widget->hide();
    widget->deleteLater();
    widget = nullptr;
}

}  // namespace

DocumentPageFrame::DocumentPageFrame(QWidget* page, DocumentPageLook look, std::function<void()> retry)
    : look_(std::move(look)) {
    auto* content = new QWidget;
    column_ = core_module::columnLayout(content, {}, 0);
    appBar_ = new core_module::PavuAppBar({.title = look_.title});
    column_->addWidget(appBar_);
    stack_ = new QStackedWidget;
    loading_ = documentCentred(new core_module::LoadingIndicator);
    // The first widget added becomes the stack's current one, so the page opens on loading.
    stack_->addWidget(loading_);
    if (retry) {
        retry_ = new core_module::ErrorRetryWidget(std::move(retry));
        failed_ = documentCentred(retry_);
        stack_->addWidget(failed_);
    }
    column_->addWidget(stack_, 1);

    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new core_module::PageBgView(content));
}

void DocumentPageFrame::setAppBar(std::function<void()> onEdit,
                                  std::function<std::vector<DocumentMenuItem>()> menu) {
    QList<QWidget*> actions;
    // The old icons go with the old bar; cleared here, their getters answer null when the new bar
    // has none.
    edit_ = nullptr;
    menu_ = nullptr;
    if (onEdit) {
        edit_ = new core_module::PavuActionIcon(look_.editIcon,
                                                {.padding = kErpBarIconPadding, .onTap = std::move(onEdit)});
        if (auto* area = edit_->findChild<zu_devora_zar::SingleGestureDetector*>())
            area->setAccessibleName(erp_module::ErpTexts::current().edit());
        actions << edit_;
    }
    if (menu) {
        menu_ = documentMoreMenu(std::move(menu), look_.menuName);
        actions << menu_;
    }
    if (look_.appBarEnd > 0 && !actions.isEmpty()) {
        auto* end = new QWidget;
        end->setFixedWidth(look_.appBarEnd);
        actions << end;
    }
    auto* bar = new core_module::PavuAppBar({.title = look_.title, .actions = actions});
    // Replacing keeps the bar at the top of the column, where adding would put it below the stack.
    // The call hands back the old layout item, which must be deleted here; that does not delete
    // the old bar itself.
    delete column_->replaceWidget(appBar_, bar);
    appBar_->hide();
    appBar_->deleteLater();
    appBar_ = bar;
}

void DocumentPageFrame::setBottomBar(const std::vector<DocumentBarButton>& buttons) {
    // The new bar starts visible, so an earlier showBottomBar(false) does not carry over.
    removeBottomBar();
    for (const auto& entry : buttons) {
        auto* button = documentBarButton(entry.text, entry.outlined, entry.run, look_.bar);
        if (!entry.objectName.isEmpty()) button->setObjectName(entry.objectName);
        barButtons_.push_back(button);
    }
    bottomBar_ = documentBottomBar(barButtons_, look_.bar);
    column_->addWidget(bottomBar_);
}

void DocumentPageFrame::removeBottomBar() {
    documentDropFrom(column_, bottomBar_);
    // The buttons are the bar's children and die with it, so their pointers must go too.
    barButtons_.clear();
}

void DocumentPageFrame::showBottomBar(bool shown) {
    if (bottomBar_) bottomBar_->setVisible(shown);
}

void DocumentPageFrame::showLoading() {
    stack_->setCurrentWidget(loading_);
}

void DocumentPageFrame::showFailed() {
    if (failed_) stack_->setCurrentWidget(failed_);
}

void DocumentPageFrame::showMessage(const QString& text) {
    auto* shown = qobject_cast<core_module::ListEmptyView*>(message_);
    // The same text again reuses the view; another text, or no view yet, makes a new one.
    if (!shown || shown->text() != text) {
        documentDropFrom(stack_, message_);
        message_ = new core_module::ListEmptyView({.text = text});
        stack_->addWidget(message_);
    }
    stack_->setCurrentWidget(message_);
}

void DocumentPageFrame::showBlank() {
    if (!blank_) {
        blank_ = new QWidget;
        stack_->addWidget(blank_);
    }
    stack_->setCurrentWidget(blank_);
}

void DocumentPageFrame::showContent() {
    // The document stays in the stack while loading or a message covers it, so it returns without
    // being rebuilt.
    if (content_) stack_->setCurrentWidget(content_);
}

void DocumentPageFrame::setContent(QWidget* content) {
    scroll_ = nullptr;
    swapContent(content);
}

void DocumentPageFrame::setScrolledContent(QWidget* content, const QString& scrollName) {
    // Read before the swap drops the old scroll area; a first document, or one after setContent,
    // starts at 0.
    const int scrolled = scroll_ ? scroll_->verticalScrollBar()->value() : 0;
    auto* scroll = core_module::transparentScroll(scrollName, content);
    swapContent(scroll);
    scroll_ = scroll;
    scroll_->verticalScrollBar()->setValue(scrolled);
}

void DocumentPageFrame::swapContent(QWidget* content) {
    // The content must be a new widget: passing the current one again would put it back after its
    // deletion was scheduled.
    documentDropFrom(stack_, content_);
    content_ = content;
    stack_->addWidget(content_);
    stack_->setCurrentWidget(content_);
}

QWidget* DocumentPageFrame::body() const {
    return stack_->currentWidget();
}

QWidget* DocumentPageFrame::loadingView() const {
    return stack_->currentWidget() == loading_ ? loading_ : nullptr;
}

QWidget* DocumentPageFrame::failureView() const {
    QWidget* shown = stack_->currentWidget();
    if (!shown) return nullptr;
    if (shown == failed_) return retry_;
    // The message is its own stack page, while the retry sits inside a centring box and is
    // answered without it.
    return shown == message_ ? message_ : nullptr;
}

QWidget* DocumentPageFrame::content() const {
    if (!content_ || stack_->currentWidget() != content_) return nullptr;
    return scroll_ ? scroll_->widget() : content_;
}

QWidget* DocumentPageFrame::barButton(const QString& text) const {
    // Matches the name documentBarButton sets from the text; of two buttons with equal text the
    // first wins.
    for (auto* button : barButtons_)
        if (button->accessibleName() == text) return button;
    return nullptr;
}

}  // namespace erp_module
