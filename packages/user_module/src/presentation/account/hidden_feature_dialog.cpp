/*
 * Explains the emergency switch in a centred card with a single button, and hands over to the
 * slide dialog when that is tapped. The widget only collects the tap; the sequence after it lives
 * in the static coroutine confirm(), which closes this dialog and therefore keeps nothing of it.
 * The caller follows the progress through onResult, and other parts of the application through two
 * events, one before the hand-over and one after the slide dialog has closed.
 */
#include "user_module/src/presentation/account/hidden_feature_dialog.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "core_module/src/design/box_style.h"
#include "core_module/src/design/r.h"
#include "core_module/src/helper/image_utils.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "user_module/generated/l10n/user_texts.h"
#include "user_module/src/application/account/account_event.h"
#include "user_module/src/presentation/account/slide_shut_down_dialog.h"
#include "zq_storage_kit/src/kv_storage_service.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QCoroTimer>
#include <QVBoxLayout>

namespace user_module {

namespace {

// Builds a rounded box with a bold title over a text, both in one colour. The object name is the
// style sheet's selector, so each box needs its own and the background stays off the labels.
QWidget* hiddenFeatureBox(const QString& objectName, QRgb background, const QString& title,
                          const QString& text, QColor textColor) {
    auto* box = new QWidget;
    box->setObjectName(objectName);
    box->setAttribute(Qt::WA_StyledBackground, true);
    // name() turns the colour into the form a style sheet reads: 0xFFF6F6F6 becomes #f6f6f6,
    // without the alpha.
    box->setStyleSheet(QStringLiteral("#%1 { background: %2; border-radius: 8px; }")
                           .arg(objectName, QColor::fromRgba(background).name()));
    auto* column = core_module::columnLayout(box, {12, 12, 12, 12}, 6);
    const auto& style = core_module::R::style();
    column->addWidget(new core_module::TextView(title, style.bodyMedium.bold().withColor(textColor)));
    column->addWidget(new core_module::TextView(text, style.bodyMedium.withColor(textColor)));
    return box;
}

}  // namespace

HiddenFeatureDialog::HiddenFeatureDialog(bool isOpen, std::function<void(bool)> onResult, QWidget* parent)
    : QWidget(parent) {
    const auto s = user_module::UserTexts::current();
    const auto& style = core_module::R::style();
    // a full-size surface with the card centred on it
    auto* surface = new QVBoxLayout(this);
    surface->setContentsMargins(0, 0, 0, 0);
    auto* box = new QWidget;
    core_module::styleWhiteCard(*box, QStringLiteral("hiddenFeatureDialog"), 12);
    box->setFixedWidth(360);
    surface->addWidget(box, 0, Qt::AlignCenter);
    auto* column = core_module::columnLayout(box, {20, 20, 20, 20}, 12);
    column->addWidget(core_module::ImageUtils::assetImage(QStringLiteral("images/account_img_discover.webp"),
                                                          {.height = 120, .width = 160}),
                      0, Qt::AlignHCenter);
    auto* title =
        new core_module::TextView(s.hidden_feature_discovered(), style.titleMedium.bold().withSize(18));
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    auto* text = new core_module::TextView(s.you_found_the_emergency_shutdown_feature(),
                                           style.bodyMedium.withColor(QColor::fromRgba(0xFF667085)));
    text->setAlignment(Qt::AlignHCenter);
    column->addWidget(text);
    column->addWidget(hiddenFeatureBox(QStringLiteral("hiddenFeatureHowTo"), 0xFFF6F6F6, s.how_to_use(),
                                       s.use_tips(), QColor::fromRgba(0xFF101828)));
    column->addWidget(hiddenFeatureBox(QStringLiteral("hiddenFeatureNotes"), 0xFFFEF3F2, s.note_t(),
                                       s.note_tips(), QColor::fromRgba(0xFFD92D20)));

    confirm_ = new zu_devora_zar::SingleGestureDetector;  // taps accepted once per 150 ms
    confirm_->setAccessibleName(s.got_it_thanks());
    auto* button = new QWidget;
    button->setObjectName(QStringLiteral("hiddenFeatureConfirm"));
    button->setAttribute(Qt::WA_StyledBackground, true);
    button->setStyleSheet(QStringLiteral("#hiddenFeatureConfirm { background: %1; border-radius: 8px; }")
                              .arg(core_module::R::colorThemeExtension().colors->theme.name()));
    button->setFixedHeight(44);
    auto* buttonRow = new QVBoxLayout(button);
    auto* label = new core_module::TextView(s.got_it_thanks(), style.bodyMedium.bold().withColor(Qt::white));
    label->setAlignment(Qt::AlignCenter);
    buttonRow->addWidget(label);
    confirm_->setChild(button);
    // Captures values and not this. confirm() copies them once more into its own frame, because
    // closing the dialog can destroy this lambda while the coroutine is still running.
    confirm_->setOnTap([isOpen, onResult = std::move(onResult)] {
        auto confirming = confirm(isOpen, onResult);
        (void)confirming;  // outlives this dialog
    });
    column->addWidget(confirm_);
}

QCoro::Task<> HiddenFeatureDialog::show(bool isOpen, std::function<void(bool)> onResult) {
    const auto navigator = core_module::DI::get<core_module::AppNavigator>();
    // The factory holds its own copies of the flag and the callback, so it does not depend on when
    // the navigator calls it.
    auto showing = navigator->showDialog(
        [isOpen, onResult] { return new HiddenFeatureDialog(isOpen, onResult); }, std::nullopt, false);
    co_await std::move(showing);
}

// The order matters: read the flag, announce the discovery, close this dialog, report true, open
// the slide dialog, report false when it is finished. Nothing here may use a HiddenFeatureDialog
// member, as the widget may be gone after the pop.
QCoro::Task<> HiddenFeatureDialog::confirm(bool isOpen, std::function<void(bool)> onResult) {
    const auto kv = core_module::DI::tryGet<zq_storage_kit::KVStorageService>();
    // Stays empty when there is no storage service, which then counts as not yet discovered.
    std::optional<bool> discovered;
    if (kv) {
        auto reading = kv->get<bool>(kShakeDetectorShowDialogKey);
        discovered = co_await std::move(reading);
    }
    // An empty value and false both fire the event; only a stored true skips it.
    if (discovered != true) core_module::EventHub::fire(RefreshSharkTipsEvent{});
    const auto navigator = core_module::DI::get<core_module::AppNavigator>();
    // Has to come before the slide dialog is shown, since a pop afterwards would hit that one
    // instead.
    navigator->pop();
    if (onResult) onResult(true);  // the dialog-showing flag stays set
    // Gives control back to the event loop between closing one dialog and opening the next.
    auto pause = QCoro::sleepFor(std::chrono::microseconds(100));
    co_await std::move(pause);
    auto finished = [onResult] {
        // The callback may be empty, and calling an empty std::function throws.
        if (onResult) onResult(false);
    };
    auto sliding = SlideShutDownDialog::show(isOpen, finished);
    co_await std::move(sliding);
    // Reached once the slide dialog has closed, without looking at what was chosen in it.
    core_module::EventHub::fire(RefreshSharkShutDownTipsEvent{});
}

}  // namespace user_module
