#pragma once

// The base of a document's detail page: the frame, the user's rights and the controls of the
// actions the shown document offers. The page decides which actions (its offer function) and what
// each does (`run`); the base makes the edit icon, the more menu and the bottom bar's buttons.
// `Base` is the page's widget class.

#include "erp_module/src/ui/document_page/document_actions.h"
#include "erp_module/src/ui/document_page/document_offer.h"
#include "erp_module/src/ui/document_page/document_page_frame.h"
#include "erp_module/src/ui/document_page/document_page_parts.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace erp_module {

using DocumentPermission = std::function<bool(const QString& code)>;

template <class Action, class Base = QWidget>
class DocumentPage : public Base {
public:
    // Null when not shown.
    QWidget* editAction() const { return frame_->editAction(); }
    core_module::CustomPopup* menu() const { return frame_->menu(); }
    QWidget* bottomBar() const { return frame_->bottomBar(); }
    QWidget* body() const { return frame_->body(); }
    // The bottom bar's button of the action; null when not in the bar.
    QWidget* barButton(Action action) const { return frame_->barButton(actions_.text(action)); }
    // The bottom bar's buttons, left to right.
    const std::vector<QWidget*>& barButtons() const { return frame_->barButtons(); }
    // The more menu's items as they are offered now.
    std::vector<DocumentMenuItem> menuItems() {
        QPointer<DocumentPage> self(this);
        return actions_.menuItems(menuActions_, [self](Action action) {
            if (self) self->run(action);
        });
    }

    // What the control of the action does.
    virtual void run(Action action) = 0;

protected:
    // With `retries`, a failed load shows a retry that calls `reload`.
    DocumentPage(const DocumentActions<Action>& actions, DocumentPageLook look, DocumentPermission permission,
                 bool retries, QWidget* parent)
        : Base(parent), actions_(actions), permission_(std::move(permission)) {
        QPointer<DocumentPage> self(this);
        std::function<void()> retry;
        if (retries)
            retry = [self] {
                if (self) self->reload();
            };
        frame_ = std::make_unique<DocumentPageFrame>(this, std::move(look), std::move(retry));
    }

    virtual void reload() {}

    // The page's rights when it was given them, else the signed-in user's.
    bool has(const QString& code) const { return permission_ ? permission_(code) : documentUserHas(code); }
    // `has` as the offer functions take it; the rights are read at each call.
    DocumentPermission rights() const {
        return [this](const QString& code) { return has(code); };
    }

    // The app bar made again: the edit icon running `onEdit` when set, the more menu listing `menu`
    // when shown.
    void showAppBar(std::function<void()> onEdit, std::vector<Action> menu, bool menuShown) {
        menuActions_ = std::move(menu);
        QPointer<DocumentPage> self(this);
        std::function<void()> edit;
        if (onEdit)
            edit = [self, onEdit = std::move(onEdit)] {
                if (self) onEdit();
            };
        std::function<std::vector<DocumentMenuItem>()> items;
        if (menuShown)
            items = [self]() { return self ? self->menuItems() : std::vector<DocumentMenuItem>{}; };
        frame_->setAppBar(std::move(edit), std::move(items));
    }
    // The app bar made again for `offer`: its edit icon runs `onEdit`.
    void showAppBar(const DocumentOffer<Action>& offer, std::function<void()> onEdit) {
        showAppBar(offer.edit ? std::move(onEdit) : nullptr, offer.menu, offer.menuShown);
    }
    // The bottom bar's button of `action`.
    DocumentBarButton barButtonOf(Action action, bool outlined) {
        QPointer<DocumentPage> self(this);
        return actions_.barButton(action, outlined, [self](Action chosen) {
            if (self) self->run(chosen);
        });
    }

    DocumentPageFrame& frame() const { return *frame_; }

private:
    const DocumentActions<Action>& actions_;
    DocumentPermission permission_;
    std::unique_ptr<DocumentPageFrame> frame_;
    std::vector<Action> menuActions_;  // what the more menu lists at its next opening
};

}  // namespace erp_module
