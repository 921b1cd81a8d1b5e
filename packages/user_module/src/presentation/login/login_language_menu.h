#pragma once

#include "core_module/src/services/language/language_mode.h"

#include <QPushButton>
#include <QWidget>

#include <functional>
#include <vector>

namespace core_module {
class CustomPopup;
}

namespace user_module {

struct LoginLanguageEntry {
    QString tag;
    QString label;
};

// The five languages the sign-in page offers, in menu order.
std::vector<LoginLanguageEntry> loginLanguageEntries();
// The trigger's label for the language in use.
QString loginLanguageLabel(core_module::LanguageMode mode);

// The sign-in page's language menu: the current language on the trigger, the five entries in a
// panel below it, kept inside the window. The trigger takes the focus and opens the panel by a
// press, a click, Space or Enter; each entry is a button of its own.
class LoginLanguageMenu : public QWidget {
    Q_OBJECT
public:
    using ChangeLanguage = std::function<void(core_module::LanguageMode mode)>;

    explicit LoginLanguageMenu(QWidget* parent = nullptr);

    // The application's language service unless a test puts a stand-in here.
    void setChangeLanguage(ChangeLanguage change) { change_ = std::move(change); }
    // Choosing the entry at the index, as from the menu.
    void choose(int index);
    // The language in use, as the trigger shows it.
    QString text() const { return label_; }

    core_module::CustomPopup* trigger() const { return trigger_; }
    // Opens the panel, as a press on the trigger does.
    void open();
    // The panel's entries while it is open, in menu order; empty while closed.
    QList<QPushButton*> entryButtons() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildEntries(std::function<void()> close);

    ChangeLanguage change_;
    QString label_;
    core_module::CustomPopup* trigger_ = nullptr;
};

}  // namespace user_module
