#include "core_module/src/ui/scanner/scanner_view.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/touch_target.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/asset_image.h"
#include "core_module/src/ui/common/box_layouts.h"
#include "core_module/src/ui/common/dialog_route.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/scanner/scanner_platform.h"
#include "core_module/src/ui/scanner/toggle_flashlight_button.h"
#include "core_module/src/ui/scanner/up_down_animation.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <exception>

namespace core_module {

namespace {

constexpr QRgb kScannerShade = 0x66000000;

// The iOS-style question for the camera: the text, then Cancel and Go Setting side by side.
class CameraAccessAlert : public QWidget {
public:
    CameraAccessAlert(std::function<void()> onCancel, std::function<void()> onGoSetting) {
        const S s;
        box_ = new QWidget(this);
        box_->setFixedWidth(270);
        auto* column = columnLayout(box_, {}, 0);
        auto* text = new TextView(s.wants_to_access_your_camera(), R::style().bodyLarge.withColor(Qt::black));
        text->setAlignment(Qt::AlignCenter);
        text->setContentsMargins(16, 20, 16, 20);
        column->addWidget(text);
        auto* actions = new QHBoxLayout;
        actions->setSpacing(0);
        actions->addWidget(action(s.cancel_t(), Qt::gray, std::move(onCancel)));
        actions->addWidget(action(s.go_setting(), Qt::black, std::move(onGoSetting)));
        column->addLayout(actions);
    }

protected:
    void resizeEvent(QResizeEvent*) override {
        const int h = box_->heightForWidth(box_->width()) > 0 ? box_->heightForWidth(box_->width())
                                                              : box_->sizeHint().height();
        box_->setGeometry((width() - box_->width()) / 2, (height() - h) / 2, box_->width(), h);
    }

    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath box;
        box.addRoundedRect(QRectF(box_->geometry()), 14, 14);
        p.fillPath(box, QColor::fromRgba(0xF2F8F8F8));
    }

private:
    static QWidget* action(const QString& label, QColor color, std::function<void()> onTap) {
        auto* button =
            new TWElevatedButton(new TextView(label, R::style().bodyMedium.withColor(color)),
                                 {.onTap = std::move(onTap), .height = 44, .color = QColor(Qt::transparent)});
        button->setAccessibleName(label);
        return button;
    }

    QWidget* box_;
};

}  // namespace

ScannerView::ScannerView(Params params, QWidget* parent)
    : QWidget(parent),
      params_(std::move(params)),
      platform_(params_.platform ? params_.platform : ScannerPlatform::current()),
      page_(new QWidget(this)) {
    setAccessibleName(QStringLiteral("Scanner"));
    page_->installEventFilter(this);
    back_ =
        new TWElevatedButton(new AssetImage(QStringLiteral("images/back.svg"), {24, 24}, QColor(Qt::white)),
                             {.onTap = [this] { RouteHost::pop(this); },
                              .height = kMinTouchTarget,
                              .width = kMinTouchTarget,
                              .color = QColor::fromRgba(kScannerShade),
                              .borderRadius = R::radius().radius8},
                             page_);
    back_->setAccessibleName(QStringLiteral("Back"));
    if (params_.bottom) {
        params_.bottom->setParent(page_);
        params_.bottom->hide();  // shown with the camera
    }
    // asked once the page stands in its route, so that an at-once answer can close it
    QMetaObject::invokeMethod(
        this, [this] { checkPermission(); }, Qt::QueuedConnection);
}

ScannerView::~ScannerView() {
    if (controller_) controller_->disconnect(this);
}

QCoro::Task<> ScannerView::checkPermission() {
    QPointer<ScannerView> self(this);
    const auto platform = platform_;
    const auto answer = co_await platform->requestCameraPermission();
    if (!self) co_return;
    switch (answer.value_or(CameraPermission::denied)) {
        case CameraPermission::granted:
            startScan();
            break;
        case CameraPermission::permanentlyDenied:
            co_await showCameraAlert();
            break;
        case CameraPermission::denied:
        case CameraPermission::noCamera:
            RouteHost::pop(this);
            break;
    }
}

