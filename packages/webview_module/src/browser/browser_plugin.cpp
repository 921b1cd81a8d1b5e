#include "webview_module/src/browser/browser_plugin.h"

#include "engine/app_binding.h"
#include "webview_module/src/browser/web_browser.h"

#include <QDir>
#include <QPluginLoader>

namespace webview_module {

QString browserPluginFileName() {
    return QStringLiteral(PAVU_BROWSER_PLUGIN_FILE_NAME);
}

QString browserPluginFile() {
    return QDir(QString::fromStdString(engine::AppBinding::dataFolder())).filePath(browserPluginFileName());
}

LoadedBrowser loadBrowserPlugin(const QString& file) {
    // Qt keeps one root object per loaded library; the loader going out of scope does not unload it
    QPluginLoader loader(file);
    QObject* root = loader.instance();
    if (!root) return {.error = loader.errorString()};
    auto* browser = qobject_cast<WebBrowser*>(root);
    if (!browser) return {.error = file + QStringLiteral(": not the web view's plug-in of this version")};
    return {.browser = browser};
}

}  // namespace webview_module
