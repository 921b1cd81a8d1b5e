// Merging one member pull of 5,000 members into a member table of 20,000 rows: 2,500 matched by
// id, 1,000 by phone (half of those with a local change), 1,500 new; one transaction, 5 chunks.
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/db/enterprise_database.h"
#include "data_module/src/db/table/enterprise/member_table.h"
#include "data_module/src/entity/member_entity.h"
#include "zq_database_kit/src/database/database.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <string>
#include <vector>

namespace {

using namespace data_module;

// Fills a temporary database, builds the pulled list in memory and then times only the merge of
// that list through MemberTable. Stored and pulled members come from the same two builders, so ids
// and phones alone decide which rows meet. After each round the added rows and the newly given
// server ids are taken out again with the clock paused.
constexpr int kStoredMembers = 20000;

MemberEntity benchMember(int64_t id, const std::string& phone) {
    MemberEntity member;
    member.id = id;
    member.phone = phone;
    member.name = std::string("Member ").append(std::to_string(id));
    member.storeId = 7;
    member.storeName = "Main street";
    member.number = std::string("M").append(std::to_string(id));
    member.actual = "120.50";
    member.userId = 31;
    member.userName = "Cashier One";
    member.registerDate = "2023-02-02";
    member.lastOrderTime = "2024-03-02 09:01:00";
    member.status = true;
    return member;
}

// One phone per n, ten digits long while n stays below 90,000,000: 19000 gives 0710019000.
std::string benchPhone(int64_t n) {
    return std::string("07").append(std::to_string(10000000 + n));
}

void BM_MergePulledMembers(benchmark::State& state) {
    initDataJsonConvert();
    // Declared before the database, so it is destroyed after it and the directory outlives the
    // open file.
    QTemporaryDir dir;
    EnterpriseDatabase db;
    if (!db.openAt(dir.filePath("enterprise_1.db").toStdString())) {
        state.SkipWithError("the enterprise database did not open");
        return;
    }
    auto& conn = *db.connection();
    conn.transaction([](zq_database_kit::Database& txn) {
        for (int64_t i = 0; i < kStoredMembers; ++i) {
            // the last 1,000 rows carry no server id: the pull finds them by phone
            MemberEntity stored = benchMember(i < kStoredMembers - 1000 ? 100000 + i : 0, benchPhone(i));
            // benchMember takes a plain number, so the id is cleared afterwards; these rows are
            // all named Member 0.
            if (i >= kStoredMembers - 1000) stored.id = std::nullopt;
            auto row = MemberTable::toRow(stored, "1870", "Pavu Ltd");
            row.set("publish_status", i % 2 == 0 ? 1 : 0);
            txn.insert("member", row);
        }
    });

    std::vector<MemberEntity> pulled;
    // Every seventh stored id, up to 117493, which stays inside the 19,000 rows that have one.
    for (int64_t i = 0; i < 2500; ++i) pulled.push_back(benchMember(100000 + i * 7, benchPhone(i * 7)));
    for (int64_t i = kStoredMembers - 1000; i < kStoredMembers; ++i)
        pulled.push_back(benchMember(900000 + i, benchPhone(i)));
    for (int64_t i = 0; i < 1500; ++i) pulled.push_back(benchMember(500000 + i, benchPhone(500000 + i)));

    auto table = db.call<MemberTable>();
    for (auto _ : state) {
        if (!table->upsertPulled("1870", "Pavu Ltd", pulled, "2024-03-05 10:20:00")) {
            state.SkipWithError("the merge failed");
            break;
        }
        state.PauseTiming();
        // the next round finds the same table again
        conn.execute("DELETE FROM member WHERE id > ?", {kStoredMembers});
        // Both statements count on row ids running from 1 to 20,000 in insertion order. With the
        // merged-in rows already deleted, this one touches just the phone rows, 19,001 to 20,000.
        conn.execute("UPDATE member SET member_id = NULL WHERE id > ?", {kStoredMembers - 1000});
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pulled.size()));
}
BENCHMARK(BM_MergePulledMembers)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
