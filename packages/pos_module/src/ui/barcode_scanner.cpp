/*
 * Collects typed characters in code_ and hands them to onScanned when Return or Enter comes.
 * keyPressEvent passes each key to handleKey, and a key refused there goes on to QWidget's own
 * handling. Showing the widget gives it the focus, so that key presses arrive here.
 */
#include "pos_module/src/ui/barcode_scanner.h"

#include <QKeyEvent>
#include <QVBoxLayout>

namespace pos_module {

BarcodeScanner::BarcodeScanner(QWidget* child, Params params, QWidget* parent)
    : QWidget(parent), child_(child), params_(std::move(params)) {
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Barcode scanner"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    if (child_) column->addWidget(child_);
}

bool BarcodeScanner::handleKey(const QKeyEvent& event) {
    if (event.type() != QEvent::KeyPress) return false;
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) {
        if (code_.isEmpty()) return true;
        const QString code = code_;
        code_.clear();  // the next code starts empty even when the callback scans again
        if (params_.onScanned) params_.onScanned(code);
        return true;
    }
    // Shift alone, for one, carries no text and stays out of the code.
    if (event.text().isEmpty()) return false;
    code_ += event.text();
    return true;
}

void BarcodeScanner::keyPressEvent(QKeyEvent* event) {
    if (!handleKey(*event)) QWidget::keyPressEvent(event);
}

void BarcodeScanner::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    setFocus(Qt::OtherFocusReason);
}

}  // namespace pos_module
