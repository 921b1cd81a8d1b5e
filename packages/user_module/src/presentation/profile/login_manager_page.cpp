#include "user_module/src/presentation/profile/login_manager_page.h"

#include "core_module/src/design/r.h"
#include "core_module/src/ui/app_bar/app_bar_column.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/component/pavu_confirm_dialog.h"
#include "core_module/src/ui/widget/pavu_toggles.h"
#include "core_module/src/ui/wrapper/responsive_wrapper.h"
#include "user_module/generated/l10n/user_texts.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

namespace user_module {

namespace {

constexpr QRgb kQuickLoginGrey = 0xFFF6F6F6;
constexpr QRgb kQuickLoginDark = 0xFF101828;
constexpr QRgb kQuickLoginStatusOff = 0xFF98A2B3;
constexpr QSizeF kQuickLoginIconSize{24, 24};

core_module::TextView* quickLoginText(QWidget* widget) {
    return static_cast<core_module::TextView*>(widget);
}

QColor quickLoginTheme() {
    return core_module::R::colorThemeExtension().colors->theme;
}

QColor quickLoginThemeTint() {
    return core_module::R::colorThemeExtension().colors->theme8;
}

void paintQuickLoginBox(QWidget* box, const QString& name, QColor color, int radius) {
    box->setObjectName(name);
    box->setAttribute(Qt::WA_StyledBackground, true);
    box->setStyleSheet(QStringLiteral("#%1 { background: %2; border-radius: %3px; }")
                           .arg(name, color.name(QColor::HexArgb))
                           .arg(radius));
}

}  // namespace

namespace detail {

QuickLoginCard::QuickLoginCard(std::function<void(bool)> onToggle, QWidget* parent) : QWidget(parent) {
    paintQuickLoginBox(this, QStringLiteral("quickLoginCard"), Qt::white, 8);
    const auto& style = core_module::R::style();
    auto* column = core_module::columnLayout(this, {16, 16, 16, 16}, 12);

    auto* header = new QHBoxLayout;
    header->setSpacing(0);
    iconBox_ = new QWidget;
    auto* iconLayout = new QHBoxLayout(iconBox_);
    iconLayout->setContentsMargins(8, 8, 8, 8);
    header->addWidget(iconBox_);
    header->addSpacing(8);
    title_ = new core_module::TextView(QString(), style.titleMedium.bold());
    header->addWidget(title_);
    header->addStretch(1);
    status_ = new core_module::TextView(QString(), style.bodyMedium);
    header->addWidget(status_);
    column->addLayout(header);

    auto* inner = new QWidget;
    paintQuickLoginBox(inner, QStringLiteral("quickLoginInner"), QColor::fromRgba(kQuickLoginGrey), 8);
    auto* row = core_module::rowLayout(inner, {16, 16, 16, 16}, 8);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    enable_ = new core_module::TextView(QString(), style.bodyMedium.bold());
    description_ = new core_module::TextView(
        QString(), style.bodySmall.withColor(QColor::fromRgba(kQuickLoginStatusOff)));
    texts->addWidget(enable_);
    texts->addWidget(description_);
    row->addLayout(texts, 1);
    switch_ = new core_module::PavuSwitch(false, std::move(onToggle));
    row->addWidget(switch_, 0, Qt::AlignVCenter);
    column->addWidget(inner);
    paintState();
}

void QuickLoginCard::setLook(const QString& icon, const QString& title, const QString& enableText,
                             const QString& description) {
    quickLoginText(title_)->setText(title);
    quickLoginText(enable_)->setText(enableText);
    quickLoginText(description_)->setText(description);
    switch_->setAccessibleName(enableText);
    if (icon != iconPath_) {
        iconPath_ = icon;
        delete icon_;
        icon_ = new core_module::AssetImage(icon, kQuickLoginIconSize);
        iconBox_->layout()->addWidget(icon_);
    }
    paintState();
}

void QuickLoginCard::setOn(bool on) {
    on_ = on;
    if (switch_->value() != on) switch_->setValue(on);
    paintState();
}

QString QuickLoginCard::title() const {
    return quickLoginText(title_)->text();
}

QString QuickLoginCard::statusText() const {
    return quickLoginText(status_)->text();
}

QString QuickLoginCard::enableText() const {
    return quickLoginText(enable_)->text();
}

void QuickLoginCard::paintState() {
    const auto s = user_module::UserTexts::current();
    const QColor accent = on_ ? quickLoginTheme() : QColor::fromRgba(kQuickLoginDark);
    paintQuickLoginBox(iconBox_, QStringLiteral("quickLoginIcon"),
                       on_ ? quickLoginThemeTint() : QColor::fromRgba(kQuickLoginGrey), 6);
    if (icon_) static_cast<core_module::AssetImage*>(icon_)->setColor(accent);
    auto* status = quickLoginText(status_);
    status->setText(on_ ? s.on() : s.off());
    status->setStyle(core_module::R::style().bodyMedium.withColor(
        on_ ? quickLoginTheme() : QColor::fromRgba(kQuickLoginStatusOff)));
}

}  // namespace detail

LoginManagerView::LoginManagerView(std::shared_ptr<LoginManagerBloc> bloc, QWidget* parent)
    : QWidget(parent), bloc_(std::move(bloc)) {
    auto* content = new QWidget;
    auto* column = core_module::columnLayout(content, {16, 16, 16, 16}, 0);
    biometricCard_ = new detail::QuickLoginCard([this](bool value) { onBiometricToggle(value); });
    column->addWidget(biometricCard_);
    column->addSpacing(16);
    gestureCard_ = new detail::QuickLoginCard([this](bool value) { onGesturePointToggle(value); });
    column->addWidget(gestureCard_);
    column->addStretch(1);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    render(bloc_->state());
    disposeBag().add(bloc_->stream().listen([this](const LoginManagerState& state) { render(state); }));
}

void LoginManagerView::render(const LoginManagerState& state) {
    const auto s = user_module::UserTexts::current();
    biometricCard_->setVisible(state.supportBiometrics);
    if (state.biometricType == BiometricType::face)
        biometricCard_->setLook(QStringLiteral("images/ic_face.svg"), s.face_login(), s.enable_face_login(),
                                s.desc_fingerprint());
    else
        biometricCard_->setLook(QStringLiteral("images/ic_fingerprint.svg"), s.fingerprint_login(),
                                s.enable_fingerprint_login(), s.desc_fingerprint());
    biometricCard_->setOn(state.fingerprint);
    gestureCard_->setLook(QStringLiteral("images/ic_hand_pointing.svg"), s.gesture_point(),
                          s.enable_gesture_login(), s.desc_gesture());
    gestureCard_->setOn(state.gesturePoint);
}

void LoginManagerView::onBiometricToggle(bool value) {
    if (value) {
        bloc_->add(LoginManagerFingerprintToggleEvent{});
        return;
    }
    const auto s = user_module::UserTexts::current();
    const QString text = bloc_->state().biometricType == BiometricType::face
                             ? s.tip_disable_face_login()
                             : s.tip_disable_fingerprint_login();
    auto asking = confirmThenAdd(this, text, LoginManagerFingerprintToggleEvent{});
    (void)asking;  // the switch keeps showing the bloc's state meanwhile
}

void LoginManagerView::onGesturePointToggle(bool value) {
    if (value) {
        bloc_->add(LoginManagerGesturePointToggleEvent{});
        return;
    }
    auto asking = confirmThenAdd(this, user_module::UserTexts::current().tip_disable_gesture_login(),
                                 LoginManagerGesturePointToggleEvent{});
    (void)asking;
}

QCoro::Task<> LoginManagerView::confirmThenAdd(QPointer<LoginManagerView> self, QString text,
                                               LoginManagerEvent event) {
    const core_module::PavuConfirmDialog dialog{.title = user_module::UserTexts::current().tip(),
                                                .content = text};
    auto asking = dialog.show(self ? self->window() : nullptr);
    const auto confirmed = co_await std::move(asking);
    if (!self || confirmed != std::optional<bool>(true)) co_return;
    if (!self->bloc_->isClosed()) self->bloc_->add(event);
}

LoginManagerDesktop::LoginManagerDesktop(std::shared_ptr<LoginManagerBloc> bloc, QWidget* parent)
    : QWidget(parent), view_(new LoginManagerView(std::move(bloc))) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(view_);
}

LoginManagerMobile::LoginManagerMobile(std::shared_ptr<LoginManagerBloc> bloc, QWidget* parent)
    : QWidget(parent), view_(new LoginManagerView(std::move(bloc))) {
    auto* column = core_module::appBarColumn(
        this, {.title = user_module::UserTexts::current().login_management(), .backgroundColor = Qt::white});
    column->addWidget(view_, 1);
}

LoginManagerPage::LoginManagerPage(QWidget* parent) : LoginManagerPage(LoginManagerBloc::Options{}, parent) {}

LoginManagerPage::LoginManagerPage(LoginManagerBloc::Options options, QWidget* parent)
    : BasePageState(parent), bloc_(std::make_shared<LoginManagerBloc>(std::move(options))) {
    desktop_ = new LoginManagerDesktop(bloc_);
    mobile_ = new LoginManagerMobile(bloc_);
    wrapper_ = new core_module::ResponsiveWrapper(mobile_, desktop_, this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(wrapper_);
    initState();
}

LoginManagerPage::~LoginManagerPage() {
    dispose();
    bloc_->close();
}

}  // namespace user_module
