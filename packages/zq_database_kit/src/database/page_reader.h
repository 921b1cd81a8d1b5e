#pragma once

#include "zq_database_kit/src/database/db_value.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zq_database_kit {

// A row of some table, read from a leaf page of the file's bytes without SQLite.
struct PageCell {
    uint32_t page = 0;  // 1-based, as SQLite counts
    int64_t rowid = 0;
    std::vector<DbValue> values;  // in column order; a rowid alias column reads NULL, as stored
    bool operator==(const PageCell&) const = default;
};

// Reads a SQLite file below SQL: the cells of its table leaf pages in the documented record
// format, following overflow chains. It needs neither the schema nor the root pages, so a file
// whose root or interior pages are damaged still gives the rows its leaves hold. A page whose
// header is damaged is searched for whole cells. Pages on the free list are skipped when the
// file's header says which they are.
class SqlitePageReader {
public:
    // Empty when the file can't be read or is too small to hold a page.
    static std::optional<SqlitePageReader> open(const std::filesystem::path& path);

    uint32_t pageSize() const { return pageSize_; }
    uint32_t pageCount() const { return static_cast<uint32_t>(bytes_.size() / pageSize_); }
    void forEachTableCell(const std::function<void(const PageCell&)>& visit) const;

private:
    explicit SqlitePageReader(std::string bytes) : bytes_(std::move(bytes)) {}
    bool headerReads() const;
    uint32_t guessPageSize();
    std::vector<bool> freePages() const;
    // The cell at `offset` of the page, whole with its overflow; empty when the bytes there are no cell.
    std::optional<PageCell> cellAt(uint32_t page, uint32_t offset) const;
    bool isTableLeaf(uint32_t page) const;
    void leafCells(uint32_t page, const std::function<void(const PageCell&)>& visit) const;
    void searchCells(uint32_t page, const std::function<void(const PageCell&)>& visit) const;

    std::string bytes_;
    uint32_t pageSize_ = 4096;
    uint32_t usable_ = 4096;
};

}  // namespace zq_database_kit
