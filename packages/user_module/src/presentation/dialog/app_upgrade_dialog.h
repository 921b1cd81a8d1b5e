#pragma once

#include "core_module/src/base/base_page_state.h"

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QProgressBar;

namespace user_module {

class AppUpgradeBloc;
struct AppUpdateState;

// The upgrade offer of the application's AppUpgradeBloc, re-rendered from each of its states: the
// offer view (version, notes, progress while downloading, "Later" and "Upgrade") and the failure
// view ("Retry"). A forced offer has no "Later" and ignores the back action (Escape).
class AppUpgradeDialog : public core_module::BasePageState {
    Q_OBJECT
public:
    static constexpr int kMaxWidth = 600;
    static constexpr int kMinHeight = 400;

    struct Params {
        std::function<void()> onDownload;  // "Upgrade" and "Retry"
        std::optional<QString> key;
        std::shared_ptr<AppUpgradeBloc> bloc;  // default: the one in DI
    };

    explicit AppUpgradeDialog(Params params, QWidget* parent = nullptr);
    ~AppUpgradeDialog() override;

    QWidget* offerView() const { return offerView_; }
    QWidget* failureView() const { return failureView_; }
    QLabel* versionLabel() const { return version_; }
    QLabel* noticeLabel() const { return notice_; }
    QLabel* percentLabel() const { return percent_; }
    QProgressBar* progressBar() const { return progressBar_; }
    QWidget* laterButton() const { return later_; }
    QWidget* upgradeButton() const { return upgrade_; }
    QWidget* failureLaterButton() const { return failureLater_; }
    QWidget* retryButton() const { return retry_; }

    // The system back action: closes the dialog unless the offer is forced.
    void back();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildOfferView();
    void buildFailureView();
    void render(const AppUpdateState& state);
    void closeDialog();

    Params params_;
    bool forced_ = false;
    QWidget* offerView_ = nullptr;
    QWidget* failureView_ = nullptr;
    QLabel* version_ = nullptr;
    QLabel* notice_ = nullptr;
    QLabel* percent_ = nullptr;
    QProgressBar* progressBar_ = nullptr;
    QWidget* progressRow_ = nullptr;
    QWidget* later_ = nullptr;
    QWidget* upgrade_ = nullptr;
    QWidget* failureLater_ = nullptr;
    QWidget* retry_ = nullptr;
};

}  // namespace user_module
