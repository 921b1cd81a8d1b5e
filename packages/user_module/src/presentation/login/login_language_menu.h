#pragma once

#include "core_module/src/services/language/language_mode.h"

#include <QToolButton>

#include <functional>
#include <vector>

namespace user_module {

struct LoginLanguageEntry {
    QString tag;
    QString label;
};

// The five languages the sign-in page offers, in menu order.
std::vector<LoginLanguageEntry> loginLanguageEntries();
// The trigger's label for the language in use.
QString loginLanguageLabel(core_module::LanguageMode mode);

// The sign-in page's language menu: the current language on the trigger, the five entries below.
class LoginLanguageMenu : public QToolButton {
    Q_OBJECT
public:
    using ChangeLanguage = std::function<void(core_module::LanguageMode mode)>;

    explicit LoginLanguageMenu(QWidget* parent = nullptr);

    // The application's language service unless a test puts a stand-in here.
    void setChangeLanguage(ChangeLanguage change) { change_ = std::move(change); }
    // Choosing the entry at the index, as from the menu.
    void choose(int index);

private:
    ChangeLanguage change_;
};

}  // namespace user_module
