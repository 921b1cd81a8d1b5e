#pragma once

#include <QWidget>

#include <memory>

namespace core_module {
class StreamSubscription;
}

namespace user_module {

class LoginBloc;
class LoginDesktop;
class LoginMobileLayout;
class LoginTabController;

inline constexpr const char* kLoginRouteName = "LoginRoute";
inline constexpr const char* kLoginPath = "/login";

// The sign-in page: owns the two-tab controller and the LoginBloc; shows the desktop layout, or
// the mobile one in a window narrower than kMobileWidth. The layouts keep nothing of their own,
// so a change of language or width builds the fitting one anew from the bloc's state.
class LoginPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMobileWidth = 720;

    explicit LoginPage(QWidget* parent = nullptr);
    ~LoginPage() override;

    LoginBloc& bloc() const { return *bloc_; }
    // The layout shown; the other is null (both until the page is first resized or shown).
    LoginDesktop* desktop() const { return desktop_; }
    LoginMobileLayout* mobile() const { return mobile_; }
    // Builds the fitting layout again, in the language now in use.
    void rebuildLayout();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool wantsMobile() const;

    std::unique_ptr<LoginTabController> tabs_;
    std::unique_ptr<LoginBloc> bloc_;
    std::unique_ptr<core_module::StreamSubscription> languageSubscription_;
    LoginDesktop* desktop_ = nullptr;
    LoginMobileLayout* mobile_ = nullptr;
};

}  // namespace user_module
