#include "core_module/src/ui/scanner/pavu_barcode_scanner.h"

#include "core_module/src/ui/accessibility/keyboard_focus.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace core_module {

namespace {
int64_t steadyMicros() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// The main Enter key ends a code; the numeric pad's Enter is another key.
bool isMainEnter(const QKeyEvent& event) {
    return event.key() == Qt::Key_Return && !(event.modifiers() & Qt::KeypadModifier);
}

// Control keys (Tab, Escape, the pad's Enter...) type no character into a code.
std::optional<QString> characterOf(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.isEmpty()) return std::nullopt;
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control) return std::nullopt;
    return text;
}
}  // namespace

PavuBarcodeScanner::PavuBarcodeScanner(QWidget* child, Params params, QWidget* parent)
    : QWidget(parent), child_(child), params_(std::move(params)) {
    if (!params_.clock) params_.clock = steadyMicros;
    if (!params_.resetTimer)
        params_.resetTimer = [](std::chrono::milliseconds timeout, std::function<void()> fire) {
            return DebounceTable::qtTimer(timeout, std::move(fire));
        };
    setObjectName(params_.scannerId);
    setProperty(kScansTypedKeysProperty, true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (child_) layout->addWidget(child_);
    QCoreApplication::instance()->installEventFilter(this);
}

PavuBarcodeScanner::~PavuBarcodeScanner() {
    QCoreApplication::instance()->removeEventFilter(this);
    resetScan();
}

bool PavuBarcodeScanner::eventFilter(QObject* watched, QEvent* event) {
    // every key reaches its window first, and only once; widgets may see it again on its way up
    if (watched->isWindowType() && (event->type() == QEvent::KeyPress)) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        const bool endsCode =
            isVisible() && isMainEnter(key) && buffer_.size() >= params_.minLength && isWithinScanTime();
        handleKeyEvent(key);
        // the Enter that ends a code would press the focused button or tile: the code was the scan
        if (endsCode && !takesTypedText(QApplication::focusWidget())) return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool PavuBarcodeScanner::isOnScreen() const {
    // a content painting an opaque ground covers the scanner whole: what shows of the scanner is what
    // shows of its content
    return isVisible() && !(child_ ? child_->visibleRegion() : visibleRegion()).isEmpty();
}

bool PavuBarcodeScanner::handleKeyEvent(const QKeyEvent& event) {
    // a burst is heard only from a scanner on show: the costly region test once, at its first key
    if (!isVisible() || event.type() != QEvent::KeyPress) return false;
    const int64_t now = params_.clock();
    if (isMainEnter(event)) {
        if (buffer_.size() >= params_.minLength && isWithinScanTime()) {
            const QString code = buffer_;
            resetScan();
            if (params_.onScanned) params_.onScanned(code);
        }
        resetScan();
        return false;
    }
    const auto character = characterOf(event);
    if (!character) return false;
    const int64_t interval = std::chrono::microseconds(params_.keyInterval).count();
    if (!lastKeyTime_ || now - *lastKeyTime_ > interval) {
        resetScan();
        if (!isOnScreen()) return false;
        scanStart_ = now;
        armResetTimer(params_.scanTimeout);
    } else if (!scanStart_) {
        scanStart_ = now;
    }
    lastKeyTime_ = now;
    buffer_ += *character;
    return false;
}

bool PavuBarcodeScanner::isWithinScanTime() const {
    return scanStart_ && lastKeyTime_ &&
           *lastKeyTime_ - *scanStart_ <= std::chrono::microseconds(params_.scanTimeout).count();
}

// One timer a burst rather than one a key: when it fires early for the last key it waits the rest.
void PavuBarcodeScanner::armResetTimer(std::chrono::milliseconds timeout) {
    resetTimer_ = params_.resetTimer(timeout, [this] { onResetTimer(); });
}

void PavuBarcodeScanner::onResetTimer() {
    const int64_t silence = lastKeyTime_ ? params_.clock() - *lastKeyTime_ : 0;
    const int64_t left = std::chrono::microseconds(params_.scanTimeout).count() - silence;
    if (!lastKeyTime_ || left <= 0) {
        resetScan();
        return;
    }
    armResetTimer(std::chrono::ceil<std::chrono::milliseconds>(std::chrono::microseconds(left)));
}

void PavuBarcodeScanner::resetScan() {
    buffer_.clear();
    scanStart_.reset();
    lastKeyTime_.reset();
    resetTimer_.reset();
}

}  // namespace core_module
