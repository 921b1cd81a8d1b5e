#pragma once

// Opens an address in the application the system chooses for it ("tel:" for calls).
// LocationUtils and the call buttons take the one registered in DI.

class QUrl;

namespace erp_module {

class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;
    // Whether an application could be asked to open it.
    virtual bool launchUrl(const QUrl& url) = 0;
};

class DesktopUrlLauncher : public UrlLauncher {
public:
    bool launchUrl(const QUrl& url) override;
};

}  // namespace erp_module
