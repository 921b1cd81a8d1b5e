#pragma once

#include <QString>

namespace webview_module {

class WebBrowser;

// The browser plug-in's file name, as the build names it ("libwebview_browser.so",
// "webview_browser.dll" ...). It is installed beside the app library in the data folder: a patch
// replaces both together, so the plug-in always speaks the app's version of the interface.
QString browserPluginFileName();

// The plug-in file in the data folder the app was loaded from.
QString browserPluginFile();

struct LoadedBrowser {
    WebBrowser* browser = nullptr;  // kept for the process; null when it could not be loaded
    QString error;                  // why not, when null
};

// Loads the plug-in at `file` and returns its browser. The engine is never unloaded: a second call
// for the same file gives the same browser. A failure is not kept, the next call tries again.
LoadedBrowser loadBrowserPlugin(const QString& file);

}  // namespace webview_module
