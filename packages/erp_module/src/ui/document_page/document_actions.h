#pragma once

// A document page's table of its actions: each action's text (also the name of its control), its
// icon in the more menu and whether it is drawn in red there. The page lists its rows once.

#include "erp_module/generated/l10n/erp_texts.h"
#include "erp_module/src/ui/document_page/document_page_frame.h"
#include "erp_module/src/ui/document_page/document_page_parts.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <vector>

namespace erp_module {

// One of the application's texts, by its getter.
using DocumentText = QString (erp_module::ErpTexts::*)() const;
QString documentTextOf(DocumentText text);

template <class Action>
class DocumentActions {
public:
    struct Row {
        Action action;
        DocumentText text;
        const char* icon = "";
        bool destructive = false;
    };
    DocumentActions(std::initializer_list<Row> rows) : rows_(rows) {}

    QString text(Action action) const { return documentTextOf(rowOf(action).text); }
    // The menu's items for `actions`, each running `run` with its action.
    std::vector<DocumentMenuItem> menuItems(const std::vector<Action>& actions,
                                            const std::function<void(Action)>& run) const {
        std::vector<DocumentMenuItem> items;
        for (const Action action : actions) {
            const Row& row = rowOf(action);
            items.push_back({.text = documentTextOf(row.text),
                             .icon = QString::fromLatin1(row.icon),
                             .destructive = row.destructive,
                             .run = [run, action] { run(action); }});
        }
        return items;
    }
    DocumentBarButton barButton(Action action, bool outlined, const std::function<void(Action)>& run) const {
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
void documentAddIf(std::vector<Action>& list, const Permission& has, const char* code, Action action) {
    if (has(QString::fromLatin1(code))) list.push_back(action);
}

}  // namespace erp_module
