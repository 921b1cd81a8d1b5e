/*
 * Turns Qt's window events into Win32-style messages for the Win32Window that owns the widget.
 * HostWidget, the real top-level widget, points back to its owner; WindowProc() follows that
 * pointer and falls back to DefWindowProc() once it is cleared. Messages from Qt events are
 * handled at once, while PostMessage() and PostQuitMessage() go through Qt's event queue.
 * Destroying ends in DestroyWindow() whichever side starts it: WM_DESTROY, then the owner is cut
 * off, then the widget is hidden and deleted later.
 */
#include "runner/win32_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMetaObject>
#include <QPointer>
#include <QScreen>
#include <QWidget>

namespace {

// The top-level window; Qt's window events become the window's messages.
class HostWidget : public QWidget {
public:
    explicit HostWidget(Win32Window* owner) : owner_(owner) {}
    Win32Window* owner() const { return owner_; }
    // From here on WindowProc() no longer finds the owner, so late events on a widget awaiting
    // deletion cannot reach a Win32Window that may be gone.
    void release() { owner_ = nullptr; }

protected:
    void closeEvent(QCloseEvent* event) override {
        // Closing is the window's decision (WM_CLOSE), never Qt's.
        event->ignore();
        Win32Window::WindowProc(this, WM_CLOSE, 0, 0);
    }
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        Win32Window::WindowProc(this, WM_SIZE, 0, 0);
    }
    void changeEvent(QEvent* event) override {
        QWidget::changeEvent(event);
        // ActivationChange also comes when activation is lost; only gaining it is passed on, since
        // the WM_ACTIVATE handler focuses the child without looking at wparam.
        if (event->type() == QEvent::ActivationChange && isActiveWindow())
            Win32Window::WindowProc(this, WM_ACTIVATE, 1, 0);
        if (event->type() == QEvent::ApplicationFontChange)
            Win32Window::WindowProc(this, WM_FONTCHANGE, 0, 0);
    }

private:
    Win32Window* owner_;
};

int scaled(unsigned int value, double scale) {
    return static_cast<int>(value * scale);
}

}  // namespace

LRESULT DefWindowProc(HWND window, UINT message, WPARAM, LPARAM) {
    if (message == WM_CLOSE) DestroyWindow(window);
    return 0;
}

bool PostMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
    if (!window) return false;
    // The queued call can outlive the widget, so it holds a QPointer, which turns null on
    // deletion.
    QPointer<QWidget> target(window);
    return QMetaObject::invokeMethod(
        window,
        [target, message, wparam, lparam] {
            if (target) Win32Window::WindowProc(target.data(), message, wparam, lparam);
        },
        Qt::QueuedConnection);
}

bool DestroyWindow(HWND window) {
    if (!window) return false;
    Win32Window::WindowProc(window, WM_DESTROY, 0, 0);
    if (auto* host = dynamic_cast<HostWidget*>(window)) host->release();
    window->hide();
    // The widget's own closeEvent() may still be on the stack, so deletion waits for the event
    // loop.
    window->deleteLater();
    return true;
}

void PostQuitMessage(int exit_code) {
    // Queued because QCoreApplication::exit() has no effect while no loop is running.
    QMetaObject::invokeMethod(
        qApp, [exit_code] { QCoreApplication::exit(exit_code); }, Qt::QueuedConnection);
}

Win32Window::Win32Window() = default;

Win32Window::~Win32Window() {
    // Derived parts are already gone, so the virtual calls made through Destroy() reach this
    // class's own HandleMessage() and OnDestroy().
    Destroy();
}

bool Win32Window::Create(const NativeText& title, const Point& origin, const Size& size) {
    Destroy();
    QScreen* screen =
        QGuiApplication::screenAt(QPoint(static_cast<int>(origin.x), static_cast<int>(origin.y)));
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return false;
    // 96 DPI is scale 1: at 144 DPI the scale is 1.5 and a width of 1280 becomes 1920.
    const double scale = screen->logicalDotsPerInch() / 96.0;

    auto* widget = new HostWidget(this);
    widget->setWindowTitle(QString::fromStdString(title));
    widget->setGeometry(scaled(origin.x, scale), scaled(origin.y, scale), scaled(size.width, scale),
                        scaled(size.height, scale));
    // Set before SetMinimumSize(), which skips the widget without it, and before OnCreate(), whose
    // override may ask for it. It stays set if OnCreate() returns false.
    window_handle_ = widget;
    SetMinimumSize(min_width_, min_height_);
    return OnCreate();
}

bool Win32Window::Show() {
    if (!window_handle_) return false;
    const bool was_visible = window_handle_->isVisible();
    window_handle_->showMaximized();
    return was_visible;
}

void Win32Window::Destroy() {
    // Called even with no window, and again when the WM_DESTROY sent below comes back through
    // HandleMessage(), so an override must bear repeated calls.
    OnDestroy();
    if (window_handle_) {
        DestroyWindow(window_handle_);
        window_handle_ = nullptr;
    }
}

void Win32Window::SetTitle(const NativeText& title) {
    if (window_handle_) window_handle_->setWindowTitle(QString::fromStdString(title));
}

void Win32Window::SetMinimumSize(int width, int height) {
    min_width_ = width;
    min_height_ = height;
    if (!window_handle_) return;
    // Qt sizes windows in device-independent pixels; the minimum is given in physical ones.
    const double ratio = window_handle_->devicePixelRatioF();
    // With a ratio of 2, the default 1024 by 680 becomes 512 by 340.
    window_handle_->setMinimumSize(static_cast<int>(width / ratio), static_cast<int>(height / ratio));
}

void Win32Window::SetQuitOnDestroy(bool quit_on_destroy) {
    quit_on_destroy_ = quit_on_destroy;
}

HWND Win32Window::GetHandle() {
    return window_handle_;
}

RECT Win32Window::GetClientArea() {
    RECT frame{0, 0, 0, 0};
    if (window_handle_) {
        frame.right = window_handle_->width();
        frame.bottom = window_handle_->height();
    }
    return frame;
}

void Win32Window::AttachChildWindow(HWND content) {
    child_content_ = content;
    if (!content || !window_handle_) return;
    content->setParent(window_handle_);
    const RECT frame = GetClientArea();
    content->setGeometry(0, 0, frame.right - frame.left, frame.bottom - frame.top);
    content->show();
    content->setFocus();
}

LRESULT Win32Window::WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept {
    auto* host = dynamic_cast<HostWidget*>(window);
    if (host && host->owner()) return host->owner()->HandleMessage(window, message, wparam, lparam);
    return DefWindowProc(window, message, wparam, lparam);
}

LRESULT Win32Window::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept {
    switch (message) {
        case WM_DESTROY:
            // Cleared first, so that Destroy() finds no handle and does not enter DestroyWindow()
            // again without end.
            window_handle_ = nullptr;
            Destroy();
            if (quit_on_destroy_) PostQuitMessage(0);
            return 0;
        case WM_SIZE:
            if (child_content_) {
                const RECT frame = GetClientArea();
                child_content_->setGeometry(0, 0, frame.right - frame.left, frame.bottom - frame.top);
                child_content_->update();
            }
            return 0;
        case WM_ACTIVATE:
            if (child_content_) child_content_->setFocus();
            return 0;
    }
    return DefWindowProc(window_handle_ ? window_handle_ : window, message, wparam, lparam);
}

bool Win32Window::OnCreate() {
    return true;
}

void Win32Window::OnDestroy() {}
