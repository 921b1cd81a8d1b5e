#include "runner/win32_window.h"

#include <dwmapi.h>

namespace {

#ifndef DWMWA_USE_IMMERSIVE_DARK_MODE
#define DWMWA_USE_IMMERSIVE_DARK_MODE 20
#endif

constexpr const wchar_t kWindowClassName[] = L"PAVUPOS_RUNNER_WINDOW";
constexpr const wchar_t kThemeKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr const wchar_t kLightThemeValue[] = L"AppsUseLightTheme";
constexpr int kIconResource = 101;

int g_active_window_count = 0;
bool g_class_registered = false;

using EnableNonClientDpiScaling = BOOL __stdcall(HWND);

int Scale(int source, double scale_factor) {
    return static_cast<int>(source * scale_factor);
}

// Older systems lack non-client DPI scaling; creation goes on without it.
void EnableFullDpiSupportIfAvailable(HWND window) {
    HMODULE user32 = ::LoadLibraryA("User32.dll");
    if (!user32) return;
    auto* enable = reinterpret_cast<EnableNonClientDpiScaling*>(
        reinterpret_cast<void*>(::GetProcAddress(user32, "EnableNonClientDpiScaling")));
    if (enable) enable(window);
    ::FreeLibrary(user32);
}

void ApplyTitleBarTheme(HWND window) {
    DWORD light_mode = 0;
    DWORD size = sizeof(light_mode);
    const LSTATUS status = ::RegGetValueW(HKEY_CURRENT_USER, kThemeKey, kLightThemeValue, RRF_RT_REG_DWORD,
                                          nullptr, &light_mode, &size);
    if (status != ERROR_SUCCESS) return;
    const BOOL dark = light_mode == 0;
    ::DwmSetWindowAttribute(window, DWMWA_USE_IMMERSIVE_DARK_MODE, &dark, sizeof(dark));
}

void RegisterWindowClass() {
    if (g_class_registered) return;
    WNDCLASSW window_class{};
    window_class.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    window_class.lpszClassName = kWindowClassName;
    window_class.style = CS_HREDRAW | CS_VREDRAW;
    window_class.cbClsExtra = 0;
    window_class.cbWndExtra = 0;
    window_class.hInstance = ::GetModuleHandleW(nullptr);
    window_class.hIcon = ::LoadIconW(window_class.hInstance, MAKEINTRESOURCEW(kIconResource));
    window_class.hbrBackground = nullptr;
    window_class.lpszMenuName = nullptr;
    window_class.lpfnWndProc = &Win32Window::WindowProc;
    ::RegisterClassW(&window_class);
    g_class_registered = true;
}

void UnregisterWindowClass() {
    ::UnregisterClassW(kWindowClassName, nullptr);
    g_class_registered = false;
}

Win32Window* GetThisFromHandle(HWND window) {
    return reinterpret_cast<Win32Window*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

// The monitor's DPI as the engine would report it.
UINT DpiForMonitor(HMONITOR monitor) {
    using GetDpiForMonitorFunction = HRESULT __stdcall(HMONITOR, int, UINT*, UINT*);
    UINT dpi_x = 96, dpi_y = 96;
    HMODULE shcore = ::LoadLibraryA("Shcore.dll");
    if (shcore) {
        auto* get_dpi = reinterpret_cast<GetDpiForMonitorFunction*>(
            reinterpret_cast<void*>(::GetProcAddress(shcore, "GetDpiForMonitor")));
        if (get_dpi) get_dpi(monitor, 0 /* MDT_EFFECTIVE_DPI */, &dpi_x, &dpi_y);
        ::FreeLibrary(shcore);
    }
    return dpi_x;
}

}  // namespace

Win32Window::Win32Window() {
    ++g_active_window_count;
}

Win32Window::~Win32Window() {
    --g_active_window_count;
    Destroy();
}

bool Win32Window::Create(const NativeText& title, const Point& origin, const Size& size) {
    Destroy();
    RegisterWindowClass();

    const POINT target_point = {static_cast<LONG>(origin.x), static_cast<LONG>(origin.y)};
    HMONITOR monitor = ::MonitorFromPoint(target_point, MONITOR_DEFAULTTONEAREST);
    const double scale_factor = DpiForMonitor(monitor) / 96.0;

    HWND window = ::CreateWindowW(
        kWindowClassName, title.c_str(), WS_OVERLAPPEDWINDOW, Scale(static_cast<int>(origin.x), scale_factor),
        Scale(static_cast<int>(origin.y), scale_factor), Scale(static_cast<int>(size.width), scale_factor),
        Scale(static_cast<int>(size.height), scale_factor), nullptr, nullptr, ::GetModuleHandleW(nullptr),
        this);
    if (!window) return false;
    ApplyTitleBarTheme(window);
    return OnCreate();
}

bool Win32Window::Show() {
    return ::ShowWindow(window_handle_, SW_SHOWMAXIMIZED) != 0;
}

LRESULT CALLBACK Win32Window::WindowProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept {
    if (message == WM_NCCREATE) {
        auto* create_struct = reinterpret_cast<CREATESTRUCTW*>(lparam);
        ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create_struct->lpCreateParams));
        auto* that = static_cast<Win32Window*>(create_struct->lpCreateParams);
        EnableFullDpiSupportIfAvailable(window);
        that->window_handle_ = window;
    } else if (Win32Window* that = GetThisFromHandle(window)) {
        return that->HandleMessage(window, message, wparam, lparam);
    }
    return ::DefWindowProcW(window, message, wparam, lparam);
}

