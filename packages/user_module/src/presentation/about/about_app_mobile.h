#pragma once

#include "core_base/src/base/stream.h"

#include <QString>
#include <QWidget>

#include <memory>

namespace core_module {
class ContinuousTapGestureDetector;
class PavuAppBar;
}  // namespace core_module

namespace user_module {

class AboutAppBloc;
class AccountListTitle;
class AppUpgradeBloc;
struct AppUpdateState;

// True when the offer held by the upgrade check is newer than the installed build: the build
// number as an integer (1 when it is none) below the offer's versionCode (0 without an offer).
bool aboutAppHasNewerVersion(const QString& buildNumber, const AppUpdateState& state);

// The About page on a phone: the logo (five quick taps open "/debug"), name and version, and the
// rows "Version Update" (red dot when a newer build is offered), "Terms Of Service" and
// "Privacy Policy".
class AboutAppMobile : public QWidget {
    Q_OBJECT
public:
    // upgrade: the application's version check; none: the row only shows no dot.
    AboutAppMobile(const AboutAppBloc& bloc, std::shared_ptr<AppUpgradeBloc> upgrade,
                   QWidget* parent = nullptr);
    ~AboutAppMobile() override;

    core_module::ContinuousTapGestureDetector* logo() const { return logo_; }
    AccountListTitle* versionRow() const { return versionRow_; }
    AccountListTitle* termsRow() const { return termsRow_; }
    AccountListTitle* privacyRow() const { return privacyRow_; }
    QString nameText() const;
    QString versionText() const;
    // A new state of the version check.
    void setUpgradeState(const AppUpdateState& state);

private:
    std::shared_ptr<AppUpgradeBloc> upgrade_;
    core_module::StreamSubscription upgradeStates_;
    core_module::ContinuousTapGestureDetector* logo_;
    QWidget* name_;
    QWidget* version_;
    AccountListTitle* versionRow_;
    AccountListTitle* termsRow_;
    AccountListTitle* privacyRow_;
};

}  // namespace user_module
