#pragma once

#include <QKeySequence>
#include <QList>

#include <functional>
#include <map>
#include <optional>
#include <vector>

class QShortcut;
class QWidget;

namespace pos_module {

// Application-wide keyboard shortcuts on the main window: each registration answers a handle,
// or none when a key is taken already; unregistering a handle destroys its keys once.
class HotKeyService {
public:
    using Handle = int;

    explicit HotKeyService(QWidget* window);
    ~HotKeyService();
    HotKeyService(const HotKeyService&) = delete;
    HotKeyService& operator=(const HotKeyService&) = delete;

    // One handle for all the sequences (the same key on other layouts or keypads).
    std::optional<Handle> registerKey(const QList<QKeySequence>& keys, std::function<void()> handler);
    void unregister(Handle handle);
    bool isRegistered(Handle handle) const { return shortcuts_.count(handle) > 0; }
    int registeredCount() const { return static_cast<int>(shortcuts_.size()); }

private:
    bool isTaken(const QKeySequence& key) const;

    QWidget* window_;
    Handle next_ = 1;
    std::map<Handle, std::vector<QShortcut*>> shortcuts_;
};

}  // namespace pos_module