LRESULT Win32Window::HandleMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) noexcept {
    switch (message) {
        case WM_DESTROY:
            window_handle_ = nullptr;
            Destroy();
            if (quit_on_destroy_) ::PostQuitMessage(0);
            return 0;
        case WM_DPICHANGED: {
            auto* suggested = reinterpret_cast<RECT*>(lparam);
            ::SetWindowPos(window, nullptr, suggested->left, suggested->top,
                           suggested->right - suggested->left, suggested->bottom - suggested->top,
                           SWP_NOZORDER | SWP_NOACTIVATE);
            return 0;
        }
        case WM_SIZE: {
            if (child_content_) {
                const RECT frame = GetClientArea();
                ::MoveWindow(child_content_, frame.left, frame.top, frame.right - frame.left,
                             frame.bottom - frame.top, TRUE);
            }
            return 0;
        }
        case WM_ACTIVATE:
            if (child_content_) ::SetFocus(child_content_);
            return 0;
        case WM_GETMINMAXINFO: {
            auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
            info->ptMinTrackSize.x = min_width_;
            info->ptMinTrackSize.y = min_height_;
            return 0;
        }
        case WM_DWMCOLORIZATIONCOLORCHANGED:
            ApplyTitleBarTheme(window_handle_);
            return 0;
    }
    return ::DefWindowProcW(window_handle_, message, wparam, lparam);
}

void Win32Window::Destroy() {
    OnDestroy();
    if (window_handle_) {
        ::DestroyWindow(window_handle_);
        window_handle_ = nullptr;
    }
    if (g_active_window_count == 0) UnregisterWindowClass();
}

void Win32Window::SetTitle(const NativeText& title) {
    if (window_handle_) ::SetWindowTextW(window_handle_, title.c_str());
}

void Win32Window::SetMinimumSize(int width, int height) {
    min_width_ = width;
    min_height_ = height;
}

void Win32Window::SetQuitOnDestroy(bool quit_on_destroy) {
    quit_on_destroy_ = quit_on_destroy;
}

HWND Win32Window::GetHandle() {
    return window_handle_;
}

RECT Win32Window::GetClientArea() {
    RECT frame{};
    ::GetClientRect(window_handle_, &frame);
    return frame;
}

void Win32Window::AttachChildWindow(HWND content) {
    child_content_ = content;
    ::SetParent(content, window_handle_);
    const RECT frame = GetClientArea();
    ::MoveWindow(content, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, TRUE);
    ::SetFocus(child_content_);
}

bool Win32Window::OnCreate() {
    return true;
}

void Win32Window::OnDestroy() {}
