#pragma once

#include "runner/win32_types.h"

// A top-level window that hosts one child window (the engine's view), keeps a
// minimum size, and ends the message loop when destroyed (with quit-on-destroy).
// Two backends: Win32 (win32/win32_window.cpp) and Qt (win32_window_qt.cpp).
class Win32Window {
public:
    struct Point {
        unsigned int x;
        unsigned int y;
        Point(unsigned int x, unsigned int y) : x(x), y(y) {}
    };
    struct Size {
        unsigned int width;
        unsigned int height;
        Size(unsigned int width, unsigned int height) : width(width), height(height) {}
    };

    Win32Window();
    virtual ~Win32Window();
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    // Creates the window hidden, at `origin` and `size` scaled by the DPI of the
    // nearest screen. False when no window could be made or OnCreate refused.
    bool Create(const NativeText& title, const Point& origin, const Size& size);
    // Shows the window maximised; whether it was visible before.
    bool Show();
    void Destroy();
    void SetTitle(const NativeText& title);
    // In physical pixels; applies from the next sizing on.
    void SetMinimumSize(int width, int height);
    void SetQuitOnDestroy(bool quit_on_destroy);
    HWND GetHandle();
    RECT GetClientArea();
    void AttachChildWindow(HWND content);

    // The window procedure: routes every message of the window to its object.
    static LRESULT WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept;

protected:
    virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept;
    virtual bool OnCreate();
    virtual void OnDestroy();

private:
    bool quit_on_destroy_ = false;
    HWND window_handle_ = nullptr;
    HWND child_content_ = nullptr;
    int min_width_ = 1024;
    int min_height_ = 680;
};
