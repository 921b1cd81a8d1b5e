#include "erp_module/src/more/screen/more_tab_layout_store.h"

#include "core_base/src/di/di.h"
#include "service_module/src/user/open_user_permission.h"
#include "service_module/src/user/user_open_service.h"

#include <algorithm>

namespace erp_module {

namespace {

bool moreTabLayoutHolds(const std::vector<MoreItem>& items, MoreItem item) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

}  // namespace

std::vector<MoreItem> MoreTabLayoutStore::startItems() {
    return {MoreItem::sales, MoreItem::product, MoreItem::customer};
}

std::vector<MoreItem>& MoreTabLayoutStore::middleItems() {
    static std::vector<MoreItem> items = startItems();
    return items;
}

std::vector<MoreItem> MoreTabLayoutStore::allowedItems(const service_module::OpenUserPermission& permission,
                                                       const std::function<bool(MoreItem)>& hasPage) {
    std::vector<MoreItem> allowed;
    for (MoreItem item : kMoreMenuOrder)
        if (permission.has(QString::fromLatin1(moreItemConfig(item).permissionCode)) && hasPage(item))
            allowed.push_back(item);
    return allowed;
}

std::vector<MoreItem> MoreTabLayoutStore::allowedItems() {
    const auto users = core_module::DI::tryGet<service_module::UserOpenService>();
    return allowedItems(users ? users->permission() : service_module::OpenUserPermission{}, &moreItemHasPage);
}

std::vector<MoreItem> MoreTabLayoutStore::normalize(const std::vector<MoreItem>& items,
                                                    const std::vector<MoreItem>& allowed) {
    std::vector<MoreItem> taken;
    for (MoreItem item : items) {
        if (taken.size() == kMiddleItemCount) break;
        if (moreTabLayoutHolds(allowed, item) && !moreTabLayoutHolds(taken, item)) taken.push_back(item);
    }
    for (MoreItem item : allowed) {
        if (taken.size() == kMiddleItemCount) break;
        if (!moreTabLayoutHolds(taken, item)) taken.push_back(item);
    }
    return taken;
}

std::vector<MoreItem> MoreTabLayoutStore::normalize(const std::vector<MoreItem>& items) {
    return normalize(items, allowedItems());
}

void MoreTabLayoutStore::setMiddleItems(const std::vector<MoreItem>& items) {
    middleItems() = normalize(items);
}

std::vector<MoreItem> MoreTabLayoutStore::middleItemsCopy() {
    return middleItems();
}

}  // namespace erp_module
