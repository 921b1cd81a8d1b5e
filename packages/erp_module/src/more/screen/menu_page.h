#pragma once

#include "erp_module/src/more/screen/more_item.h"

#include <QWidget>

#include <functional>
#include <vector>

namespace zu_devora_zar {
class SingleGestureDetector;
}

namespace erp_module {

// One module tile of the More page: the icon over its title; a tap runs `onTap`.
class MoreModuleItem : public QWidget {
    Q_OBJECT
public:
    MoreModuleItem(const QString& icon, const QString& title, std::function<void()> onTap,
                   QWidget* parent = nullptr);
    zu_devora_zar::SingleGestureDetector* tapArea() const { return tap_; }

private:
    zu_devora_zar::SingleGestureDetector* tap_;
};

// The More tab: the permitted modules (with pages) in a Sales and a Stock panel, read once when
// the page is made. A tap shows the module's tab when it is one, else opens its page.
class MorePage : public QWidget {
    Q_OBJECT
public:
    explicit MorePage(QWidget* parent = nullptr);

    const std::vector<MoreItem>& items() const { return items_; }
    std::vector<MoreModuleItem*> tiles() const;
    void openItem(MoreItem item);
    // The app bar's edit action: opens the editor of the middle tabs.
    QWidget* editAction() const { return editAction_; }
    void onEdit();

private:
    QWidget* buildPanel(const QString& title, const std::vector<MoreItem>& items);

    std::vector<MoreItem> items_;
    QWidget* editAction_ = nullptr;
};

// The page of the More tab.
class MenuPage : public QWidget {
    Q_OBJECT
public:
    explicit MenuPage(QWidget* parent = nullptr);
    MorePage* morePage() const { return more_; }

private:
    MorePage* more_;
};

}  // namespace erp_module
