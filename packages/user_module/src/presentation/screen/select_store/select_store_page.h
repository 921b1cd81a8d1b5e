#pragma once

#include "user_module/src/presentation/screen/select_store/select_store_page_state.h"

#include <QWidget>

#include <memory>

class QStackedLayout;

namespace core_module {
class TWElevatedButton;
}

namespace user_module {

class StoreView;

// The store selection after a switch to a POS-only company: app bar "Store" without a way back;
// a spinner while the stores load; then the logo (a tap opens "/debug" except in prod), the store
// field and Continue. Without any store: the no-store text and a way back to the sign-in.
class SelectStorePage : public QWidget {
    Q_OBJECT
public:
    SelectStorePage(QString company, QString application, QWidget* parent = nullptr);
    ~SelectStorePage() override;

    SelectStorePageState& pageState() { return *state_; }
    QWidget* spinner() const { return spinner_; }
    QWidget* panel() const { return panel_; }
    QWidget* noStoresView() const { return noStores_; }
    StoreView* storeView() const { return storeView_; }
    core_module::TWElevatedButton* continueButton() const { return continue_; }
    core_module::TWElevatedButton* backToLoginButton() const { return backToLogin_; }
    // The logo's tap, as a person makes it.
    void tapLogo();

private:
    void render();
    QWidget* buildPanel();
    QWidget* buildNoStores();

    std::unique_ptr<SelectStorePageState> state_;
    QStackedLayout* stack_;
    QWidget* spinner_;
    QWidget* panel_ = nullptr;
    QWidget* noStores_ = nullptr;
    StoreView* storeView_ = nullptr;
    core_module::TWElevatedButton* continue_ = nullptr;
    core_module::TWElevatedButton* backToLogin_ = nullptr;
};

}  // namespace user_module
