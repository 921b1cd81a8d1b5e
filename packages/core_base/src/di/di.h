#pragma once

#include <QCoro/QCoroTask>

#include <coroutine>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace core_module {

// The service locator. Every execution context (thread) has its own registry: the UI thread
// and the sync worker never see each other's services.
//   DI::registerSingleton<AppLogger>(logger);
//   DI::get<AppLogger>()->info("...");
class DI {
public:
    template <class T>
    static void registerSingleton(std::shared_ptr<T> instance) {
        auto& e = registry().entry(typeid(T));
        e.instance = std::move(instance);
        e.ready = true;
    }

    // Made at the first lookup.
    template <class T>
    static void registerLazySingleton(std::function<std::shared_ptr<T>()> make) {
        auto& e = registry().entry(typeid(T));
        e.make = [make = std::move(make)]() -> std::shared_ptr<void> { return make(); };
    }

    // A new instance at every lookup.
    template <class T>
    static void registerFactory(std::function<std::shared_ptr<T>()> make) {
        auto& e = registry().entry(typeid(T));
        e.factory = true;
        e.make = [make = std::move(make)]() -> std::shared_ptr<void> { return make(); };
    }

    // Made by an asynchronous start-up step, started at once; lookups before it finished are a
    // bug of the caller, await allReady() or getAsync() first.
    template <class T>
    static void registerSingletonAsync(std::function<QCoro::Task<std::shared_ptr<T>>()> make) {
        auto& e = registry().entry(typeid(T));
        e.makeAsync = [make = std::move(make)]() -> QCoro::Task<std::shared_ptr<void>> {
            co_return co_await make();
        };
        registry().startAsync(typeid(T));
    }

    template <class T>
    static std::shared_ptr<T> get() {
        return std::static_pointer_cast<T>(registry().resolve(typeid(T), typeName<T>()));
    }

    // Null when nothing usable is registered; for callers that can do without the service.
    template <class T>
    static std::shared_ptr<T> tryGet() {
        auto& r = registry();
        if (!r.isReady(typeid(T))) return nullptr;
        return std::static_pointer_cast<T>(r.resolve(typeid(T), typeName<T>()));
    }

    template <class T>
    static QCoro::Task<std::shared_ptr<T>> getAsync() {
        co_await registry().waitFor(typeid(T));
        co_return get<T>();
    }

    template <class T>
    static bool isRegistered() {
        return registry().contains(typeid(T));
    }

    template <class T>
    static bool isReady() {
        return registry().isReady(typeid(T));
    }

    template <class T>
    static void unregister() {
        registry().remove(typeid(T));
    }

    // Drops the instance of a lazy singleton; the next lookup makes a new one. Others are left alone.
    template <class T>
    static void resetLazySingleton() {
        registry().resetLazy(typeid(T));
    }

    // Completes when every asynchronous singleton registered so far is made.
    static QCoro::Task<> allReady();

    // Drops every registration of the calling context.
    static void reset();

private:
    struct Entry {
        std::shared_ptr<void> instance;
        std::function<std::shared_ptr<void>()> make;
        std::function<QCoro::Task<std::shared_ptr<void>>()> makeAsync;
        bool factory = false;
        bool ready = false;
        bool pending = false;
    };

    class Registry {
    public:
        Entry& entry(std::type_index type);
        bool contains(std::type_index type) const { return entries_.contains(type); }
        bool isReady(std::type_index type) const;
        std::shared_ptr<void> resolve(std::type_index type, const std::string& name);
        void remove(std::type_index type);
        void resetLazy(std::type_index type);
        void startAsync(std::type_index type);
        QCoro::Task<> waitFor(std::type_index type);
        void clear();

    private:
        friend class DI;
        struct Waiter;
        QCoro::Task<> runAsync(std::type_index type, std::shared_ptr<Entry> keep);
        void wakeWaiters();

        std::unordered_map<std::type_index, std::shared_ptr<Entry>> entries_;
        std::vector<std::coroutine_handle<>> waiters_;
    };

    static Registry& registry();

    template <class T>
    static std::string typeName() {
        return typeid(T).name();
    }
};

}  // namespace core_module
