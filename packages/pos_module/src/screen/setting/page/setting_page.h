#pragma once

#include "core_module/src/base/base_page_state.h"
#include "pos_module/src/screen/setting/page/setting_cubit.h"
#include "pos_module/src/screen/setting/page/setting_item.h"

#include <QWidget>

#include <functional>
#include <map>
#include <memory>

namespace core_module {
class PageRouteInfo;
}

namespace pos_module {

class SettingProfileCard;

// The "Setting" tab of the desktop dashboard: the profile card and the menu at the left, the view
// of the chosen entry at the right. The choice lives in the page only and starts at "Version Update".
class SettingPage : public core_module::BasePageState {
    Q_OBJECT
public:
    struct Params {
        SettingCubit::Params cubit;
        // 0 or 1 with even chance, drawn once; none: the global random source.
        std::function<int()> randomColorIndex;
    };

    explicit SettingPage(Params params = {}, QWidget* parent = nullptr);
    ~SettingPage() override;

    SettingItem selectedItem() const { return selectedItem_; }
    int badgeColorIndex() const { return badgeColorIndex_; }
    void select(SettingItem item);

    SettingCubit* cubit() const { return cubit_.get(); }
    SettingProfileCard* profileCard() const { return profileCard_; }
    // The menu entry's tap area, named by its title.
    QWidget* menuEntry(SettingItem item) const;
    // The view of the chosen entry (an empty panel where the user module gives none).
    QWidget* currentView() const { return currentView_; }

private:
    QWidget* buildMenu();
    void renderMenu();
    void showView();

    std::shared_ptr<SettingCubit> cubit_;
    SettingItem selectedItem_ = SettingItem::version;
    int badgeColorIndex_ = 0;
    SettingProfileCard* profileCard_ = nullptr;
    std::map<SettingItem, QWidget*> menuEntries_;
    QWidget* viewArea_ = nullptr;
    QWidget* currentView_ = nullptr;
};

// The view an entry shows, new each time.
QWidget* settingItemView(SettingItem item);

// The builder of "SettingRoute".
QWidget* buildSettingRoutePage(const core_module::PageRouteInfo& route);

}  // namespace pos_module
