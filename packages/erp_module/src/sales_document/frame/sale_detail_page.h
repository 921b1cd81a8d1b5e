#pragma once

// The base of a sales document's detail page: the frame, the user's rights and the controls of the
// actions the shown document offers. The page decides which actions (its offer function) and what
// each does (`run`); the base makes the edit icon, the more menu and the bottom bar's buttons.

#include "erp_module/src/sales_document/frame/sale_detail_frame.h"
#include "erp_module/src/sales_document/widget/sale_detail_parts.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace erp_module {

using SaleDetailPermission = std::function<bool(const QString& code)>;

template <class Action>
class SaleDetailPage : public QWidget {
public:
    // Null when not shown.
    QWidget* editAction() const { return frame_->editAction(); }
    core_module::CustomPopup* menu() const { return frame_->menu(); }
    QWidget* bottomBar() const { return frame_->bottomBar(); }
    QTabBar* tabs() const { return frame_->tabs(); }
    QWidget* body() const { return frame_->body(); }
    // The bottom bar's button of the action; null when not in the bar.
    QWidget* barButton(Action action) const { return frame_->barButton(actions_.text(action)); }
    // The more menu's items as they are offered now.
    std::vector<SaleDetailMenuItem> menuItems() {
        QPointer<SaleDetailPage> self(this);
        return actions_.menuItems(menuActions_, [self](Action action) {
            if (self) self->run(action);
        });
    }

    // What the control of the action does.
    virtual void run(Action action) = 0;

protected:
    // With `retries`, a failed load shows a retry that calls `reload`.
    SaleDetailPage(const SaleDetailActions<Action>& actions, SaleDetailFrameLook look,
                   SaleDetailPermission permission, bool retries, QWidget* parent)
        : QWidget(parent), actions_(actions), permission_(std::move(permission)) {
        QPointer<SaleDetailPage> self(this);
        std::function<void()> retry;
        if (retries)
            retry = [self] {
                if (self) self->reload();
            };
        frame_ = std::make_unique<SaleDetailFrame>(this, std::move(look), std::move(retry));
    }

    virtual void reload() {}

    // The page's rights when it was given them, else the signed-in user's.
    bool has(const QString& code) const { return permission_ ? permission_(code) : saleDetailUserHas(code); }

    // The app bar made again: the edit icon running `onEdit` when set, the more menu listing `menu`
    // when shown.
    void showAppBar(std::function<void()> onEdit, std::vector<Action> menu, bool menuShown) {
        menuActions_ = std::move(menu);
        QPointer<SaleDetailPage> self(this);
        std::function<void()> edit;
        if (onEdit)
            edit = [self, onEdit = std::move(onEdit)] {
                if (self) onEdit();
            };
        std::function<std::vector<SaleDetailMenuItem>()> items;
        if (menuShown)
            items = [self]() { return self ? self->menuItems() : std::vector<SaleDetailMenuItem>{}; };
        frame_->setAppBar(std::move(edit), std::move(items));
    }
    // The bottom bar's button of `action`.
    SaleDetailBarButton barButtonOf(Action action, bool outlined) {
        QPointer<SaleDetailPage> self(this);
        return actions_.barButton(action, outlined, [self](Action chosen) {
            if (self) self->run(chosen);
        });
    }

    SaleDetailFrame& frame() const { return *frame_; }

private:
    const SaleDetailActions<Action>& actions_;
    SaleDetailPermission permission_;
    std::unique_ptr<SaleDetailFrame> frame_;
    std::vector<Action> menuActions_;  // what the more menu lists at its next opening
};

}  // namespace erp_module
