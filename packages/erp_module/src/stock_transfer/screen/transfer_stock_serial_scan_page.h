#pragma once

#include <QCoro/QCoroTask>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>

namespace core_module {
class ScannerPlatform;
class ScannerView;
class TextView;
class TWElevatedButton;
class VibrationPlugin;
}  // namespace core_module

namespace erp_module {

// The camera page that collects serial numbers: each accepted read adds its trimmed text once.
// Confirm returns them in the order first read (possibly none); back returns nothing.
class TransferStockSerialScanPage : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kVibration{100};

    struct Options {
        std::shared_ptr<core_module::ScannerPlatform> platform;   // default: the scan page's one
        std::shared_ptr<core_module::VibrationPlugin> vibration;  // default: VibrationPlugin::current()
    };

    explicit TransferStockSerialScanPage(Options options = {}, QWidget* parent = nullptr);

    const QStringList& serialNumbers() const { return serials_; }
    core_module::ScannerView* scanner() const { return scanner_; }
    core_module::TWElevatedButton* confirmButton() const { return confirm_; }
    QString countText() const;

    // The scanner's callback: one decoded text.
    void onScanChangeListener(QString text);
    void confirm();

private:
    QCoro::Task<> onScanned(QString text);
    void scanStep();
    QWidget* buildBottom();

    Options options_;
    QString lastText_;
    std::function<void()> changedListener_;
    QStringList serials_;  // in the order first read
    QSet<QString> held_;
    core_module::ScannerView* scanner_ = nullptr;
    core_module::TextView* count_ = nullptr;
    core_module::TWElevatedButton* confirm_ = nullptr;
};

}  // namespace erp_module
