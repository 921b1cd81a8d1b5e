#pragma once

#include "core_module/src/base/base_page_state.h"
#include "user_module/src/application/login_manager/login_manager_bloc.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace core_module {
class PavuSwitch;
class ResponsiveWrapper;
}  // namespace core_module

namespace user_module {

namespace detail {
class QuickLoginCard;
}

// The two quick-login cards over the page's bloc: the biometric one only on a device with usable
// biometrics (face wording for face), the gesture one always. Switching on adds the toggle at
// once; switching off asks first.
class LoginManagerView : public QWidget, public core_module::AutoDisposeMixin {
    Q_OBJECT
public:
    LoginManagerView(std::shared_ptr<LoginManagerBloc> bloc, QWidget* parent = nullptr);

    void onBiometricToggle(bool value);
    void onGesturePointToggle(bool value);

    detail::QuickLoginCard* biometricCard() const { return biometricCard_; }
    detail::QuickLoginCard* gestureCard() const { return gestureCard_; }

private:
    void render(const LoginManagerState& state);
    static QCoro::Task<> confirmThenAdd(QPointer<LoginManagerView> self, QString text,
                                        LoginManagerEvent event);

    std::shared_ptr<LoginManagerBloc> bloc_;
    detail::QuickLoginCard* biometricCard_;
    detail::QuickLoginCard* gestureCard_;
};

// The desktop form: the view alone.
class LoginManagerDesktop : public QWidget {
    Q_OBJECT
public:
    LoginManagerDesktop(std::shared_ptr<LoginManagerBloc> bloc, QWidget* parent = nullptr);
    LoginManagerView* view() const { return view_; }

private:
    LoginManagerView* view_;
};

// The phone form: an app bar titled "Login Management" over the view.
class LoginManagerMobile : public QWidget {
    Q_OBJECT
public:
    LoginManagerMobile(std::shared_ptr<LoginManagerBloc> bloc, QWidget* parent = nullptr);
    LoginManagerView* view() const { return view_; }

private:
    LoginManagerView* view_;
};

// "/loginManager": makes its LoginManagerBloc with itself and closes it when it goes.
class LoginManagerPage : public core_module::BasePageState {
    Q_OBJECT
public:
    explicit LoginManagerPage(QWidget* parent = nullptr);
    explicit LoginManagerPage(LoginManagerBloc::Options options, QWidget* parent = nullptr);
    ~LoginManagerPage() override;

    LoginManagerBloc& bloc() const { return *bloc_; }
    LoginManagerDesktop* desktop() const { return desktop_; }
    LoginManagerMobile* mobile() const { return mobile_; }

private:
    std::shared_ptr<LoginManagerBloc> bloc_;
    LoginManagerDesktop* desktop_;
    LoginManagerMobile* mobile_;
    core_module::ResponsiveWrapper* wrapper_;
};

namespace detail {

// One quick-login card: header (icon, title, "On"/"Off") over a grey box with the enabling text,
// the description and the switch.
class QuickLoginCard : public QWidget {
    Q_OBJECT
public:
    QuickLoginCard(std::function<void(bool)> onToggle, QWidget* parent = nullptr);
    void setLook(const QString& icon, const QString& title, const QString& enableText,
                 const QString& description);
    void setOn(bool on);

    bool isOn() const { return on_; }
    QString icon() const { return iconPath_; }
    QString title() const;
    QString statusText() const;
    QString enableText() const;
    core_module::PavuSwitch* toggle() const { return switch_; }

private:
    void paintState();

    bool on_ = false;
    QString iconPath_;
    QWidget* iconBox_;
    QWidget* icon_ = nullptr;
    QWidget* title_;
    QWidget* status_;
    QWidget* enable_;
    QWidget* description_;
    core_module::PavuSwitch* switch_;
};

}  // namespace detail

}  // namespace user_module
