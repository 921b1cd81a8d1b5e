#pragma once

// The frame a sales document's detail page is built in: the app bar with its edit icon and more
// menu, the body's stack (loading, a retry, the document with its "Details" and "Related Docs"
// tabs) and the bar of buttons below. Each page says what goes in; the frame builds the controls
// and replaces them, so the pages differ only in their document and their actions.

#include "erp_module/src/sales_document/widget/sale_detail_parts.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <vector>

class QStackedWidget;
class QTabBar;
class QVBoxLayout;
class QWidget;

namespace core_module {
class CustomPopup;
class PavuAppBar;
class S;
}  // namespace core_module

namespace erp_module {

// What stays the same on one document's page.
struct SaleDetailFrameLook {
    QString title;
    QString editIcon = QStringLiteral("images/ic_eidt.svg");
    int barButtonHeight = 40;
    int barSpacing = 12;
};

// One button of the bottom bar, named by its text.
struct SaleDetailBarButton {
    QString text;
    bool outlined = false;
    std::function<void()> run;
    QString objectName;  // empty: the frame's own
};

// The loaded document's body: the header above the tabs and their pages.
struct SaleDetailBody {
    QWidget* header = nullptr;
    QString tabsName;  // the tabs' accessible name
    std::size_t relationCount = 0;
    QWidget* details = nullptr;
    QWidget* relations = nullptr;
    // A card page: the header and tabs inset together, the tabs scroll; else the header alone inset.
    bool card = false;
};

class SaleDetailFrame {
public:
    // Builds into `page`: the app bar, and below it the stack on its loading indicator; with
    // `retry`, a failed view whose button runs it.
    SaleDetailFrame(QWidget* page, SaleDetailFrameLook look, std::function<void()> retry = {});

    // The app bar made again: the edit icon with `onEdit` set, the more menu with `menu` set (its
    // items asked for at each opening).
    void setAppBar(std::function<void()> onEdit, std::function<std::vector<SaleDetailMenuItem>()> menu);
    // The bottom bar made again below the stack, holding `buttons` (it may be empty).
    void setBottomBar(const std::vector<SaleDetailBarButton>& buttons);
    void removeBottomBar();

    void showLoading();
    void showFailed();
    // The document last set, when there is one.
    void showContent();
    bool hasContent() const { return content_ != nullptr; }
    // The body of a loaded document in place of the last one, on the tab shown before.
    void setBody(const SaleDetailBody& body);
    // A card page's body without a document.
    void setEmptyBody();

    // Null when not shown.
    QWidget* editAction() const { return edit_; }
    core_module::CustomPopup* menu() const { return menu_; }
    QWidget* bottomBar() const { return bottomBar_; }
    QTabBar* tabs() const { return tabs_; }
    QWidget* body() const;
    // The bottom bar's button named `text`; null when not there.
    QWidget* barButton(const QString& text) const;
    const std::vector<QWidget*>& barButtons() const { return barButtons_; }

private:
    int shownTab() const;

    QWidget* page_;
    SaleDetailFrameLook look_;
    QVBoxLayout* column_ = nullptr;
    core_module::PavuAppBar* appBar_ = nullptr;
    QWidget* edit_ = nullptr;  // both belong to the app bar, made again with it
    core_module::CustomPopup* menu_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    QWidget* loading_ = nullptr;
    QWidget* failed_ = nullptr;
    QWidget* content_ = nullptr;
    QTabBar* tabs_ = nullptr;
    QWidget* bottomBar_ = nullptr;
    std::vector<QWidget*> barButtons_;
};

// One of the application's texts, by its getter.
using SaleDetailText = QString (core_module::S::*)() const;
QString saleDetailTextOf(SaleDetailText text);

// How each action of a document shows: its text (also the name of its control), its icon in the
// more menu and whether it is drawn in red there. The page lists its rows once.
template <class Action>
class SaleDetailActions {
public:
    struct Row {
        Action action;
        SaleDetailText text;
        const char* icon = "";
        bool destructive = false;
    };
    SaleDetailActions(std::initializer_list<Row> rows) : rows_(rows) {}

    QString text(Action action) const { return saleDetailTextOf(rowOf(action).text); }
    // The menu's items for `actions`, each running `run` with its action.
    std::vector<SaleDetailMenuItem> menuItems(const std::vector<Action>& actions,
                                              const std::function<void(Action)>& run) const {
        std::vector<SaleDetailMenuItem> items;
        for (const Action action : actions) {
            const Row& row = rowOf(action);
            items.push_back({.text = saleDetailTextOf(row.text),
                             .icon = QString::fromLatin1(row.icon),
                             .destructive = row.destructive,
                             .run = [run, action] { run(action); }});
        }
        return items;
    }
    SaleDetailBarButton barButton(Action action, bool outlined,
                                  const std::function<void(Action)>& run) const {
        return {.text = text(action), .outlined = outlined, .run = [run, action] { run(action); }};
    }

private:
    const Row& rowOf(Action action) const {
        for (const Row& row : rows_)
            if (row.action == action) return row;
        return rows_.back();  // every action has its row: the table is the page's own
    }
    std::vector<Row> rows_;
};

// Adds `action` to `list` when the user holds `code`.
template <class Action, class Permission>
void saleDetailAddIf(std::vector<Action>& list, const Permission& has, const char* code, Action action) {
    if (has(QString::fromLatin1(code))) list.push_back(action);
}

}  // namespace erp_module
