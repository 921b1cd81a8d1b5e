// The page reader against files SQLite wrote: every storage class and integer width, rows
// spilling to overflow pages, a damaged root page and a damaged leaf header, freed pages.
#include "zq_database_kit/src/database/page_reader.h"
#include "zq_database_kit/src/database/database.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <map>

namespace zq_database_kit::testing {
namespace {

class PageReaderTest : public ::testing::Test {
public:
    std::filesystem::path path() const { return std::filesystem::path(dir.path().toStdString()) / "t.db"; }
    std::map<int64_t, std::vector<DbValue>> cellsOfFile() const {
        std::map<int64_t, std::vector<DbValue>> cells;
        const auto reader = SqlitePageReader::open(path());
        if (!reader) return cells;
        reader->forEachTableCell([&cells](const PageCell& cell) {
            // the rows of t have three columns and start with their marker
            if (cell.values.size() == 3 && cell.values[1].isText() &&
                cell.values[1].toText()->starts_with("row"))
                cells[cell.rowid] = cell.values;
        });
        return cells;
    }
    int64_t rootPage() {
        auto db = Database::open(path());
        return db->rawQuery("SELECT rootpage FROM sqlite_master WHERE name = 't'")
            .front()
            .value("rootpage")
            .toInt()
            .value_or(0);
    }
    void overwrite(int64_t page, std::size_t at, std::size_t count) {
        std::fstream file(path(), std::ios::binary | std::ios::in | std::ios::out);
        file.seekp(static_cast<std::streamoff>((page - 1) * 4096 + at));
        file << std::string(count, '\xff');
    }
    QTemporaryDir dir;
};

TEST_F(PageReaderTest, ReadsEveryValueAsSqliteStoredIt) {
    const std::vector<DbValue> values = {
        DbValue(),
        DbValue(int64_t{0}),
        DbValue(int64_t{1}),
        DbValue(int64_t{-2}),
        DbValue(int64_t{300}),
        DbValue(int64_t{-70000}),
        DbValue(int64_t{1} << 30),
        DbValue(int64_t{-(int64_t{1} << 40)}),
        DbValue(INT64_MIN),
        DbValue(2.5),
        DbValue(std::string("text")),
        DbValue(DbValue::Blob{0, 1, 255}),
        DbValue(std::string(10000, 'o')),
    };
    {
        auto db = Database::open(path());
        db->execute("CREATE TABLE t (id INTEGER PRIMARY KEY, marker TEXT, v)");
        for (std::size_t i = 0; i < values.size(); ++i)
            db->execute("INSERT INTO t (marker, v) VALUES (?, ?)", {"row" + std::to_string(i), values[i]});
    }
    const auto cells = cellsOfFile();
    ASSERT_EQ(cells.size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& cell = cells.at(static_cast<int64_t>(i + 1));
        EXPECT_TRUE(cell[0].isNull()) << "the row id alias is stored as NULL";
        EXPECT_EQ(cell[2], values[i]);
    }
}

// Each damage overwrites 32 bytes at the start of a page; the rows on the leaves read still, and
// a deleted row on a freed page does not come back.
TEST_F(PageReaderTest, FindsTheRowsOfTheLeavesPastADamagedPage) {
    const std::string filler(2000, '.');
    {
        auto db = Database::open(path());
        db->execute("PRAGMA secure_delete = OFF");
        db->execute("CREATE TABLE t (id INTEGER PRIMARY KEY, marker TEXT, v)");
        for (int i = 1; i <= 40; ++i)
            db->execute("INSERT INTO t (marker, v) VALUES (?, ?)", {"row" + std::to_string(i), filler});
        db->execute("DELETE FROM t WHERE id > 30");
    }
    const auto root = rootPage();
    std::string pristine;
    {
        std::ifstream in(path(), std::ios::binary);
        pristine.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const auto marker = pristine.find("row7");
    ASSERT_NE(marker, std::string::npos);
    const auto leaf = static_cast<int64_t>(marker / 4096 + 1);
    struct Case {
        const char* name;
        int64_t page;
        bool freeListKnown;  // without the file's header the freed pages read as any other
    };
    for (const Case c : {Case{"the root page", root, true}, Case{"a leaf's header", leaf, true},
                         Case{"the file header", 1, false}}) {
        SCOPED_TRACE(c.name);
        std::ofstream(path(), std::ios::binary | std::ios::trunc) << pristine;
        overwrite(c.page, 0, 32);
        const auto cells = cellsOfFile();
        for (int64_t id = 1; id <= 30; ++id) EXPECT_TRUE(cells.contains(id)) << id;
        if (c.freeListKnown) {
            EXPECT_EQ(cells.rbegin()->first, 30) << "the deleted rows stay deleted";
        }
    }
}

}  // namespace
}  // namespace zq_database_kit::testing
