// The offline rebuild of the enterprise tree for an account of 20 enterprises, 200 companies and
// 5,000 stores: AuthUseCase.loadEnterprises with the server failing, on the real sync thread and
// user database (the worker's reads included), and the assembly of the tree alone.
#include "core_base/generated/l10n/l10n.h"
#include "core_base/src/di/di.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/db/table/app/user_company_table.h"
#include "data_module/src/sync_worker/message/sync_message_types.h"
#include "data_module/src/sync_worker/sync_handler_maps.h"
#include "data_module/src/sync_worker/sync_worker.h"
#include "tools/devserver/dev_server.h"
#include "user_module/src/application/repositories/enterprise_tree.h"
#include "user_module/src/application/use_case/auth_use_case.h"
#include "user_module/src/manager/user_manager.h"
#include "zq_http_kit/src/api_service.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <QApplication>
#include <QEventLoop>
#include <QTemporaryDir>

namespace {

using Json = nlohmann::ordered_json;

// The tree's sizes are divided as integers: 200 / 20 gives 10 companies per enterprise and 5000 /
// 200 gives 25 stores per company. Counts that don't divide evenly would build a smaller tree than
// they state.
constexpr int kTreeEnterprises = 20;
constexpr int kTreeCompanies = 200;
constexpr int kTreeStores = 5000;
constexpr int64_t kTreeUser = 9001;

// Runs a coroutine to its end from plain code by spinning a local event loop until the result is
// there. The driver writes through pointers to this function's locals, which stay valid because
// the function doesn't return before the result is set.
template <class T>
T runTask(QCoro::Task<T> task) {
    std::optional<T> out;
    QEventLoop loop;
    auto drive = [](QCoro::Task<T> t, std::optional<T>* result, QEventLoop* l) -> QCoro::Task<> {
        result->emplace(co_await std::move(t));
        l->quit();
    };
    auto driver = drive(std::move(task), &out, &loop);
    // A task that never suspends has already stored its result and called quit() by now. Quitting
    // a loop that isn't running has no effect, so entering exec() then would wait forever.
    if (!out) loop.exec();
    return std::move(*out);
}

// Enterprises of 10 companies of 25 stores each.
Json generatedTree() {
    Json tree = Json::array();
    int store = 0;
    for (int e = 0; e < kTreeEnterprises; ++e) {
        Json companies = Json::array();
        for (int c = 0; c < kTreeCompanies / kTreeEnterprises; ++c) {
            // Each enterprise has a block of 100 company ids, so the ids stay unique while it
            // holds at most 100 companies: enterprise 3, company 7 gives 10307.
            const std::string companyId = std::to_string(10000 + e * 100 + c);
            Json stores = Json::array();
            // The store counter runs on across companies and enterprises, so store ids go from
            // 500000 to 504999 without repeats.
            for (int s = 0; s < kTreeStores / kTreeCompanies; ++s, ++store)
                stores.push_back({{"id", 500000 + store},
                                  {"companyId", companyId},
                                  {"storeName", "Store " + std::to_string(store)}});
            companies.push_back({{"id", companyId},
                                 {"companyId", std::stoll(companyId)},
                                 {"enterpriseId", 100 + e},
                                 {"companyName", "Company " + companyId},
                                 {"isBan", 0},
                                 {"stores", stores}});
        }
        tree.push_back({{"id", 100 + e},
                        {"enterpriseName", "Enterprise " + std::to_string(e)},
                        {"isBan", 0},
                        {"companyList", companies}});
    }
    return tree;
}

// A signed-in user whose tree an earlier online load mirrored; the server now fails every request.
class TreeRig {
public:
    TreeRig() {
        // Set before the worker starts and the database is opened, so that data paths resolved
        // from XDG_DATA_HOME after this fall in the temporary folder.
        qputenv("XDG_DATA_HOME", dir.path().toUtf8());
        server.start();
        data_module::initDataJsonConvert();
        runTask(core_module::S::load(core_module::intl::Locale("en")));
        api = std::make_shared<zq_http_kit::ApiService>(
            server.baseUrl(), std::vector<std::shared_ptr<zq_http_kit::Interceptor>>{});
        // AuthUseCase is created without arguments below, so these registrations come before its
        // first use.
        core_module::DI::registerSingleton<zq_http_kit::ApiService>(api);
        core_module::DI::registerSingleton<data_module::AbsSyncWorker>(worker);
        core_module::DI::registerSingleton<user_module::UserManager>(users);
        // The worker is passed as a parameter, not captured: parameters are kept in the
        // coroutine's frame, while captures would die with the temporary lambda. The bool is there
        // because runTask needs a value to put in its optional.
        runTask([](data_module::SyncWorker* w) -> QCoro::Task<bool> {
            co_await w->start();
            co_return true;
        }(worker.get()));
        auto opened = runTask(worker->sendMessage(data_module::InitDbMessage{}));
        if (opened.isLeft()) throw std::runtime_error(opened.left().message);
        data_module::UserEntity user;
        user.userId = kTreeUser;
        runTask([](user_module::UserManager* u, data_module::UserEntity e) -> QCoro::Task<bool> {
            co_await u->setUser(e);
            co_return true;
        }(users.get(), user));

        // This answer is used up by a single request: the load below, which fills the local tables
        // with the tree.
        server.addFault({.path = "/api/user/posUserRetailStore/getCompanyPosStore",
                         .body = Json{{"code", "1"}, {"message", "ok"}, {"info", generatedTree()}}.dump(),
                         .times = 1});
        auto mirrored = runTask(user_module::AuthUseCase().loadEnterprises());
        if (mirrored.isLeft()) throw std::runtime_error(mirrored.left().message());
        // Added once the mirroring load has succeeded, because the timed loads can rebuild only
        // what that load stored.
        server.addFault({.status = 502});
    }
    // The worker stops while the singletons are still registered, and the server stops last, after
    // this rig has dropped its client.
    ~TreeRig() {
        worker->stop();
        core_module::DI::unregister<user_module::UserManager>();
        core_module::DI::unregister<data_module::AbsSyncWorker>();
        core_module::DI::unregister<zq_http_kit::ApiService>();
        api.reset();
        server.stop();
    }

