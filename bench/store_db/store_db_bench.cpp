// The goods table of a store file holding 100,000 goods: the batch write of 10,000 goods in one
// transaction (rewritten goods and new ones), the bar-code look-up and a page of a name search.
// Each beside its plain anchor: the same rows through one prepared SQLite statement into a store
// file of the same schema, and look-ups on an indexed table of one code (or name) per row or, for
// a piece of a code, on SQLite's trigram index of the codes.
// The keyword pages are timed once the copy they check rows in is read for the goods as they are:
// run between the write cases' repetitions, a repetition timed before gave 3.2x its anchor where
// the others gave 1.6x (a median of 3 then fell either way); each repetition now 1.5-1.6x.
// The rewrite of stored goods: 0.85x -> 0.88x its anchor (12.2k -> 13.0k/s, medians of 5 in three
// turns each) with the replaced rows' ids read once with their sort values and the pairs written in
// one statement per chunk.
#include "data_module/generated/json/json_convert.h"
#include "data_module/src/db/store_database.h"
#include "data_module/src/db/table/store/goods_table.h"
#include "data_module/src/entity/goods_entity.h"
#include "data_module/src/entity/goods_vo.h"
#include "zq_database_kit/src/database/database.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace data_module;

constexpr int64_t kBenchStore = 7;
constexpr int64_t kStoredGoods = 100000;
constexpr int64_t kBatchGoods = 10000;

std::string benchBarcode(int64_t goodsId, int sku) {
    return "69" + std::to_string(10000000 + goodsId * 3 + sku);
}

GoodsEntity benchGoods(int64_t goodsId) {
    GoodsEntity goods;
    GoodsSpuData spu;
    spu.id = goodsId;
    spu.goodsId = goodsId;
    spu.spuCode = "SPU" + std::to_string(goodsId);
    spu.name = "Goods " + std::to_string(goodsId) + " 可口可乐 330ml";
    spu.retailPrice = "3.50";
    spu.currency = "KES";
    spu.publishStatus = goodsId % 10 == 0 ? 0 : 1;
    spu.firstCategoryId = goodsId % 20;
    spu.secondCategoryId = goodsId % 200;
    spu.mainImg = "https://img.example/goods/" + std::to_string(goodsId) + ".png";
    goods.spuData = std::move(spu);
    List<GoodsSkuData> skus;
    for (int i = 0; i < 2; ++i) {
        GoodsSkuData sku;
        sku.id = goodsId * 10 + i;
        sku.skuId = goodsId * 10 + i;
        sku.skuCode = "SKU" + std::to_string(goodsId * 10 + i);
        sku.barcode = benchBarcode(goodsId, i);
        sku.retailPrice = "3.50";
        sku.publishStatus = 1;
        skus.push_back(std::move(sku));
    }
    goods.skuData = std::move(skus);
    return goods;
}

std::vector<GoodsEntity> benchGoodsRange(int64_t first, int64_t count) {
    std::vector<GoodsEntity> list;
    list.reserve(static_cast<std::size_t>(count));
    for (int64_t id = first; id < first + count; ++id) list.push_back(benchGoods(id));
    return list;
}

// One store file with 100,000 goods for the whole program.
struct BenchStore {
    QTemporaryDir dir;
    StoreDatabase db;
    BenchStore() {
        initDataJsonConvert();
        db.openAt(std::filesystem::path(dir.path().toStdString()) / "store_7.db");
        for (int64_t first = 1; first <= kStoredGoods; first += kBatchGoods) {
            const auto list = benchGoodsRange(first, kBatchGoods);
            db.connection()->transaction(
                [&](zq_database_kit::Database& c) { GoodsTable::writeBatch(c, kBenchStore, list); });
        }
    }
    static BenchStore& get() {
        static BenchStore store;
        return store;
    }
};

