/*
 * Keeps the dashboard's middle tabs in one process-wide list and moves them to and from the
 * key-value settings. Loading goes from the stored text through decodeStored to setMiddleItems;
 * saving turns the list back into text under a key that ends in the company id. Both load and the
 * repository's save set the list through setMiddleItems, so normalize filters what they bring
 * against the permissions of that moment. The repository sets the list, writes it and then fires
 * the event, and each step depends on the one before.
 */
#include "erp_module/src/more/screen/more_tab_layout_store.h"

#include "core_base/src/base/event_hub.h"
#include "core_base/src/di/di.h"
#include "erp_module/src/route/more_tab_updated_event.h"
#include "service_module/src/user/open_user_permission.h"
#include "service_module/src/user/user_open_service.h"
#include "zq_storage_kit/src/kv_storage_service.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QVariant>

#include <algorithm>
#include <stdexcept>

namespace erp_module {

namespace {

constexpr const char* kMoreTabLayoutKeyPrefix = "erp_more_tab_middle_items";

bool moreTabLayoutHolds(const std::vector<MoreItem>& items, MoreItem item) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

// Empty when no user service is registered; storageKey is then the bare prefix.
QString moreTabLayoutCompanyId() {
    const auto users = core_module::DI::tryGet<service_module::UserOpenService>();
    return users ? users->openUser().companyId : QString();
}

// A stored value of another kind than text reads as unreadable, never as an error.
QCoro::Task<std::optional<std::optional<QString>>> moreTabLayoutRead(
    std::shared_ptr<zq_storage_kit::KVStorageService> storage, QString key) {
    // The two optionals answer different questions: an empty outer one means the value could not
    // be read as text, an empty inner one that nothing is stored. load keeps the current tabs in
    // the first case and falls back to the start items in the second.
    try {
        auto reading = storage->get<QString>(std::move(key));
        co_return co_await std::move(reading);
    } catch (const std::logic_error&) {
        co_return std::nullopt;
    }
}

}  // namespace

std::vector<MoreItem> MoreTabLayoutStore::startItems() {
    return {MoreItem::sales, MoreItem::product, MoreItem::customer};
}

std::vector<MoreItem>& MoreTabLayoutStore::middleItems() {
    // Built on the first call and then shared by every caller. The start items enter unfiltered
    // here, because only setMiddleItems normalises.
    static std::vector<MoreItem> items = startItems();
    return items;
}

std::vector<MoreItem> MoreTabLayoutStore::allowedItems(const service_module::OpenUserPermission& permission,
                                                       const std::function<bool(MoreItem)>& hasPage) {
    std::vector<MoreItem> allowed;
    // Walking the fixed menu order, not the permissions, gives the result its order, which
    // normalize later uses to fill free places.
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
    // The wanted items go first and keep their order. With product, product, sales wanted and
    // customer, sales, deliveries, product allowed, this loop takes product and sales, and the
    // next one adds customer as the third.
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

QString MoreTabLayoutStore::storageKey() {
    return QString::fromLatin1(kMoreTabLayoutKeyPrefix) + moreTabLayoutCompanyId();
}

std::optional<std::vector<MoreItem>> MoreTabLayoutStore::decodeStored(const std::optional<QString>& stored) {
    if (!stored || stored->isEmpty()) return startItems();
    QJsonParseError error;
    const auto document = QJsonDocument::fromJson(stored->toUtf8(), &error);
    // Valid JSON of another shape, such as an object, is refused like broken text. An empty array
    // is accepted: it gives an empty list, which normalize then fills from the allowed items.
    if (error.error != QJsonParseError::NoError || !document.isArray()) return std::nullopt;
    std::vector<MoreItem> items;
    for (const auto& element : document.array()) {
        if (!element.isString()) continue;
        const auto item = moreItemFromName(element.toString());
        if (item && !moreTabLayoutHolds(items, *item)) items.push_back(*item);
    }
    return items;
}

QCoro::Task<> MoreTabLayoutStore::load() {
    const auto storage = core_module::DI::tryGet<zq_storage_kit::KVStorageService>();
    std::optional<QString> stored;
    // Without a storage service `stored` stays empty, so decodeStored answers the start items.
    if (storage) {
        auto reading = moreTabLayoutRead(storage, storageKey());
        const auto read = co_await std::move(reading);
        if (!read) co_return;
        stored = *read;
    }
    if (const auto items = decodeStored(stored)) setMiddleItems(*items);
}

QCoro::Task<bool> MoreTabLayoutStore::save() {
    QJsonArray names;
    // Written by config name, which decodeStored turns back through moreItemFromName, so renaming
    // an item makes its stored entry unknown.
    for (MoreItem item : middleItems()) names.append(QString::fromLatin1(moreItemConfig(item).name));
    const QString text = QString::fromUtf8(QJsonDocument(names).toJson(QJsonDocument::Compact));
    const auto storage = core_module::DI::tryGet<zq_storage_kit::KVStorageService>();
    if (!storage) co_return false;
    auto writing = storage->setValue(storageKey(), QVariant(text));
    co_return co_await std::move(writing);
}

QCoro::Task<bool> MoreTabLayoutRepository::save(std::vector<MoreItem> items) {
    // The store must take the items first, because its save writes the shared list and is given
    // none.
    MoreTabLayoutStore::setMiddleItems(items);
    auto saving = MoreTabLayoutStore::save();
    if (!co_await std::move(saving)) co_return false;
    core_module::EventHub::fire(MoreTabUpdatedEvent{std::move(items)});
    co_return true;
}

}  // namespace erp_module
