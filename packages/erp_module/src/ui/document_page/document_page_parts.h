#pragma once

// The controls every document's detail page is built of: the more menu, the bottom bar and its
// buttons, and the signed-in user's rights.

#include <QCoro/QCoroTask>
#include <QMargins>
#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace core_module {
class CustomPopup;
}  // namespace core_module

namespace erp_module {

// One item of a detail's more menu.
struct DocumentMenuItem {
    QString text;
    QString icon;
    bool destructive = false;  // drawn in red
    std::function<void()> run;
};

// The more icon, named "More" in the user's language; a tap opens the items `items` answers then,
// and an item chosen closes the menu first, then runs. `menuName` names the menu's column.
core_module::CustomPopup* documentMoreMenu(std::function<std::vector<DocumentMenuItem>()> items,
                                           const QString& menuName = {});
// The menu's column of items (each named by its text).
QWidget* documentMenuContent(const std::vector<DocumentMenuItem>& items,
                             std::function<QCoro::Task<>()> close);

// How the bottom bar and its buttons look on one document's page.
struct DocumentBarLook {
    int buttonHeight = 40;
    int spacing = 12;
    QMargins margins{16, 10, 16, 10};
    bool boldLabels = false;
    // The bar as high without a button as with one.
    bool keepsHeight = false;
};

// A button of the bottom bar, named by its text: outlined, or filled.
QWidget* documentBarButton(const QString& text, bool outlined, std::function<void()> onTap,
                           const DocumentBarLook& look);
// The white bar below the body holding the buttons side by side, of equal width.
QWidget* documentBottomBar(const std::vector<QWidget*>& buttons, const DocumentBarLook& look);

// Asks `question` under `title` over the page's window; `then` runs after Confirm while the page
// is there.
QCoro::Task<> documentConfirmThen(QWidget* page, QString title, QString question, std::function<void()> then);
// Asks `question` under "Warning" through the navigator, after the current frame (the menu that
// asked has gone); `then` runs after Confirm while the page is there.
QCoro::Task<> documentConfirmAfterMenu(QWidget* page, QString question, std::function<void()> then);

// The child in the middle of a new box.
QWidget* documentCentred(QWidget* child);
// Whether the signed-in user holds the permission code; false without a user.
bool documentUserHas(const QString& code);

}  // namespace erp_module
