/*
 * Asks for a captcha code for a mail address and hands back the id that the bloc reports, or
 * nothing on cancel. The widgets are built first, then the bloc, whose states are drawn by
 * render(). Refresh and verify only send events; a success comes back through the callback given
 * to the bloc, which calls close(). The id travels as a QVariant through the navigator to show(),
 * which turns it back into a number for the awaiting caller.
 */
#include "user_module/src/presentation/dialog/verification_code_captcha_dialog.h"

#include "core_base/src/di/di.h"
#include "core_module/src/design/box_style.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/input/primary_text_field.h"
#include "core_module/src/ui/loading/loading_indicator.h"
#include "user_module/generated/l10n/user_texts.h"
#include "user_module/src/application/captcha/verification_code_captcha_bloc.h"
#include "zu_devora_zar/src/async_button.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <chrono>

namespace user_module {

namespace {

constexpr int kCaptchaWidth = 120;
constexpr int kCaptchaHeight = 44;

}  // namespace

VerificationCodeCaptchaDialog::VerificationCodeCaptchaDialog(QString mail, QWidget* parent)
    : BasePageState(parent) {
    const auto s = user_module::UserTexts::current();
    const auto& colors = core_module::R::color();
    setObjectName(QStringLiteral("VerificationCodeCaptchaDialog"));
    // the dialog layer gives its content the whole window: the panel is centred on it
    auto* panel = new QWidget;
    core_module::styleWhiteCard(*panel, QStringLiteral("captchaPanel"), 12);
    panel->setFixedWidth(kWidth);
    auto* surface = new QVBoxLayout(this);
    surface->setContentsMargins(0, 0, 0, 0);
    // Equal stretches above and below keep the panel in the vertical middle.
    surface->addStretch(1);
    surface->addWidget(panel, 0, Qt::AlignHCenter);
    surface->addStretch(1);

    auto* column = core_module::columnLayout(panel, {24, 24, 24, 24}, 0);
    auto* title = new QLabel(s.verification_code());
    title->setStyleSheet(QStringLiteral("font-weight: 700; color: %1;").arg(colors.text1.name()));
    column->addWidget(title);
    column->addSpacing(24);

    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    textController_ = new core_module::PrimaryTextField({.borderRadius = 8,
                                                         .hintText = s.verification_code(),
                                                         .textAlign = Qt::AlignLeft | Qt::AlignVCenter});
    textController_->setObjectName(QStringLiteral("captchaCode"));
    textController_->setAccessibleName(s.verification_code());
    // A hint for on-screen keyboards only: it does not stop other characters from a hardware
    // keyboard, so the text may hold more than digits.
    textController_->setInputMethodHints(Qt::ImhDigitsOnly);
    row->addWidget(textController_, 1);
    auto* area = new QWidget;
    // The fixed size keeps the row from jumping when the area changes between empty, loading and
    // picture.
    area->setFixedSize(kCaptchaWidth, kCaptchaHeight);
    captchaArea_ = new QStackedLayout(area);
    empty_ = new QWidget;
    loading_ = new core_module::LoadingIndicator;
    image_ = new QLabel;
    image_->setObjectName(QStringLiteral("captchaImage"));
    image_->setAccessibleName(s.verification_code());
    // The picture is stretched to the whole area of 120 by 44, whatever its own proportions are.
    image_->setScaledContents(true);
    image_->setStyleSheet(QStringLiteral("border-radius: 8px;"));
    captchaArea_->addWidget(empty_);
    captchaArea_->addWidget(loading_);
    captchaArea_->addWidget(image_);
    row->addWidget(area);
    column->addLayout(row);
    column->addSpacing(4);

    auto* refreshContent = new QWidget;
    auto* refreshRow = core_module::rowLayout(refreshContent, {}, 0);
    // The error shares the refresh row and so lies inside its tap area. It takes the spare width,
    // which holds the icon and the refresh text at the right edge.
    error_ = new QLabel;
    error_->setObjectName(QStringLiteral("captchaError"));
    error_->setWordWrap(true);
    // Two lines at most; a longer message is cut off, so the panel does not grow with it.
    error_->setMaximumHeight(2 * error_->fontMetrics().lineSpacing());
    error_->setStyleSheet(QStringLiteral("color: %1;").arg(colors.deleteRed.name()));
    refreshRow->addWidget(error_, 1);
    auto* icon = new QLabel(QStringLiteral("\u21BB"));
    icon->setFixedSize(18, 18);
    icon->setStyleSheet(QStringLiteral("color: %1;").arg(colors.buttonBlue.name()));
    refreshRow->addWidget(icon);
    refreshRow->addSpacing(4);
    auto* refreshText = new QLabel(s.refresh_t());
    refreshText->setStyleSheet(QStringLiteral("color: %1;").arg(colors.buttonBlue.name()));
    refreshRow->addWidget(refreshText);
    refresh_ = new zu_devora_zar::SingleGestureDetector;
    refresh_->setObjectName(QStringLiteral("captchaRefresh"));
    refresh_->setAccessibleName(s.refresh_t());
    refresh_->setChild(refreshContent);
    // bloc_ is still null here. That works because the lambda captures the dialog and reads the
    // member at tap time, after the constructor has made the bloc.
    refresh_->setOnTap([this] { bloc_->add(VerificationCodeCaptchaRefreshCode{}); });
    column->addWidget(refresh_);
    column->addSpacing(16);

    // The button's task lasts until the bloc completes the completer. The bloc has to do so after
    // a rejected code as well, or the task would stay pending.
    verify_ = new zu_devora_zar::AsyncButton(
        [this]() -> QCoro::Task<> {
            core_module::Completer<void> completer;
            // The code is read at the moment of the press, just as typed, without trimming or a
            // check for empty text.
            bloc_->add(VerificationCodeCaptchaVerify{textController_->text(), completer});
            co_await completer.future();
        },
        s.verify());
    verify_->setObjectName(QStringLiteral("captchaVerify"));
    verify_->setAccessibleName(s.verify());
    column->addWidget(verify_);
    column->addSpacing(32);

    auto* cancelText = new QLabel(s.cancel_t());
    cancelText->setAlignment(Qt::AlignCenter);
    cancelText->setStyleSheet(QStringLiteral("color: %1;").arg(colors.buttonBlue.name()));
    cancel_ = new zu_devora_zar::SingleGestureDetector;
    cancel_->setObjectName(QStringLiteral("captchaCancel"));
    cancel_->setAccessibleName(s.cancel_t());
    cancel_->setInterval(std::chrono::milliseconds(150));
    cancel_->setChild(cancelText);
    cancel_->setOnTap([this] { close(std::nullopt); });
    column->addWidget(cancel_);

    initState();
    // Created only now because the states need finished widgets to be drawn on, and because mail
    // is moved away here and must not be used afterwards.
    bloc_ = std::make_unique<VerificationCodeCaptchaBloc>(std::move(mail), [this](int64_t id) { close(id); });
    // Draws the state the bloc already has, so the first picture of the dialog does not depend on
    // a later change.
    render(bloc_->state());
    disposeBag().add(
        bloc_->stream().listen([this](const VerificationCodeCaptchaState& state) { render(state); }));
    // Closing the bloc is left to the bag, next to its subscription, so a single dispose() ends
    // both.
    disposeBag().add(std::function<void()>([this] { bloc_->close(); }));
}

VerificationCodeCaptchaDialog::~VerificationCodeCaptchaDialog() {
    // Has to happen in this destructor: the bag's closure uses bloc_, which is destroyed as a
    // member before the base class destructor runs.
    dispose();
}

QCoro::Task<std::optional<int64_t>> VerificationCodeCaptchaDialog::show(QString mail) {
    auto navigator = core_module::DI::get<core_module::AppNavigator>();
    // The factory holds its own copy of the address, so it does not depend on when the navigator
    // calls it.
    auto shown = navigator->showDialog([mail] { return new VerificationCodeCaptchaDialog(mail); },
                                       std::nullopt, false);
    const auto result = co_await std::move(shown);
    // A cancel gives no value, and a value that cannot become a number is treated the same way. An
    // id of 42 leaves close() as a QVariant and is returned here as 42.
    if (!result || !result->canConvert<qlonglong>()) co_return std::nullopt;
    co_return static_cast<int64_t>(result->toLongLong());
}

void VerificationCodeCaptchaDialog::render(const VerificationCodeCaptchaState& state) {
    // Set before the loading check, so the message follows every state and an empty one clears the
    // old text.
    error_->setText(state.errorMsg);
    if (state.isLoading) {
        captchaArea_->setCurrentWidget(loading_);
        // Loading wins over any picture in the same state. The previous picture stays in its
        // hidden label until a later state replaces or clears it.
        return;
    }
    QPixmap picture;
    // The bytes are decoded only when there are some, and the label is touched only after decoding
    // succeeded.
    if (state.image && picture.loadFromData(*state.image)) {
        image_->setPixmap(picture);
        captchaArea_->setCurrentWidget(image_);
    } else {
        // bytes that are no picture show as no captcha
        image_->clear();
        captchaArea_->setCurrentWidget(empty_);
    }
}

void VerificationCodeCaptchaDialog::close(std::optional<int64_t> id) {
    std::optional<QVariant> result;
    // int64_t can be a different C++ type from qlonglong on some platforms; the cast picks the one
    // QVariant has a constructor for.
    if (id) result = QVariant(static_cast<qlonglong>(*id));
    if (auto navigator = core_module::DI::tryGet<core_module::AppNavigator>()) {
        navigator->pop(std::move(result), true);
        // The return keeps the two ways of closing apart: result has been moved from, and the
        // dialog must be popped only once.
        return;
    }
    // Without a navigator in DI the dialog closes through its RouteHost, with the same result.
    core_module::RouteHost::pop(this, std::move(result));
}

}  // namespace user_module
