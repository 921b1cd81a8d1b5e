/*
 * Runs the start and end of a page's life and keeps its theme colours current. initState() stores
 * the page's type name and does the first theme refresh; later palette or style changes repeat the
 * refresh through didChangeDependencies(). The refresher is one function shared by all pages.
 */
#include "core_module/src/base/base_page_state.h"

#include "core_base/src/base/app_log.h"
#include "core_base/src/base/type_text.h"
#include "core_base/src/di/di.h"
#include "core_module/src/design/page_bg_view.h"

#include <QDebug>
#include <QEvent>

namespace core_module {

namespace {
std::function<void(const QWidget&)>& themeRefresher() {
    static std::function<void(const QWidget&)> refresher;
    return refresher;
}

}  // namespace

BasePageState::BasePageState(QWidget* parent) : QWidget(parent) {}

// The bag is released here, before QWidget's destructor deletes the child widgets that
// subscriptions may still use.
BasePageState::~BasePageState() {
    dispose();
}

QWidget* BasePageState::pageBackground(QWidget* body) {
    return new PageBgView(body);
}

void BasePageState::setThemeRefresher(std::function<void(const QWidget&)> refresher) {
    themeRefresher() = std::move(refresher);
}

void BasePageState::initState() {
    // Called from the page's own constructor, where the dynamic type is the page's.
    typeName_ = shortTypeName(typeid(*this));
    app_log::debug(QStringLiteral("------------ ") + typeName_ + QStringLiteral(" Page initState"));
    didChangeDependencies();
}

void BasePageState::dispose() {
    // Disposal can arrive twice, early and again from a destructor; the flag makes the second call
    // do nothing.
    if (disposed_) return;
    disposed_ = true;
    disposeBag_.dispose();
    // Uses the stored name because typeid(*this) inside the destructor would give BasePageState.
    app_log::debug(QStringLiteral("------------ ") + typeName_ + QStringLiteral(" Page dispose"));
}

void BasePageState::didChangeDependencies() {
    // Until a refresher is set, this does nothing.
    if (themeRefresher()) themeRefresher()(*this);
}

void BasePageState::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
        didChangeDependencies();
    QWidget::changeEvent(event);
}

}  // namespace core_module
