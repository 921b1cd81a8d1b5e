#include "user_module/src/presentation/account/slide_shut_down_dialog.h"

#include "core_base/src/base/stream.h"
#include "core_base/src/di/di.h"
#include "core_module/src/design/box_style.h"
#include "core_module/src/design/r.h"
#include "core_module/src/manager/navigator/app_navigator.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/dialog_route.h"
#include "core_module/src/ui/common/text_view.h"
#include "user_module/generated/l10n/user_texts.h"
#include "user_module/src/application/account/account_bloc.h"
#include "user_module/src/helper/shake_detector_example.h"
#include "user_module/src/presentation/account/slide_open_view.h"
#include "user_module/src/presentation/account/slide_shut_down_view.h"
#include "zu_devora_zar/src/single_gesture_detector.h"

#include <QPointer>
#include <QVBoxLayout>

namespace user_module {

namespace {

QWidget* slideDialogCard(bool isOpen) {
    const auto s = user_module::UserTexts::current();
    const auto& style = core_module::R::style();
    auto* card = new QWidget;
    core_module::styleWhiteCard(*card, QStringLiteral("slideShutDownCard"), 12);
    auto* column = core_module::columnLayout(card, {20, 20, 20, 20}, 10);
    const QString picture = isOpen ? QStringLiteral("images/account_warning.svg")
                                   : QStringLiteral("images/arrows_counter_clockwise_bg.svg");
    column->addWidget(new core_module::AssetImage(picture, QSizeF(50, 50)), 0, Qt::AlignHCenter);
    auto* title = new core_module::TextView(isOpen ? s.emergency_shutdown() : s.system_recovery(),
                                            style.titleMedium.bold().withSize(18));
    title->setObjectName(QStringLiteral("slideDialogTitle"));
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    auto* text = new core_module::TextView(isOpen ? s.emergency_shutdown_tips() : s.system_recovery_content(),
                                           style.bodyMedium.withColor(QColor::fromRgba(0xFF667085)));
    text->setAlignment(Qt::AlignHCenter);
    column->addWidget(text);
    auto* warning = new QWidget;
    warning->setObjectName(QStringLiteral("slideDialogWarning"));
    warning->setAttribute(Qt::WA_StyledBackground, true);
    warning->setStyleSheet(
        QStringLiteral("#slideDialogWarning { background: #FEF3F2; border-radius: 8px; }"));
    auto* warningColumn = new QVBoxLayout(warning);
    warningColumn->setContentsMargins(12, 12, 12, 12);
    const QColor red = QColor::fromRgba(0xFFD92D20);
    warningColumn->addWidget(new core_module::TextView(s.warning(), style.bodyMedium.bold().withColor(red)));
    warningColumn->addWidget(
        new core_module::TextView(isOpen ? s.emergency_shutdown_warning_tips() : s.system_recovery_tips(),
                                  style.bodyMedium.withColor(red)));
    column->addWidget(warning);
    return card;
}

QWidget* slideDialogCancel(zu_devora_zar::SingleGestureDetector* detector) {
    const auto s = user_module::UserTexts::current();
    detector->setAccessibleName(s.cancel_t());
    auto* box = new QWidget;
    auto* column = core_module::columnLayout(box, {}, 4);
    auto* round = new QWidget;
    round->setObjectName(QStringLiteral("slideDialogClose"));
    round->setAttribute(Qt::WA_StyledBackground, true);
    round->setStyleSheet(QStringLiteral("#slideDialogClose { background: #98A2B3; border-radius: 24px; }"));
    round->setFixedSize(48, 48);
    auto* roundLayout = new QVBoxLayout(round);
    roundLayout->setContentsMargins(14, 14, 14, 14);
    roundLayout->addWidget(new core_module::AssetImage(QStringLiteral("images/ic_close.svg"), QSizeF(20, 20),
                                                       QColor(Qt::white)));
    column->addWidget(round, 0, Qt::AlignHCenter);
    auto* caption =
        new core_module::TextView(s.cancel_t(), core_module::R::style().bodyMedium.withColor(Qt::white));
    caption->setAlignment(Qt::AlignHCenter);
    column->addWidget(caption);
    detector->setChild(box);
    return detector;
}

}  // namespace

SlideShutDownDialog::SlideShutDownDialog(bool isOpen, std::function<void()> onFinished, QWidget* parent)
    : QWidget(parent) {
    const auto devices = AccountDevices::current();
    bloc_ = std::make_unique<AccountBloc>(AccountBloc::Hooks{.timers = devices.timers});
    bloc_->setCloseDialog([this] { closeIfShown(); });

    // a full-size transparent surface with the card at its bottom centre
    auto* surface = new QVBoxLayout(this);
    surface->setContentsMargins(16, 16, 16, 32);
    surface->addStretch(1);
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("slideShutDownBox"));
    box->setFixedWidth(SlideViewBase::kTrackWidth + 48);
    surface->addWidget(box, 0, Qt::AlignHCenter | Qt::AlignBottom);
    auto* column = core_module::columnLayout(box, {}, 16);
    column->addWidget(slideDialogCard(isOpen));
    AccountBloc* bloc = bloc_.get();
    if (isOpen) {
        slide_ = new SlideShutDownView([bloc, onFinished] {
            bloc->add(AccountCloseSystemEvent{});
            if (onFinished) onFinished();
        });
    } else {
        slide_ = new SlideOpenView([bloc, onFinished] {
            bloc->add(AccountOpenSystemEvent{});
            if (onFinished) onFinished();
        });
    }
    slide_->setState(bloc_->state());
    column->addWidget(slide_, 0, Qt::AlignHCenter);
    cancel_ = new zu_devora_zar::SingleGestureDetector;  // taps accepted once per 150 ms
    cancel_->setOnTap([onFinished] {
        core_module::DI::get<core_module::AppNavigator>()->pop();
        if (onFinished) onFinished();
    });
    column->addWidget(slideDialogCancel(cancel_), 0, Qt::AlignHCenter);
    states_ = std::make_unique<core_module::StreamSubscription>(
        bloc_->stream().listen([this](const AccountLoginState& state) { slide_->setState(state); }));
}

SlideShutDownDialog::~SlideShutDownDialog() {
    states_->cancel();
    bloc_->close();
}

void SlideShutDownDialog::closeIfShown() {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (auto* route = qobject_cast<core_module::DialogRoute*>(w)) {
            if (route->isPopped()) return;
            break;
        }
    }
    if (!isVisible()) return;
    core_module::DI::get<core_module::AppNavigator>()->pop();
}

QCoro::Task<> SlideShutDownDialog::show(bool isOpen, std::function<void()> onFinished) {
    const auto navigator = core_module::DI::get<core_module::AppNavigator>();
    auto showing =
        navigator->showDialog([isOpen, onFinished] { return new SlideShutDownDialog(isOpen, onFinished); },
                              QColor(Qt::transparent), false);
    co_await std::move(showing);
}

}  // namespace user_module