// Goods already stored (a pull rewriting them): their sort values are read and carried over.
// Of a batch (Release, pinned core): the insert with its triggers 480 ms, the search index's
// unlisting 110 ms, as the anchor's; the pairs' unlisting and writing 75 + 65 ms, the stored rows
// read 30 ms, the rows and their texts made 28 ms, the searched rows 15 ms, which the anchor does
// not do (its rows are made before its measured time).
void BM_WriteStoredGoods(benchmark::State& state) {
    auto& store = BenchStore::get();
    const auto list = benchGoodsRange(40001, kBatchGoods);
    for (auto _ : state) {
        store.db.connection()->transaction([&](zq_database_kit::Database& c) {
            benchmark::DoNotOptimize(GoodsTable::writeBatch(c, kBenchStore, list));
        });
    }
    // as a pull that wrote goods ends: the pages below read merged indexes
    GoodsTable::mergeSearchIndexes(*store.db.connection());
    state.SetItemsProcessed(state.iterations() * kBatchGoods);
}
BENCHMARK(BM_WriteStoredGoods)->Unit(benchmark::kMillisecond);

// New goods beside the 100,000 (removed again outside the measured time).
// Measured (Release, loaded 15-core machine, one pinned core, median of 6 interleaved with the
// anchor): 0.54x the anchor's rate while each goods' stored text was dumped from a tree built for
// it (a quarter of the batch's time); 0.78-0.92x with it written straight from the goods and the
// pairs written a row at a time. The anchor's rows are made before its measured time and it writes
// neither the pairs index nor the searched rows, about a sixth of this batch's time.
void BM_WriteNewGoods(benchmark::State& state) {
    auto& store = BenchStore::get();
    const auto list = benchGoodsRange(kStoredGoods + 1, kBatchGoods);
    for (auto _ : state) {
        store.db.connection()->transaction([&](zq_database_kit::Database& c) {
            benchmark::DoNotOptimize(GoodsTable::writeBatch(c, kBenchStore, list));
        });
        state.PauseTiming();
        store.db.connection()->execute("DELETE FROM goods WHERE good_id > ?", {kStoredGoods});
        state.ResumeTiming();
    }
    GoodsTable::mergeSearchIndexes(*store.db.connection());
    state.SetItemsProcessed(state.iterations() * kBatchGoods);
}
BENCHMARK(BM_WriteNewGoods)->Unit(benchmark::kMillisecond);

