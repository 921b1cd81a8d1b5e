#include "erp_module/src/stock_transfer/screen/transfer_stock_serial_scan_page.h"

#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/helper/function_ext.h"
#include "core_module/src/design/r.h"
#include "core_module/src/ui/button/tw_elevated_button.h"
#include "core_module/src/ui/common/route_host.h"
#include "core_module/src/ui/common/text_view.h"
#include "core_module/src/ui/scanner/keyboard_wedge_scanner_platform.h"
#include "core_module/src/ui/scanner/scanner_view.h"
#include "core_module/src/ui/scanner/vibration_plugin.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QVariant>

namespace erp_module {

TransferStockSerialScanPage::TransferStockSerialScanPage(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    setObjectName(QStringLiteral("TransferStockSerialScanPage"));
    if (!options_.vibration) options_.vibration = core_module::VibrationPlugin::current();
    changedListener_ = core_module::throttle<>(std::function<void()>([this] { scanStep(); }));
    core_module::ScannerView::Params scannerParams;
    scannerParams.onScanned = [this](QString text) { return onScanned(std::move(text)); };
    scannerParams.bottom = buildBottom();
    // a desktop page keeps to the counter's wedge scanner rather than closing without a camera
    scannerParams.platform = options_.platform
                                 ? options_.platform
                                 : core_module::KeyboardWedgeScannerPlatform::currentForScanPage();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    scanner_ = new core_module::ScannerView(std::move(scannerParams), this);
    layout->addWidget(scanner_);
}

QCoro::Task<> TransferStockSerialScanPage::onScanned(QString text) {
    onScanChangeListener(std::move(text));
    co_return;
}

void TransferStockSerialScanPage::onScanChangeListener(QString text) {
    lastText_ = std::move(text);
    changedListener_();
}

void TransferStockSerialScanPage::scanStep() {
    if (options_.vibration && options_.vibration->canVibrate()) options_.vibration->vibrate(kVibration);
    const QString serial = lastText_.trimmed();
    if (serial.isEmpty() || held_.contains(serial)) return;
    held_.insert(serial);
    serials_ << serial;
    count_->setText(countText());
}

QString TransferStockSerialScanPage::countText() const {
    return core_module::S().qty() + QStringLiteral(" ") + QString::number(serials_.size());
}

QWidget* TransferStockSerialScanPage::buildBottom() {
    const core_module::S s;
    const auto& style = core_module::R::style();
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("transferSerialScanPanel"));
    panel->setStyleSheet(QStringLiteral("#transferSerialScanPanel { background: white; }"));
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(16, 12, 16, 12);
    count_ = new core_module::TextView(countText(),
                                       style.bodyMedium.bold().withColor(core_module::R::color().theme));
    row->addWidget(count_, 1);
    auto* label = new core_module::TextView(s.confirm_t(), style.bodyMedium.bold().withColor(Qt::white));
    label->setAlignment(Qt::AlignCenter);
    confirm_ = new core_module::TWElevatedButton(
        label, {.onTap = [this] { confirm(); }, .height = 46, .width = 120});
    confirm_->setAccessibleName(s.confirm_t());
    row->addWidget(confirm_);
    return panel;
}

void TransferStockSerialScanPage::confirm() {
    core_module::RouteHost::pop(this, QVariant::fromValue(serials_));
}

}  // namespace erp_module