    // Members are destroyed in reverse order, so the temporary folder, declared first, is removed
    // after the worker and the server are gone.
    QTemporaryDir dir;
    devserver::DevServer server;
    std::shared_ptr<zq_http_kit::ApiService> api;
    // Member initialisers run before the constructor's body, so the worker object exists before
    // XDG_DATA_HOME is set, but it is started only afterwards.
    std::shared_ptr<data_module::SyncWorker> worker = std::make_shared<data_module::SyncWorker>(
        data_module::SyncWorkerOptions{.syncHandlers = &data_module::syncMessageHandlers});
    std::shared_ptr<user_module::UserManager> users = std::make_shared<user_module::UserManager>();
};

void BM_OfflineEnterpriseRebuild(benchmark::State& state) {
    // Starting the server, opening the database and mirroring the tree all happen here, outside
    // the timed loop.
    TreeRig rig;
    std::size_t stores = 0;
    for (auto _ : state) {
        auto tree = runTask(user_module::AuthUseCase().loadEnterprises());
        if (tree.isLeft()) {
            state.SkipWithError(tree.left().message().c_str());
            return;
        }
        // Counted afresh in each round, so the counter shows the stores of one tree, not a running
        // total. A complete rebuild reports 5000; a lower number means that rows were lost.
        stores = 0;
        for (const auto& e : tree.right())
            for (const auto& c : e.companyList.value_or(data_module::List<data_module::CompanyEntity>{}))
                stores += c.stores.value_or(data_module::List<data_module::StoreEntity>{}).size();
    }
    state.counters["stores"] = static_cast<double>(stores);
}
BENCHMARK(BM_OfflineEnterpriseRebuild)->Unit(benchmark::kMillisecond);

// The assembly alone, from rows as the worker answers them.
void BM_AssembleEnterpriseTree(benchmark::State& state) {
    data_module::initDataJsonConvert();
    const Json tree = generatedTree();
    std::vector<data_module::EnterpriseEntity> enterprises;
    std::vector<data_module::CompanyEntity> companies;
    std::vector<data_module::UserCompanyVO> links;
    std::vector<data_module::StoreEntity> stores;
    std::vector<int64_t> storeIds;
    // Takes the nested tree apart into flat lists, the form that the assembly starts from.
    for (const auto& e : tree) {
        auto enterprise = data_module::EnterpriseEntity::fromJson(e);
        for (auto company :
             enterprise.companyList.value_or(data_module::List<data_module::CompanyEntity>{})) {
            for (const auto& store : company.stores.value_or(data_module::List<data_module::StoreEntity>{})) {
                stores.push_back(store);
                // Dereferencing the id relies on generatedTree giving one to every store.
                storeIds.push_back(*store.id);
            }
            data_module::UserCompanyVO link;
            link.companyId = company.id;
            links.push_back(link);
            // The nested stores are dropped once they are in the flat list, so the company row
            // carries no children and the assembly has to attach them. The enterprise's company
            // list is cleared below for the same reason.
            company.stores.reset();
            companies.push_back(company);
        }
        enterprise.companyList.reset();
        enterprises.push_back(enterprise);
    }
    for (auto _ : state) {
        // Linking is part of each round because the assembly consumes its result by move; the
        // other lists are reused unchanged.
        auto linked = user_module::linkedCompanies(companies, links);
        auto built = user_module::assembleEnterpriseTree(enterprises, std::move(linked), stores, storeIds);
        benchmark::DoNotOptimize(built);
    }
}
BENCHMARK(BM_AssembleEnterpriseTree)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Qt reads the platform name when the application object is constructed, so this must come
    // first. With "offscreen" the benchmark needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // runTask's event loops need an application object, so it is created before any benchmark
    // runs.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
