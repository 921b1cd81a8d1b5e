#include "core_module/src/ui/scanner/queued_scanner_platform.h"

#include "core_module/src/ui/scanner/barcode_image_decoder.h"

#include <QTimer>
#include <QWidget>

namespace core_module {

void QueuedScannerPlatform::queueCode(QString code) {
    queue_->push_back(std::move(code));
    wake();
}

void QueuedScannerPlatform::queueFrame(QImage frame) {
    queue_->push_back(std::move(frame));
    wake();
}

void QueuedScannerPlatform::wake() {
    if (controller_) controller_->schedule();
}

QCoro::Task<std::optional<CameraPermission>> QueuedScannerPlatform::requestCameraPermission() {
    ++permissionRequests_;
    co_return permission;
}

std::unique_ptr<ScanningController> QueuedScannerPlatform::createController() {
    auto controller = std::make_unique<QueuedScanningController>(queue_);
    controller_ = controller.get();
    return controller;
}

QueuedScanningController::QueuedScanningController(
    std::shared_ptr<std::deque<QueuedScannerPlatform::Item>> queue)
    : queue_(std::move(queue)) {}

QWidget* QueuedScanningController::createCameraView(int formatMask, bool continuous) {
    formatMask_ = formatMask;
    continuous_ = continuous;
    cameraOn_ = true;
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("camera"));
    schedule();
    return view;
}

void QueuedScanningController::pauseScanning() {
    paused_ = true;
}

void QueuedScanningController::resumeScanning() {
    paused_ = false;
    schedule();
}

QCoro::Task<bool> QueuedScanningController::lightStatus() {
    co_return lightOn_;
}

QCoro::Task<> QueuedScanningController::switchLight() {
    lightOn_ = !lightOn_;
    co_return;
}

void QueuedScanningController::schedule() {
    if (!cameraOn_ || scheduled_ || paused_ || queue_->empty()) return;
    scheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        scheduled_ = false;
        deliverNext();
    });
}

void QueuedScanningController::deliverNext() {
    if (paused_ || queue_->empty()) return;
    const auto item = queue_->front();
    queue_->pop_front();
    if (const auto* code = std::get_if<QString>(&item)) {
        Q_EMIT scanned(*code);
    } else {
        for (const QString& decoded : decodeBarcodes(std::get<QImage>(item))) Q_EMIT scanned(decoded);
    }
    schedule();
}

}  // namespace core_module
