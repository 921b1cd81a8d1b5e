#pragma once

#include "core_module/src/helper/search_bar_debounce.h"

#include <QString>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QKeyEvent;

namespace core_module {

// Listens, around a screen, to every key of the application for the codes of a keyboard-wedge
// barcode scanner: at least minLength characters each within keyInterval of the previous one,
// the whole burst within scanTimeout, then the main Enter key. A person's slower typing is
// dropped key by key. The keys still reach the focused field (the Enter that ends a code only a
// text field: a focused button or tile is not pressed by it); nothing is heard while the screen
// is not on show.
class PavuBarcodeScanner : public QWidget {
    Q_OBJECT
public:
    // Microseconds of a monotonic clock.
    using Clock = std::function<int64_t()>;

    struct Params {
        std::function<void(const QString&)> onScanned;
        std::chrono::milliseconds scanTimeout{2000};
        std::chrono::milliseconds keyInterval{120};
        int minLength = 3;
        QString scannerId;
        Clock clock;                     // default: steady clock
        OneShotTimerFactory resetTimer;  // default: a Qt timer
    };

    PavuBarcodeScanner(QWidget* child, Params params, QWidget* parent = nullptr);
    ~PavuBarcodeScanner() override;

    // One key event as the application's keyboard delivers it. Never handles it.
    bool handleKeyEvent(const QKeyEvent& event);

    const QString& buffer() const { return buffer_; }
    QWidget* child() const { return child_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isOnScreen() const;
    bool isWithinScanTime() const;
    void armResetTimer(std::chrono::milliseconds timeout);
    void onResetTimer();
    void resetScan();

    QWidget* child_;
    Params params_;
    QString buffer_;
    std::optional<int64_t> scanStart_;
    std::optional<int64_t> lastKeyTime_;
    std::unique_ptr<OneShotTimer> resetTimer_;
};

}  // namespace core_module
