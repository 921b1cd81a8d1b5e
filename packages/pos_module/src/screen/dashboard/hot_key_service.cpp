/*
 * Binds key sequences to handlers through application-wide QShortcut objects, grouped under one
 * integer handle so that a whole group is made and destroyed together. Each key is checked against
 * the existing groups before the first shortcut is created, so a refused registration leaves
 * nothing behind.
 */
#include "pos_module/src/screen/dashboard/hot_key_service.h"

#include <QShortcut>
#include <QWidget>

#include <memory>

namespace pos_module {

HotKeyService::HotKeyService(QWidget* window) : window_(window) {}

// Reads begin() anew each round, because unregister erases the entry that the previous iterator
// pointed to.
HotKeyService::~HotKeyService() {
    while (!shortcuts_.empty()) unregister(shortcuts_.begin()->first);
}

bool HotKeyService::isTaken(const QKeySequence& key) const {
    for (const auto& [handle, list] : shortcuts_)
        for (const auto* shortcut : list)
            if (shortcut->key() == key) return true;
    return false;
}

std::optional<HotKeyService::Handle> HotKeyService::registerKey(const QList<QKeySequence>& keys,
                                                                std::function<void()> handler) {
    if (!window_ || keys.isEmpty()) return std::nullopt;
    for (const auto& key : keys)
        if (key.isEmpty() || isTaken(key)) return std::nullopt;
    const Handle handle = next_++;
    auto shared = std::make_shared<std::function<void()>>(std::move(handler));
    auto& list = shortcuts_[handle];
    for (const auto& key : keys) {
        auto* shortcut = new QShortcut(key, window_);
        shortcut->setContext(Qt::ApplicationShortcut);
        shortcut->setAutoRepeat(false);
        // The shortcuts of a group share one handler object, which lives until the last of their
        // connections is gone.
        QObject::connect(shortcut, &QShortcut::activated, shortcut, [shared] { (*shared)(); });
        list.push_back(shortcut);
    }
    return handle;
}

void HotKeyService::unregister(Handle handle) {
    const auto found = shortcuts_.find(handle);
    if (found == shortcuts_.end()) return;
    for (auto* shortcut : found->second) delete shortcut;
    shortcuts_.erase(found);
}

}  // namespace pos_module
