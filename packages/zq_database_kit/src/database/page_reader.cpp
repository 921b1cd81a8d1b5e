/*
 * Loads a whole SQLite file into memory and hands its table rows to a callback without using
 * SQLite. open() settles the page size first, from the file header or else by trying powers of
 * two, since page offsets and the page count derive from it. forEachTableCell() then walks the
 * pages that are not free, reading table leaves by their cell pointers and unrecognised pages by
 * trying offset after offset. Both ways end in cellAt(), which gathers a payload across its
 * overflow pages and lets decodeRecord() turn it into values or reject it.
 */
#include "zq_database_kit/src/database/page_reader.h"

#include <bit>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>

namespace zq_database_kit {

namespace {

constexpr uint8_t kTableLeaf = 0x0d;
constexpr std::size_t kFileHeader = 100;

// Big-endian, as the file format stores its integers: 0x10 0x00 gives 4096. The cast to uint8_t
// comes first because a signed char of 0x80 or more would spread its sign bits over the result.
uint32_t readU16(const std::string& bytes, std::size_t at) {
    return (static_cast<uint8_t>(bytes[at]) << 8) | static_cast<uint8_t>(bytes[at + 1]);
}

uint32_t readU32(const std::string& bytes, std::size_t at) {
    return (readU16(bytes, at) << 16) | readU16(bytes, at + 2);
}

// A varint of the record format at `at`, not reading past `end`; its length in `length`.
std::optional<uint64_t> readVarint(const std::string& bytes, std::size_t at, std::size_t end,
                                   uint32_t& length) {
    // Each byte gives seven bits, and a set high bit says that another follows: 0x81 0x00 gives 1,
    // then 1 << 7 | 0 = 128, with length 2.
    uint64_t value = 0;
    for (uint32_t i = 0; i < 9; ++i) {
        if (at + i >= end) return std::nullopt;
        const auto byte = static_cast<uint8_t>(bytes[at + i]);
        if (i == 8) {
            // The ninth byte gives all its eight bits, 8 * 7 + 8 = 64, so a negative rowid fits as
            // well.
            value = (value << 8) | byte;
            length = 9;
            return value;
        }
        value = (value << 7) | (byte & 0x7f);
        if (!(byte & 0x80)) {
            length = i + 1;
            return value;
        }
    }
    return std::nullopt;
}

// The body size of a serial type; empty for the two reserved types.
std::optional<uint64_t> serialSize(uint64_t type) {
    static constexpr uint64_t kFixed[] = {0, 1, 2, 3, 4, 6, 8, 8, 0, 0};
    if (type < 10) return kFixed[type];
    if (type < 12) return std::nullopt;
    // From 12 on, even types are blobs and odd ones texts: 12 and 13 are both empty, 23 is a text
    // of (23 - 12) / 2 = 5 bytes.
    return (type - 12) / 2;
}

DbValue serialValue(uint64_t type, const std::string& payload, std::size_t at) {
    if (type == 0) return DbValue();
    if (type == 8) return DbValue(int64_t{0});
    if (type == 9) return DbValue(int64_t{1});
    const auto size = *serialSize(type);
    if (type <= 7) {
        uint64_t raw = 0;
        for (uint64_t i = 0; i < size; ++i) raw = (raw << 8) | static_cast<uint8_t>(payload[at + i]);
        if (type == 7) return DbValue(std::bit_cast<double>(raw));
        // One byte 0xff gives a shift of 56: it moves to the top, where its high bit is the sign,
        // and comes back as -1.
        const unsigned shift = 64 - 8 * static_cast<unsigned>(size);  // sign-extended big-endian
        return DbValue(static_cast<int64_t>(raw << shift) >> shift);
    }
    if (type % 2 == 1) return DbValue(payload.substr(at, size));
    return DbValue(DbValue::Blob(payload.begin() + static_cast<std::ptrdiff_t>(at),
                                 payload.begin() + static_cast<std::ptrdiff_t>(at + size)));
}

// The record's columns, when its header and body account for the payload exactly.
std::optional<std::vector<DbValue>> decodeRecord(const std::string& payload) {
    uint32_t length = 0;
    const auto headerSize = readVarint(payload, 0, payload.size(), length);
    if (!headerSize || *headerSize < length || *headerSize > payload.size()) return std::nullopt;
    std::vector<uint64_t> types;
    std::size_t at = length;
    uint64_t body = 0;
    while (at < *headerSize) {
        const auto type = readVarint(payload, at, *headerSize, length);
        if (!type) return std::nullopt;
        const auto size = serialSize(*type);
        if (!size) return std::nullopt;
        types.push_back(*type);
        body += *size;
        at += length;
    }
    // For example 03 01 0f 05 61: a header of 3 bytes, an integer of 1 byte and a text of (15 -
    // 12) / 2 = 1 byte make 5 bytes, read as 5 and "a".
    if (types.empty() || *headerSize + body != payload.size()) return std::nullopt;
    std::vector<DbValue> values;
    values.reserve(types.size());
    at = *headerSize;
    for (const auto type : types) {
        values.push_back(serialValue(type, payload, at));
        at += *serialSize(type);
    }
    return values;
}

}  // namespace

std::optional<SqlitePageReader> SqlitePageReader::open(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    SqlitePageReader reader(
        std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    if (reader.bytes_.size() < 512) return std::nullopt;
    if (reader.headerReads()) {
        const auto size = readU16(reader.bytes_, 16);
        reader.pageSize_ = size == 1 ? 65536 : size;
        const auto reserved = static_cast<uint8_t>(reader.bytes_[20]);
        reader.usable_ = reader.pageSize_ - reserved;
    } else {
        reader.pageSize_ = reader.guessPageSize();
        reader.usable_ = reader.pageSize_;
    }
    // guessPageSize() answers 0 when no size divides the file; pageCount() divides by the page
    // size, so such a reader must not leave here.
    if (reader.pageSize_ == 0 || reader.bytes_.size() < reader.pageSize_) return std::nullopt;
    return reader;
}

bool SqlitePageReader::headerReads() const {
    if (std::memcmp(bytes_.data(), "SQLite format 3\0", 16) != 0) return false;
    // The two-byte field can't hold 65536, which is stored as 1.
    const auto size = readU16(bytes_, 16);
    const uint32_t pageSize = size == 1 ? 65536 : size;
    if (pageSize < 512 || !std::has_single_bit(pageSize)) return false;
    // The limit on the reserved bytes keeps usable_ above 256, so the subtractions in cellAt()
    // can't wrap below zero.
    return static_cast<uint8_t>(bytes_[20]) < pageSize / 2 && bytes_.size() % pageSize == 0;
}

// The page size under which most pages read as table leaves.
uint32_t SqlitePageReader::guessPageSize() {
    uint32_t best = 0;
    uint32_t bestLeaves = 0;
    for (uint32_t size = 512; size <= 65536; size *= 2) {
        if (bytes_.size() % size != 0) continue;
        pageSize_ = usable_ = size;
        uint32_t leaves = 0;
        for (uint32_t page = 1; page <= pageCount(); ++page) leaves += isTableLeaf(page);
        // On a tie the smaller size stays, and the first size that divides the file is taken even
        // with no leaf at all.
        if (best == 0 || leaves > bestLeaves) {
            best = size;
            bestLeaves = leaves;
        }
    }
    return best;
}

std::vector<bool> SqlitePageReader::freePages() const {
    std::vector<bool> free(pageCount() + 1, false);
    if (!headerReads()) return free;
    const auto inRange = [this](uint32_t page) { return page >= 2 && page <= pageCount(); };
    uint32_t trunk = readU32(bytes_, 32);
    // A trunk page holds the next trunk's number, a leaf count and then the leaf numbers. A trunk
    // already marked ends the walk, so a damaged list that loops can't run forever.
    for (uint32_t steps = 0; inRange(trunk) && !free[trunk] && steps < pageCount(); ++steps) {
        free[trunk] = true;
        const std::size_t start = std::size_t{trunk - 1} * pageSize_;
        const auto leaves = std::min<uint32_t>(readU32(bytes_, start + 4), (usable_ - 8) / 4);
        for (uint32_t i = 0; i < leaves; ++i) {
            const auto leaf = readU32(bytes_, start + 8 + 4 * i);
            if (inRange(leaf)) free[leaf] = true;
        }
        trunk = readU32(bytes_, start);
    }
    return free;
}

std::optional<PageCell> SqlitePageReader::cellAt(uint32_t page, uint32_t offset) const {
    const std::size_t start = std::size_t{page - 1} * pageSize_;
    const std::size_t end = start + usable_;
    std::size_t at = start + offset;
    uint32_t length = 0;
    const auto payloadSize = readVarint(bytes_, at, end, length);
    if (!payloadSize || *payloadSize == 0 || *payloadSize > bytes_.size()) return std::nullopt;
    at += length;
    const auto rowid = readVarint(bytes_, at, end, length);
    if (!rowid) return std::nullopt;
    at += length;
    // how much of the payload lies on the page, as SQLite splits it
    const uint64_t maxLocal = usable_ - 35;
    const uint64_t minLocal = (usable_ - 12) * 32 / 255 - 23;
    uint64_t local = *payloadSize;
    if (local > maxLocal) {
        // With 4096 usable bytes maxLocal is 4061 and minLocal 489. A payload of 5000 gives 489 +
        // 4511 % 4092 = 908 bytes here and 4092 in one full overflow page; one of 4100 gives 489 +
        // 3611 = 4100, over the limit, so only 489 stay here.
        const uint64_t spill = minLocal + (*payloadSize - minLocal) % (usable_ - 4);
        local = spill <= maxLocal ? spill : minLocal;
    }
    const bool overflows = local < *payloadSize;
    if (at + local + (overflows ? 4 : 0) > end) return std::nullopt;
    // the record's header lies on the page: a stray byte run rarely gets past it
    uint32_t headerLength = 0;
    const auto headerSize = readVarint(bytes_, at, at + local, headerLength);
    if (!headerSize || *headerSize < headerLength || *headerSize > local) return std::nullopt;
    std::string payload = bytes_.substr(at, local);
    if (overflows) {
        uint32_t next = readU32(bytes_, at + local);
        std::set<uint32_t> seen;
        while (payload.size() < *payloadSize) {
            // Page 1 can't be an overflow page and 0 ends a chain, so either one means that the
            // payload is cut short; `seen` stops a chain that loops.
            if (next < 2 || next > pageCount() || !seen.insert(next).second) return std::nullopt;
            const std::size_t overflow = std::size_t{next - 1} * pageSize_;
            const auto take = std::min<uint64_t>(usable_ - 4, *payloadSize - payload.size());
            payload.append(bytes_, overflow + 4, take);
            next = readU32(bytes_, overflow);
        }
    }
    auto values = decodeRecord(payload);
    if (!values) return std::nullopt;
    return PageCell{.page = page, .rowid = static_cast<int64_t>(*rowid), .values = std::move(*values)};
}

bool SqlitePageReader::isTableLeaf(uint32_t page) const {
    const std::size_t start = std::size_t{page - 1} * pageSize_ + (page == 1 ? kFileHeader : 0);
    if (start + 8 > std::size_t{page} * pageSize_ || static_cast<uint8_t>(bytes_[start]) != kTableLeaf)
        return false;
    const auto cells = readU16(bytes_, start + 3);
    const std::size_t pointers = start + 8 + 2 * std::size_t{cells};
    if (pointers > std::size_t{page - 1} * pageSize_ + usable_) return false;
    for (uint32_t i = 0; i < cells; ++i) {
        const auto offset = readU16(bytes_, start + 8 + 2 * i);
        // Pointers count from the start of the page, on page 1 too, where the page header comes
        // after the file's 100 bytes. One that falls before the end of the pointer array shows
        // that this is no intact leaf.
        if (std::size_t{page - 1} * pageSize_ + offset < pointers || offset >= usable_) return false;
    }
    return true;
}

// The page must have passed isTableLeaf(), which checks that the pointer array lies on it. When
// one cell fails, the search goes over the whole page, so rows already visited are handed over
// again.
void SqlitePageReader::leafCells(uint32_t page, const std::function<void(const PageCell&)>& visit) const {
    const std::size_t start = std::size_t{page - 1} * pageSize_ + (page == 1 ? kFileHeader : 0);
    const auto cells = readU16(bytes_, start + 3);
    bool whole = true;
    for (uint32_t i = 0; i < cells; ++i) {
        const auto cell = cellAt(page, readU16(bytes_, start + 8 + 2 * i));
        if (cell)
            visit(*cell);
        else
            whole = false;
    }
    // a cell that did not read may still lie whole a little off its pointer
    if (!whole) searchCells(page, visit);
}

// Every place of the page where a whole cell begins. Stray bytes may read as a small record
// too: the caller knows the rows it looks for.
void SqlitePageReader::searchCells(uint32_t page, const std::function<void(const PageCell&)>& visit) const {
    // The smallest cell takes 4 bytes: payload size, rowid, record header size and one type.
    for (uint32_t offset = page == 1 ? kFileHeader : 0; offset + 3 < usable_; ++offset)
        if (const auto cell = cellAt(page, offset)) visit(*cell);
}

void SqlitePageReader::forEachTableCell(const std::function<void(const PageCell&)>& visit) const {
    const auto free = freePages();
    for (uint32_t page = 1; page <= pageCount(); ++page) {
        if (free[page]) continue;
        // The type byte is read apart from isTableLeaf(), since a page of another b-tree type is
        // passed over while a table leaf that fails the check is still searched.
        const auto type =
            static_cast<uint8_t>(bytes_[std::size_t{page - 1} * pageSize_ + (page == 1 ? kFileHeader : 0)]);
        if (isTableLeaf(page))
            leafCells(page, visit);
        else if (type != 0x02 && type != 0x05 && type != 0x0a)
            searchCells(page, visit);  // damaged at its header, or an overflow page
    }
}

}  // namespace zq_database_kit
