// A page of the member list with a search keyword, over an enterprise database of 50,000 members of
// the signed-in company, through the member repository and the real sync thread: the member tab asks
// for one on every pause in typing. Goal: under 50 ms a page.
#include "core_base/src/di/di.h"
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/entity/member_entity.h"
#include "data_module/src/sync_worker/message/main_messages.h"
#include "data_module/src/sync_worker/sync_handler_maps.h"
#include "data_module/src/sync_worker/sync_worker.h"
#include "pos_module/src/repository/member_repository.h"
#include "pos_module/src/repository/pos_session.h"
#include "tests/support/await_task.h"
#include "zq_database_kit/src/database/database.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <array>
#include <filesystem>
#include <memory>

namespace {

// Set once for both the fill and the figures quoted here: 50,000 members spread over eight first
// names give 6,250 of each.
constexpr int kBenchMembers = 50000;
// Shared by BenchSession and the rows written by fill. The two have to agree, or the rows would
// belong to a company other than the signed-in one.
constexpr const char* kBenchCompanyId = "1870";

// Fixed identity of the signed-in user. Enterprise 12 and store 311 are the numbers in the
// database file names that MemberBenchWorld opens, and 311 is also the store_id of each row, so
// change them together.
class BenchSession : public pos_module::PosSession {
public:
    int64_t userId() const override { return 1; }
    std::string companyId() const override { return kBenchCompanyId; }
    std::optional<int64_t> enterpriseId() const override { return 12; }
    int64_t storeId() const override { return 311; }
};

// The sync thread with the application's handlers over an enterprise database of 50,000 members.
struct MemberBenchWorld {
    // Declared first because members are destroyed in reverse order: the repository and the worker
    // are gone before the directory with the database files is removed.
    QTemporaryDir dir;
    data_module::SyncWorker worker{
        data_module::SyncWorkerOptions{.syncHandlers = &data_module::syncMessageHandlers}};
    std::unique_ptr<pos_module::MemberRepository> repository;
    // Becomes true only at the end of the constructor. The benchmark reads it before touching
    // repository, which is still null when the set-up stopped early.
    bool ok = false;

    MemberBenchWorld() {
        // Set before the worker starts, so that a data path looked up through this variable lands
        // in the temporary directory and not in the user's own data.
        qputenv("XDG_DATA_HOME", dir.path().toUtf8());
        data_module::initDataJsonConvert();
        pavu_test::await(worker.start());
        const std::filesystem::path folder = std::filesystem::path(dir.path().toStdString()) / "db";
        data_module::InitStoreDbMessage init;
        init.enterpriseDbPath = (folder / "enterprise_12.db").string();
        init.storeDbPath = (folder / "store_311.db").string();
        // Has to come before fill, which only inserts and relies on the member table being there
        // already. A Left ends the constructor with nothing registered and ok still false.
        if (pavu_test::await(worker.sendMessage<data_module::JsonValue>(std::move(init))).isLeft()) return;
        fill(folder / "enterprise_12.db");
        // The worker is a member of this struct, so the shared pointer gets a deleter that does
        // nothing. With the default one, dropping the last reference would delete an object that
        // was never allocated on its own.
        core_module::DI::registerSingleton<data_module::AbsSyncWorker>(
            std::shared_ptr<data_module::AbsSyncWorker>(&worker, [](data_module::AbsSyncWorker*) {}));
        core_module::DI::registerSingleton<pos_module::PosSession>(std::make_shared<BenchSession>());
        // Made after both registrations, as it is handed neither the worker nor the session.
        repository = std::make_unique<pos_module::MemberRepository>(nullptr);
        ok = true;
    }
    // Takes the session and the worker out of DI before stopping the worker, so that nobody can
    // still fetch a stopped one there. The repository outlives this body but is destroyed ahead of
    // the worker, being declared after it.
    ~MemberBenchWorld() {
        core_module::DI::unregister<pos_module::PosSession>();
        core_module::DI::unregister<data_module::AbsSyncWorker>();
        worker.stop();
    }

    static void fill(const std::filesystem::path& file) {
        static constexpr std::array<const char*, 8> kFirstNames{"Amina",  "Brian", "Carol",  "David",
                                                                "Esther", "Faith", "George", "Halima"};
        auto db = zq_database_kit::Database::open(file);
        // One transaction around the whole loop: the set-up pays for a single commit instead of
        // 50,000.
        db->transaction([](zq_database_kit::Database& txn) {
            for (int i = 0; i < kBenchMembers; ++i) {
                // The product is taken before the remainder, and the step of 37 gives each member
                // a different number. Member 2 gets 0710000074 and the last one, 49,999, gets
                // 0711849963, so all have ten digits.
                const std::string phone = "07" + std::to_string(10000000 + i * 37 % 90000000);
                txn.insert("member",
                           zq_database_kit::DbRow{{"store_id", 311},
                                                  {"company_id", std::string(kBenchCompanyId)},
                                                  {"member_id", 100000 + i},
                                                  {"name", std::string(kFirstNames[i % kFirstNames.size()]) +
                                                               " " + std::to_string(i)},
                                                  {"phone", phone},
                                                  {"email", "member" + std::to_string(i) + "@example.com"}});
            }
        });
    }
};

// Built on the first call, which must come after main has created the application object. It lives
// on the heap so that main decides when it ends, instead of static destruction after the
// application is gone.
MemberBenchWorld& world() {
    static auto* made = new MemberBenchWorld;
    return *made;
}

// arg 0: "Amina" (one member in eight), 1: a phone fragment, 2: a keyword no member has.
void BM_MemberSelectPageWithKeyword(benchmark::State& state) {
    static constexpr std::array<const char*, 3> kKeywords{"Amina", "0712", "Zebedee"};
    // Fetched ahead of the timed loop: the first run pays for the fill outside the measurement,
    // and the other keywords reuse the same database.
    auto& w = world();
    if (!w.ok) {
        state.SkipWithError("the enterprise database did not open");
        return;
    }
    const std::string keyword = kKeywords[static_cast<size_t>(state.range(0))];
    int64_t rows = 0;
    for (auto _ : state) {
        auto page = pavu_test::await(w.repository->getMemberPage(2, keyword));
        if (!page) {
            state.SkipWithError("no page");
            return;
        }
        // Keeps the size of the last page for the counter, which shows next to the time whether
        // the keyword found anything.
        rows = static_cast<int64_t>(page->data.size());
    }
    state.SetLabel(keyword);
    state.counters["rows"] = static_cast<double>(rows);
}
// Real time, because the query runs on the sync thread and the CPU time of the waiting benchmark
// thread would leave it out. The range 0 to 2 must stay within kKeywords.
BENCHMARK(BM_MemberSelectPageWithKeyword)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Destroyed while the application object still exists. This has to be the last use: world()
    // keeps its pointer and would hand out the freed object.
    delete &world();
    benchmark::Shutdown();
    return 0;
}
