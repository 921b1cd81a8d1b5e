#pragma once

class QUrl;

namespace user_module {

// Opens an address in the system's default browser, as an external application. The desktop
// sign-ins reach the browser only through this, so tests can play the browser themselves.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Whether the browser could be asked to open it.
    virtual bool openUrl(const QUrl& url) = 0;
};

class DesktopUrlOpener : public UrlOpener {
public:
    bool openUrl(const QUrl& url) override;
};

}  // namespace user_module
