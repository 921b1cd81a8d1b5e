#pragma once

#include "core_module/src/base/base_page_state.h"

#include <memory>

class QStackedLayout;

namespace user_module {

class AboutAppBloc;
class AboutAppMobile;

// "/aboutApp": the application's name and version with the version check and the two documents,
// in a phone-narrow window; a wider (desktop) window shows an empty box.
class AboutAppPage : public core_module::BasePageState {
    Q_OBJECT
public:
    // Narrower than this the phone layout is shown.
    static constexpr int kMobileMaxWidth = 600;

    explicit AboutAppPage(QWidget* parent = nullptr);
    ~AboutAppPage() override;

    AboutAppBloc& bloc() const { return *bloc_; }
    AboutAppMobile* mobile() const { return mobile_; }
    QWidget* desktop() const { return desktop_; }
    QWidget* shown() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<AboutAppBloc> bloc_;
    AboutAppMobile* mobile_;
    QWidget* desktop_;
    QStackedLayout* stack_;
};

}  // namespace user_module
