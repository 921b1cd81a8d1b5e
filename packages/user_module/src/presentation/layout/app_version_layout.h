#pragma once

#include "core_module/src/base/base_page_state.h"

#include <QString>

#include <memory>

class QLabel;

namespace user_module {

class AppUpgradeBloc;
struct AppUpdateState;

// What both version layouts share: the installed version text, the "Version Update" button that
// adds a manual check to the application's AppUpgradeBloc, and the listener that toasts the
// latest-version text for an offer that is not newer than the build number.
class AppVersionLayout : public core_module::BasePageState {
    Q_OBJECT
public:
    struct Params {
        std::shared_ptr<AppUpgradeBloc> bloc;  // default: the one in DI
        QString versionName;                   // default: the shell's
        QString buildNumber;                   // default: the shell's
    };

    // "1.6.1.86 ": version name, ".", build number and one blank.
    static QString installedVersionText(const QString& versionName, const QString& buildNumber);

    QLabel* versionLabel() const { return version_; }
    QWidget* updateButton() const { return update_; }

protected:
    AppVersionLayout(Params params, bool toastResult, QWidget* parent);
    // Builds the column; `label` (may be empty) goes before the installed version text.
    void build(QWidget* top, const QString& label);

private:
    void listenerByUpdateState(const AppUpdateState& state);

    Params params_;
    bool toastResult_;
    QLabel* version_ = nullptr;
    QWidget* update_ = nullptr;
};

// The desktop layout: picture, "POS Current Version: …" in a grey box, "Version Update".
class AppVersionPC : public AppVersionLayout {
    Q_OBJECT
public:
    explicit AppVersionPC(Params params = {}, QWidget* parent = nullptr);
};

// The phone layout: the "Version" app bar, the version text alone, "Version Update" (no toast of
// its own check's result).
class AppVersionMobile : public AppVersionLayout {
    Q_OBJECT
public:
    explicit AppVersionMobile(Params params = {}, QWidget* parent = nullptr);
};

}  // namespace user_module
