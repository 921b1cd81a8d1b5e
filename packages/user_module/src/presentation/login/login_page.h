#pragma once

#include <QWidget>

#include <memory>

namespace user_module {

class LoginBloc;
class LoginDesktop;
class LoginTabController;

inline constexpr const char* kLoginRouteName = "LoginRoute";
inline constexpr const char* kLoginPath = "/login";

// The sign-in page: owns the two-tab controller and the LoginBloc and shows the desktop layout.
class LoginPage : public QWidget {
    Q_OBJECT
public:
    explicit LoginPage(QWidget* parent = nullptr);
    ~LoginPage() override;

    LoginBloc& bloc() const { return *bloc_; }
    LoginDesktop* desktop() const { return desktop_; }

private:
    std::unique_ptr<LoginTabController> tabs_;
    std::unique_ptr<LoginBloc> bloc_;
    LoginDesktop* desktop_ = nullptr;
};

}  // namespace user_module
