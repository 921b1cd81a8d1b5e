#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace core_module {

class ScannerPlatform;
class ScanningController;
class ToggleFlashlightButton;
class UpDownAnimation;

// The full-screen camera scanner page. It asks for the camera first: granted shows the camera
// with the scan line and the light button; refused for good shows an alert that leads to the
// settings; any other answer (no camera on a desktop) closes the page at once. With closeOnScan
// the first code closes the page with that code as its result; otherwise scanning pauses while
// onScanned runs and goes on after it.
class ScannerView : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kSweep{2000};

    struct Params {
        std::function<QCoro::Task<>(QString code)> onScanned;
        bool closeOnScan = false;
        QWidget* bottom = nullptr;  // under the light button; the page takes it over
        bool vibrate = false;
        std::shared_ptr<ScannerPlatform> platform;  // default: ScannerPlatform::current()
    };

    explicit ScannerView(Params params, QWidget* parent = nullptr);
    ~ScannerView() override;

    ScanningController* scanController() const { return controller_.get(); }
    QWidget* cameraView() const { return cameraView_; }
    QWidget* backButton() const { return back_; }
    ToggleFlashlightButton* flashlightButton() const { return flashlight_; }
    UpDownAnimation* animation() const { return animation_; }
    bool isHandled() const { return handled_; }

    // One result of the scanning component; an error of onScanned in continuous mode comes out here.
    QCoro::Task<> onScanResult(QString code);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QCoro::Task<> checkPermission();
    void startScan();
    QCoro::Task<> showCameraAlert();
    void layoutPage();

    Params params_;
    std::shared_ptr<ScannerPlatform> platform_;
    std::unique_ptr<ScanningController> controller_;
    QWidget* page_;
    QWidget* back_;
    QWidget* cameraView_ = nullptr;
    QWidget* flashBox_ = nullptr;
    ToggleFlashlightButton* flashlight_ = nullptr;
    UpDownAnimation* animation_ = nullptr;
    bool handled_ = false;
};

}  // namespace core_module