// A scanned bar code: the whole code of one SKU (the scan's look-up), and a part of one (the
// "contains" look-up).
// Measured (Release, loaded 15-core machine, one pinned core, median of 5): the whole code 0.036 ms,
// 3.6x the anchor's 0.010 ms, while each goods found was taken apart into its entity; 0.013 ms
// (1.3x) with the stored texts answered as they are.
void BM_BarcodeLookup(benchmark::State& state) {
    auto& store = BenchStore::get();
    const auto table = store.db.call<GoodsTable>();
    const bool whole = state.range(0) == 0;
    const std::string code = whole ? benchBarcode(54321, 1) : benchBarcode(54321, 1).substr(3, 7);
    for (auto _ : state) {
        // the whole code's goods come as their stored texts, as the anchor reads them
        const auto found = whole ? table->queryByWholeBarcode(kBenchStore, code).size()
                                 : table->queryByBarcode(kBenchStore, code).size();
        if (found == 0) state.SkipWithError("the goods was not found");
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_BarcodeLookup)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The goods table once the copy its keyword pages check narrowed rows in is read for the goods as
// they are now. The write cases change the goods between the repetitions of the page cases, and
// until the copy is read again (aside, some 0.1 s per 100,000 goods, on the same pinned core) pages
// go SQLite's way: a page measured then is the one of BM_NamePageShortWordUncopied.
auto settledGoodsTable(BenchStore& store) {
    const auto table = store.db.call<GoodsTable>();
    while (!table->searchedCopySettled()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return table;
}

// A page of a name search with its count: the goods whose name holds a number's text.
// Measured as above: 4.2 ms while every trigram of "Goods" (each in every name) narrowed the rows
// and SQLite sorted them in a temporary b-tree; 1.5 ms narrowed by the rarer trigrams, the
// narrowed rows read once in index order and the page sorted in the table's code; 1.2 ms (2.4x its
// anchor) with the page's stored texts read straight into its goods, not into a page of JSON read
// again. Then a third of what was left went to counting, on every page, the rows of each trigram
// of "Goods 5432" to find the rare ones (about 1 ms): 0.70 ms (1.5x its anchor's 0.45 ms) with each
// term's verdict kept until goods are written.
void BM_NamePage(benchmark::State& state) {
    auto& store = BenchStore::get();
    const auto table = settledGoodsTable(store);
    GoodsVo query;
    query.keyword = "Goods 5432";
    query.page = 1;
    query.size = GoodsTable::kPageSize;
    for (auto _ : state) {
        const auto page = table->queryPage(kBenchStore, query);
        if (page.data.empty()) state.SkipWithError("the page is empty");
        benchmark::DoNotOptimize(page);
    }
}
BENCHMARK(BM_NamePage)->Unit(benchmark::kMillisecond);

// The same with a word too short for the search index's trigrams beside one every name holds: the
// goods whose name holds "10" (some 2,700 of the 100,000).
// Measured (Release, loaded 15-core machine, one pinned core, median of 3): 15.9 ms while the 3,971
// rows the pairs index narrows to were read whole for the check and the count; 9.8 ms with them
// checked in an index holding only the columns the page reads. Most of what was left went to that
// index: its pages read from the file again at every search (SQLite's cache of 2 MiB held a fifth
// of it) and its seeks, each comparing records down four levels of full keys. About 5 ms with a
// larger page cache, those columns in a table keyed by the row id, and one query of the pairs
// index for both the names and the codes. Then a fifth went to a named row built for each of the
// 2,691 rows kept only to be counted and sorted: 4.9 -> 3.8 ms with them read as they come, 3.0 ms
// (4.6x its anchor) with the page's texts read straight into its goods. What is left is mostly
// SQLite's own step through the 3,971 narrowed rows, each a seek and its LIKE conditions: in the
// sqlite3 shell on a copy of this file that join alone, with its filter and no page, takes 2.4-3.8
// ms where the anchor's count takes 0.5 ms (a range of an index, no text checked). Of the page's
// samples, 3% more went to parsing and planning that join again at every page, a LIKE of a bound
// pattern expiring the kept statement at each binding; bound as "LIKE +?" it is prepared once.
// The rest: the narrowed rows' seeks (a fifth of the samples), their LIKE checks and the page's
// texts read into goods (another fifth). A third of the seeks were of unpublished goods (the names
// of ids ending in 0 hold "10"), sought only to be left out: with the pairs index listing none,
// 2.9-3.4 -> 2.2-2.4 ms (3.1x its anchor; program order, CPU time, load of 50 on 15 cores). What is
// left is SQLite's step through the 2,691 rows kept, a seek and two LIKE checks each (1.3 ms of a
// plain program's best on a copy of this file, its FTS query alone 0.3 ms), and the 20 texts read
// into goods (0.5 ms, as the anchor's parse). Run right after BM_WriteNewGoods alone, whose
// removals leave the pairs index in pieces, a page took twice that until the index was merged (a
// pull that wrote goods now merges it, and so do the write cases here when they end).
// Of that step, the LIKE checks took half (0.42 ms in a plain program, the seeks 0.13, the filter's
// columns 0.14): 2.1 -> 1.1 ms (1.7x its anchor; pinned core, load of 10-18 on 15 cores, median of 5)
// with the narrowed rows checked in a copy of the searched columns in memory (some 16 MiB per
// 100,000 goods, read aside in 0.1 s after each change of the goods), and 1.3 -> 1.1 ms more with
// the copy's rows found stepping forward from the last one instead of a search of the whole copy.
void BM_NamePageShortWord(benchmark::State& state) {
    auto& store = BenchStore::get();
    const auto table = settledGoodsTable(store);
    GoodsVo query;
    query.keyword = "Goods 10";
    query.page = 1;
    query.size = GoodsTable::kPageSize;
    int64_t total = 0;
    for (auto _ : state) {
        const auto page = table->queryPage(kBenchStore, query);
        if (page.data.empty()) state.SkipWithError("the page is empty");
        total = page.total.value_or(0);
        benchmark::DoNotOptimize(page);
    }
    state.counters["total"] = static_cast<double>(total);
}
BENCHMARK(BM_NamePageShortWord)->Unit(benchmark::kMillisecond);

// The same page before the copy of the searched columns is read (right after goods were written):
// inside a transaction a page goes SQLite's way. Measured (pinned core, median of 5): 1.9 ms, 3.1x
// BM_AnchorNamePage/1. Its plan has no temporary b-tree (the pairs index, then each row by its id),
// but where the anchor counts a range of one index, this join seeks each of the 2,691 narrowed rows
// and checks its LIKE conditions (in a plain program 0.3 and 0.4 ms; the pairs index 0.2 ms).
void BM_NamePageShortWordUncopied(benchmark::State& state) {
    auto& store = BenchStore::get();
    const auto table = store.db.call<GoodsTable>();
    GoodsVo query;
    query.keyword = "Goods 10";
    query.page = 1;
    query.size = GoodsTable::kPageSize;
    for (auto _ : state) {
        store.db.connection()->transaction([&](zq_database_kit::Database&) {
            const auto page = table->queryPage(kBenchStore, query);
            if (page.data.empty()) state.SkipWithError("the page is empty");
            benchmark::DoNotOptimize(page);
        });
    }
}
BENCHMARK(BM_NamePageShortWordUncopied)->Unit(benchmark::kMillisecond);

// --- plain SQLite anchors ---

// One prepared statement, stepped once per bound row.
class AnchorStatement {
public:
    AnchorStatement(sqlite3* db, const std::string& sql) {
        sqlite3_prepare_v2(db, sql.c_str(), -1, &statement_, nullptr);
    }
    ~AnchorStatement() { sqlite3_finalize(statement_); }
    AnchorStatement(const AnchorStatement&) = delete;
    AnchorStatement& operator=(const AnchorStatement&) = delete;
    sqlite3_stmt* get() const { return statement_; }
    void bind(int index, const zq_database_kit::DbValue& value) {
        if (value.isInt()) {
            sqlite3_bind_int64(statement_, index, *value.toInt());
        } else if (value.isReal()) {
            sqlite3_bind_double(statement_, index, *value.toReal());
        } else if (const auto t = value.toText()) {
            sqlite3_bind_text(statement_, index, t->data(), static_cast<int>(t->size()), SQLITE_TRANSIENT);
        } else {
            sqlite3_bind_null(statement_, index);
        }
    }

private:
    sqlite3_stmt* statement_ = nullptr;
};

// The rows of goods as the table stores them, made outside the measured time.
std::vector<zq_database_kit::DbRow> anchorRows(int64_t first, int64_t count) {
    std::vector<zq_database_kit::DbRow> rows;
    for (const auto& goods : benchGoodsRange(first, count))
        rows.push_back(GoodsTable::toRow(kBenchStore, goods, {}));
    return rows;
}

// The rows in statements of GoodsTable::kWriteChunk rows, each chunk's replaced rows first taken
// out of the search index in ascending order: the least work SQLite can do for this schema (a
// statement per row would flush the search index at every statement).
void anchorWrite(sqlite3* db, const std::vector<zq_database_kit::DbRow>& rows) {
    std::string columns;
    std::string group;
    for (const auto& [column, value] : rows.front()) {
        columns += (columns.empty() ? "`" : ",`") + column + "`";
        group += group.empty() ? "(?" : ",?";
    }
    group += ")";
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (std::size_t first = 0; first < rows.size(); first += GoodsTable::kWriteChunk) {
        const std::size_t end = std::min(rows.size(), first + GoodsTable::kWriteChunk);
        AnchorStatement unindex(
            db,
            "DELETE FROM goods_search WHERE rowid IN (SELECT id FROM goods WHERE store_id = ?1 "
            "AND good_id BETWEEN ?2 AND ?3)");
        unindex.bind(1, kBenchStore);
        unindex.bind(2, rows[first].value("good_id"));
        unindex.bind(3, rows[end - 1].value("good_id"));
        sqlite3_step(unindex.get());
        std::string groups;
        for (std::size_t i = first; i < end; ++i) groups += (i == first ? "" : ",") + group;
        AnchorStatement insert(db, "INSERT OR REPLACE INTO goods (" + columns + ") VALUES " + groups);
        int index = 1;
        for (std::size_t i = first; i < end; ++i)
            for (const auto& [column, value] : rows[i]) insert.bind(index++, value);
        sqlite3_step(insert.get());
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

// A second store file of the same schema holding the same 100,000 goods, written through plain
// SQLite, a table of one bar code (and one name) per row with its index, and a trigram index of
// each goods' codes.
struct AnchorStore {
    QTemporaryDir dir;
    sqlite3* db = nullptr;
    AnchorStore() {
        const auto path = std::filesystem::path(dir.path().toStdString()) / "store_7.db";
        {
            StoreDatabase schema;  // the store's tables, indexes and triggers
            schema.openAt(path);
            schema.close();
        }
        sqlite3_open(path.string().c_str(), &db);
        for (int64_t first = 1; first <= kStoredGoods; first += kBatchGoods)
            anchorWrite(db, anchorRows(first, kBatchGoods));
        sqlite3_exec(
            db,
            "CREATE TABLE codes (code TEXT, name TEXT, meta TEXT);"
            "INSERT INTO codes SELECT substr(bar_code, 1, instr(bar_code, ',') - 1), product_name, meta "
            "FROM goods;"
            "CREATE INDEX codes_code ON codes (code); CREATE INDEX codes_name ON codes (name);"
            "CREATE VIRTUAL TABLE code_trigrams USING fts5(bar_code, tokenize = 'trigram');"
            "INSERT INTO code_trigrams (rowid, bar_code) SELECT id, bar_code FROM goods;",
            nullptr, nullptr, nullptr);
    }
    ~AnchorStore() { sqlite3_close(db); }
    static AnchorStore& get() {
        static AnchorStore store;
        return store;
    }
};

void BM_AnchorWriteStoredGoods(benchmark::State& state) {
    auto& store = AnchorStore::get();
    const auto rows = anchorRows(40001, kBatchGoods);
    for (auto _ : state) anchorWrite(store.db, rows);
    state.SetItemsProcessed(state.iterations() * kBatchGoods);
}
BENCHMARK(BM_AnchorWriteStoredGoods)->Unit(benchmark::kMillisecond);

void BM_AnchorWriteNewGoods(benchmark::State& state) {
    auto& store = AnchorStore::get();
    const auto rows = anchorRows(kStoredGoods + 1, kBatchGoods);
    for (auto _ : state) {
        anchorWrite(store.db, rows);
        state.PauseTiming();
        sqlite3_exec(store.db, "DELETE FROM goods WHERE good_id > 100000", nullptr, nullptr, nullptr);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kBatchGoods);
}
BENCHMARK(BM_AnchorWriteNewGoods)->Unit(benchmark::kMillisecond);

// One code through its index, the row's stored text read.
void BM_AnchorBarcodeIndexed(benchmark::State& state) {
    auto& store = AnchorStore::get();
    AnchorStatement find(store.db, "SELECT meta FROM codes WHERE code = ?");
    const auto code = benchBarcode(54321, 0);
    for (auto _ : state) {
        sqlite3_bind_text(find.get(), 1, code.data(), static_cast<int>(code.size()), SQLITE_STATIC);
        if (sqlite3_step(find.get()) != SQLITE_ROW) state.SkipWithError("the code was not found");
        benchmark::DoNotOptimize(sqlite3_column_text(find.get(), 0));
        sqlite3_reset(find.get());
    }
}
BENCHMARK(BM_AnchorBarcodeIndexed)->Unit(benchmark::kMillisecond);

// The published goods whose codes hold a piece of one, through SQLite's own trigram index of the
// codes alone, each found row's stored text parsed.
void BM_AnchorBarcodeContaining(benchmark::State& state) {
    auto& store = AnchorStore::get();
    AnchorStatement find(store.db,
                         "SELECT meta FROM goods WHERE id IN (SELECT rowid FROM code_trigrams WHERE "
                         "code_trigrams MATCH ?) AND publish_status = 1");
    // a quoted text: the rows holding it whole, not each of its trigrams apart
    const auto piece = "\"" + benchBarcode(54321, 1).substr(3, 7) + "\"";
    for (auto _ : state) {
        sqlite3_bind_text(find.get(), 1, piece.data(), static_cast<int>(piece.size()), SQLITE_STATIC);
        std::vector<nlohmann::json> goods;
        while (sqlite3_step(find.get()) == SQLITE_ROW)
            goods.push_back(
                nlohmann::json::parse(reinterpret_cast<const char*>(sqlite3_column_text(find.get(), 0))));
        sqlite3_reset(find.get());
        if (goods.empty()) state.SkipWithError("the goods was not found");
        benchmark::DoNotOptimize(goods);
    }
}
BENCHMARK(BM_AnchorBarcodeContaining)->Unit(benchmark::kMillisecond);

// The published goods whose name holds both words, counted by a plain statement: those a name page
// of the two words finds (no code holds a space).
int64_t anchorNameMatches(sqlite3* db, const std::string& first, const std::string& second) {
    AnchorStatement count(db,
                          "SELECT COUNT(*) FROM goods WHERE store_id = ?1 AND publish_status = 1 AND "
                          "product_name LIKE ?2 AND product_name LIKE ?3");
    count.bind(1, kBenchStore);
    count.bind(2, "%" + first + "%");
    count.bind(3, "%" + second + "%");
    return sqlite3_step(count.get()) == SQLITE_ROW ? sqlite3_column_int64(count.get(), 0) : 0;
}

// A page of 20 goods with its count, the same shape as a name page of the keyword that
// BM_NamePage (0) or BM_NamePageShortWord (1) asks for: as many goods counted as that keyword finds,
// here a range of the store's (store, goods id) index, and the page's rows read in its order and
// their stored texts parsed.
void BM_AnchorNamePage(benchmark::State& state) {
    auto& store = AnchorStore::get();
    const int64_t matches = anchorNameMatches(store.db, "Goods", state.range(0) == 0 ? "5432" : "10");
    AnchorStatement page(store.db,
                         "SELECT meta FROM goods WHERE store_id = ?1 AND good_id BETWEEN ?2 AND ?3 "
                         "ORDER BY good_id LIMIT 20");
    AnchorStatement count(store.db,
                          "SELECT COUNT(*) FROM goods WHERE store_id = ?1 AND good_id BETWEEN ?2 AND ?3");
    int64_t counted = 0;
    for (auto _ : state) {
        std::vector<nlohmann::json> goods;
        for (auto* statement : {page.get(), count.get()}) {
            sqlite3_bind_int64(statement, 1, kBenchStore);
            sqlite3_bind_int64(statement, 2, 1);
            sqlite3_bind_int64(statement, 3, matches);
        }
        while (sqlite3_step(page.get()) == SQLITE_ROW)
            goods.push_back(
                nlohmann::json::parse(reinterpret_cast<const char*>(sqlite3_column_text(page.get(), 0))));
        if (sqlite3_step(count.get()) == SQLITE_ROW) counted = sqlite3_column_int64(count.get(), 0);
        for (auto* statement : {page.get(), count.get()}) sqlite3_reset(statement);
        if (goods.empty()) state.SkipWithError("the page is empty");
        benchmark::DoNotOptimize(goods);
    }
    state.counters["total"] = static_cast<double>(counted);
}
BENCHMARK(BM_AnchorNamePage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
