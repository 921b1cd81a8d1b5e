#pragma once

// The Win32 names the runner is written in. On Windows they are the system's; on
// other systems the Qt backend gives them the same meaning: a window handle is the
// window's QWidget, and messages are delivered to Win32Window::WindowProc.
#if defined(_WIN32)
#include <windows.h>

#include <string>
using NativeText = std::wstring;  // UTF-16, as the system's wide calls take it
#else
#include <cstdint>
#include <string>

class QWidget;
using HWND = QWidget*;
using UINT = unsigned int;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using NativeText = std::string;  // UTF-8

struct RECT {
    long left;
    long top;
    long right;
    long bottom;
};

inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_SIZE = 0x0005;
inline constexpr UINT WM_ACTIVATE = 0x0006;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_FONTCHANGE = 0x001D;
inline constexpr UINT WM_GETMINMAXINFO = 0x0024;
inline constexpr UINT WM_DPICHANGED = 0x02E0;
inline constexpr UINT WM_DWMCOLORIZATIONCOLORCHANGED = 0x0320;

// The few window calls the shared runner code makes, with Win32's meaning.
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
bool PostMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
bool DestroyWindow(HWND window);
void PostQuitMessage(int exit_code);
#endif
