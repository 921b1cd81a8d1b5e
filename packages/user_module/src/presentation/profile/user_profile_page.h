#pragma once

#include "core_module/src/base/base_page_state.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <vector>

namespace core_module {
class PavuAppBar;
}

namespace user_module {

class UserProfileCard;
class UserProfileListTitle;

// "/userProfile": the user's card, the settings rows (change password, language, login
// management, theme, feedback) and "Sign Out" in the title bar. Every action is a navigation or a
// dialog.
class UserProfilePage : public core_module::BasePageState {
    Q_OBJECT
public:
    // The shared gap above "Login Management", "Customize Theme" and "Feedback".
    static constexpr int kRowGap = 12;

    explicit UserProfilePage(QWidget* parent = nullptr);

    UserProfileCard* card() const { return card_; }
    // In the order shown.
    const std::vector<UserProfileListTitle*>& rows() const { return rows_; }
    QWidget* logoutAction() const { return logoutAction_; }
    core_module::PavuAppBar* appBar() const { return appBar_; }

    void goModifyPassword();
    void goModifyLang();
    // Completes once the login manager was pushed (after the capabilities were loaded).
    static QCoro::Task<> goLoginManager(QPointer<UserProfilePage> self);
    void goModifyTheme();
    void goFeedback();
    void logout();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refreshLanguage();

    core_module::PavuAppBar* appBar_;
    QWidget* logoutAction_;
    UserProfileCard* card_;
    std::vector<UserProfileListTitle*> rows_;
};

}  // namespace user_module
