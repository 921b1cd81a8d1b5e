/*
 * Makes the controls of a detail page and the questions asked before an action runs. The more menu
 * builds its column from the items it is given when its content is made, and a tapped item waits
 * for the popup to close before running. The two confirm coroutines hold the page through a
 * QPointer and look at it again after waiting, because the page may be destroyed while the
 * question is open. The bar's buttons are made one by one and then laid out together, sharing one
 * look.
 */
#include "erp_module/src/ui/document_page/document_page_parts.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/button/tw_outline_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/pavu_confirm_dialog.h"
#include "core_module/src/ui/popup/custom_popup.h"
#include "erp_module/generated/l10n/erp_texts.h"
#include "service_module/src/user/user_open_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <QCoro/QCoroSignal>

namespace erp_module {

namespace {

// The popup goes first, then the item runs.
QCoro::Task<> documentCloseThenRun(std::function<QCoro::Task<>()> close, std::function<void()> run) {
    // Both functions are held by value, so they outlive the menu and the tapped item that started
    // this. An action that opens a dialog therefore does so after the popup's closing has
    // finished.
    auto closing = close();
    co_await std::move(closing);
    if (run) run();
}

}  // namespace

core_module::CustomPopup* documentMoreMenu(std::function<std::vector<DocumentMenuItem>()> items,
                                           const QString& menuName) {
    // the icon in the middle of a finger's target, the whole of which opens the menu
    auto* target = new QWidget;
    target->setFixedSize(core_module::kMinTouchTarget, core_module::kMinTouchTarget);
    auto* icon = new core_module::AssetImage(QStringLiteral("images/ic_v_more.svg"), {24, 24});
    // Presses on the icon pass through to the target, so the middle of the area reacts like its
    // edges.
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* centre = new QHBoxLayout(target);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(icon, 0, Qt::AlignCenter);
    auto* menu = new core_module::CustomPopup(
        target, {.contentBuilder = [items = std::move(items),
                                    menuName](std::function<QCoro::Task<>()> close) -> QWidget* {
                     // The items are asked for inside the builder, not when the icon is made, so
                     // they can reflect the page's state at that moment.
                     auto* content = documentMenuContent(items(), std::move(close));
                     if (!menuName.isEmpty()) content->setObjectName(menuName);
                     return content;
                 },
                 .contentWidth = 200,
                 .contentPadding = QMargins(8, 8, 8, 8)});
    menu->setAccessibleName(erp_module::ErpTexts::current().more());
    return menu;
}

QWidget* documentMenuContent(const std::vector<DocumentMenuItem>& items,
                             std::function<QCoro::Task<>()> close) {
    const auto& style = core_module::R::style();
    auto* box = new QWidget;
    auto* column = core_module::columnLayout(box, {}, 0);
    for (const auto& item : items) {
        const QColor color =
            item.destructive ? core_module::R::color().deleteRed : core_module::R::color().text1;
        auto* row = new QWidget;
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(8, 10, 8, 10);
        line->setSpacing(8);
        line->addWidget(new core_module::AssetImage(item.icon, {18, 18}, color));
        auto* text = new core_module::TextView(item.text, style.bodyMedium.withColor(color));
        text->setObjectName(QStringLiteral("salesDetailMenuText"));
        line->addWidget(text, 1);
        auto* tap = new zu_devora_zar::SingleGestureDetector;
        // Every item carries the same object name; the accessible name below is what tells them
        // apart.
        tap->setObjectName(QStringLiteral("salesDetailMenuItem"));
        tap->setChild(row);
        tap->setMinimumHeight(core_module::kMinTouchTarget);
        tap->setAccessibleName(item.text);
        // The close and run functions are copied into the handler, which needs nothing from the
        // item list afterwards. A QCoro task starts at once and goes on when its handle is
        // dropped.
        tap->setOnTap([close, run = item.run] { (void)documentCloseThenRun(close, run); });
        column->addWidget(tap);
    }
    return box;
}

QWidget* documentBarButton(const QString& text, bool outlined, std::function<void()> onTap,
                           const DocumentBarLook& look) {
    const auto& style = core_module::R::style();
    // Bold labels also change the outlined button's colour: it takes text1, where a regular one
    // keeps the style's own. A filled button's label is white either way.
    const auto face = look.boldLabels ? style.bodyMedium.bold() : style.bodyMedium;
    QWidget* button = nullptr;
    if (outlined) {
        auto* label = new core_module::TextView(
            text, look.boldLabels ? face.withColor(core_module::R::color().text1) : face);
        label->setAlignment(Qt::AlignCenter);
        button = new core_module::TWOutlineButton(
            label, {.onTap = std::move(onTap), .height = look.buttonHeight, .throttle = true});
    } else {
        auto* label = new core_module::TextView(text, face.withColor(Qt::white));
        label->setAlignment(Qt::AlignCenter);
        button = new core_module::TWElevatedButton(label,
                                                   {.onTap = std::move(onTap), .height = look.buttonHeight});
    }
    button->setObjectName(QStringLiteral("salesDetailBarButton"));
    // DocumentPageFrame::barButton finds the button by this name, so it must stay equal to the
    // text.
    button->setAccessibleName(text);
    return button;
}

QWidget* documentBottomBar(const std::vector<QWidget*>& buttons, const DocumentBarLook& look) {
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("salesDetailBottomBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    // The selector limits the white to the bar, so it does not spread to the buttons; it must
    // match the object name set above.
    bar->setStyleSheet(QStringLiteral("#salesDetailBottomBar { background: white; }"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(look.margins);
    row->setSpacing(look.spacing);
    // Equal stretch shares the width evenly, whatever the length of the labels.
    for (auto* button : buttons) row->addWidget(button, 1);
    // With the default look this is 40 + 10 + 10 = 60 pixels, so the body above does not change
    // height when the buttons come and go.
    if (look.keepsHeight)
        bar->setMinimumHeight(look.buttonHeight + look.margins.top() + look.margins.bottom());
    return bar;
}

QCoro::Task<> documentConfirmThen(QWidget* page, QString title, QString question,
                                  std::function<void()> then) {
    QPointer<QWidget> shown(page);
    const core_module::PavuConfirmDialog dialog{.title = std::move(title), .content = std::move(question)};
    auto asking = dialog.show(page ? page->window() : nullptr);
    const auto confirmed = co_await std::move(asking);
    // No answer and a refusal both end here; only an explicit true goes on, and only while the
    // page exists.
    if (!shown || confirmed != std::optional<bool>(true)) co_return;
    if (then) then();
}

QCoro::Task<> documentConfirmAfterMenu(QWidget* page, QString question, std::function<void()> then) {
    QPointer<QWidget> shown(page);
    QTimer frame;
    frame.setSingleShot(true);
    // A zero timer fires once control is back in the event loop, which lets the menu finish going
    // away before the dialog opens.
    frame.start(0);
    co_await qCoro(&frame, &QTimer::timeout);
    const auto navigator = core_module::DI::tryGet<core_module::AppNavigator>();
    // The page may have gone during the wait, and without a navigator there is nowhere to ask, so
    // the action does not run.
    if (!shown || !navigator) co_return;
    const core_module::PavuConfirmDialog dialog{.title = erp_module::ErpTexts().warning(),
                                                .content = question};
    // The builder copies the dialog, so it does not depend on this coroutine's local.
    auto showing = navigator->showDialog([dialog] { return dialog.build(); });
    const auto answer = co_await std::move(showing);
    // A dialog closed without an answer counts as a refusal.
    if (!shown || !answer || !answer->toBool()) co_return;
    if (then) then();
}

QWidget* documentCentred(QWidget* child) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    // The alignment keeps the child at its own size instead of stretching it over the box.
    column->addWidget(child, 0, Qt::AlignCenter);
    return box;
}

bool documentUserHas(const QString& code) {
    const auto users = core_module::DI::tryGet<service_module::UserOpenService>();
    // A missing user service answers false, so actions that need a right are withheld instead of
    // offered.
    return users && users->permission().has(code);
}

}  // namespace erp_module