void ScannerView::startScan() {
    controller_ = platform_->createController();
    if (!controller_) {
        RouteHost::pop(this);
        return;
    }
    connect(controller_.get(), &ScanningController::scanned, this,
            [this](const QString& code) { onScanResult(code); });
    cameraView_ = controller_->createCameraView(ScanningController::kAllFormats, /*continuous=*/true);
    cameraView_->setParent(page_);
    cameraView_->lower();
    cameraView_->show();
    flashBox_ = new QWidget(page_);
    flashBox_->setFixedSize(56, 40);
    auto* row = new QHBoxLayout(flashBox_);
    row->setContentsMargins(0, 0, 0, 0);
    flashlight_ = new ToggleFlashlightButton(controller_.get());
    row->addWidget(flashlight_);
    flashBox_->setAutoFillBackground(false);
    flashBox_->installEventFilter(this);
    flashBox_->show();
    if (params_.bottom) params_.bottom->show();
    // the scan line sweeps over the whole page
    animation_ = new UpDownAnimation(page_, kSweep, this);
    animation_->setGeometry(rect());
    animation_->show();
    layoutPage();
}

QCoro::Task<> ScannerView::showCameraAlert() {
    update();
    const auto platform = platform_;
    // each action closes the alert first; the alert is known only once made
    auto alertRef = std::make_shared<QPointer<QWidget>>();
    auto* alert = new CameraAccessAlert(
        [alertRef] {
            if (*alertRef) RouteHost::pop(*alertRef);
        },
        [alertRef, platform] {
            if (*alertRef) RouteHost::pop(*alertRef);
            platform->openAppSettings();
        });
    *alertRef = alert;
    QWidget* host = window();
    co_await DialogRoute::open(alert, DialogRoute::Placement::center, QColor::fromRgba(0x33000000), host,
                               /*barrierDismissible=*/false);
}

QCoro::Task<> ScannerView::onScanResult(QString code) {
    if (params_.vibrate && platform_->hasVibrator()) platform_->vibrate(ScannerPlatform::kVibration);
    if (handled_) co_return;
    const auto onScanned = params_.onScanned;
    if (!params_.closeOnScan) {
        QPointer<ScanningController> controller = controller_.get();
        if (controller) controller->pauseScanning();
        std::exception_ptr error;
        if (onScanned) {
            try {
                co_await onScanned(code);
            } catch (...) {
                error = std::current_exception();
            }
        }
        if (controller) controller->resumeScanning();
        if (error) std::rethrow_exception(error);
        co_return;
    }
    handled_ = true;
    if (controller_) controller_->pauseScanning();
    if (onScanned) onScanned(code);  // not awaited: the page closes at once
    RouteHost::pop(this, QVariant(code));
}

bool ScannerView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == page_ && event->type() == QEvent::Resize) layoutPage();
    if (watched == flashBox_ && event->type() == QEvent::Paint) {
        QPainter p(flashBox_);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath box;
        box.addRoundedRect(QRectF(flashBox_->rect()), 20, 20);
        p.fillPath(box, QColor::fromRgba(kScannerShade));
    }
    return QWidget::eventFilter(watched, event);
}

void ScannerView::layoutPage() {
    const QRect area = page_->rect();
    if (cameraView_) cameraView_->setGeometry(area);
    back_->setGeometry(12, 0, kMinTouchTarget, kMinTouchTarget);  // no top inset on a desktop window
    back_->raise();
    int bottom = area.height();
    if (params_.bottom && params_.bottom->isVisibleTo(page_)) {
        const int w = area.width();
        const int h = params_.bottom->hasHeightForWidth() ? params_.bottom->heightForWidth(w)
                                                          : params_.bottom->sizeHint().height();
        bottom -= h;
        params_.bottom->setGeometry(0, bottom, w, h);
    }
    if (flashBox_) flashBox_->setGeometry((area.width() - 56) / 2, bottom - 64 - 40, 56, 40);
}

void ScannerView::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(rect(), Qt::black);
}

void ScannerView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (animation_)
        animation_->setGeometry(rect());
    else
        page_->setGeometry(rect());
}

void ScannerView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (controller_) controller_->resumeScanning();
}

void ScannerView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (controller_) controller_->pauseScanning();
}

}  // namespace core_module
