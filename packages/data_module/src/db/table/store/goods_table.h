#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data_module/src/entity/page_entity.h"
#include "zq_database_kit/src/database/db_value.h"
#include "zq_database_kit/src/table/db_table.h"

namespace data_module {

struct GoodsEntity;
class GoodsSearchedCopy;
struct GoodsPosPullSpuItem;
struct GoodsVo;
enum class GoodsSortField;

// A goods row's stored sort values.
struct GoodsSortValues {
    double sales = 0.0;
    double stock = 0.0;
    bool operator==(const GoodsSortValues&) const = default;
};
// Goods id -> the sort values stored for it.
using GoodsSortValueMap = std::unordered_map<int64_t, GoodsSortValues>;

// A piece of SQL and its arguments in order.
struct GoodsSqlPiece {
    std::string sql;
    zq_database_kit::DbArgs args;
};

// A goods row found by a look-up: its stored `meta` text, taken apart only where it is used.
struct StoredGoods {
    int64_t row = 0;
    std::string meta;
    // The goods the text holds; none when it does not read as one.
    std::optional<GoodsEntity> entity() const;
};

// A keyword page narrowed by the search indexes: the ids of the rows that hold at least every goods
// it can show (a select of one `goods_row` column; a row two indexes list comes twice), and the
// filter that decides.
struct GoodsNarrowedPage {
    GoodsSqlPiece ids;
    GoodsSqlPiece filter;
};

// A column of a page's order and its direction.
struct GoodsOrderKey {
    std::string_view column;
    bool descending = false;
};

// The rows a keyword page narrowed to: how many the filter keeps, and the ids of the page's rows in
// its order.
struct GoodsPageIds {
    std::vector<int64_t> ids;
    int64_t total = 0;
};

// Of the search index's terms a query needs (every row it can find holds them all), those it is
// narrowed by.
using GoodsTermPicker = std::function<std::vector<std::string>(std::vector<std::string>)>;

// The store's goods for selling offline. A row keeps the whole GoodsEntity in `meta`; the other
// columns serve filtering, searching, ordering and the sort values a rewrite carries over.
class GoodsTable : public zq_database_kit::NamedTable<GoodsTable> {
public:
    static constexpr std::string_view kName = "goods";
    static const std::string_view kCreateSql;
    // Lets the bar-code look-up scan the index instead of the rows with their `meta`.
    static const std::string_view kBarcodeIndexSql;
    // Serves the store's page of published goods in sales order without sorting every row.
    static const std::string_view kSalesIndexSql;
    // Holds by row id what a keyword page filters, orders and counts by, so that the rows the
    // search indexes narrow to are checked without reading them whole (a goods row with its `meta`
    // fills half a page of the file), each reached by its integer key. The batch write keeps it;
    // triggers follow other changes.
    static constexpr std::string_view kSearchedName = "goods_searched_row";
    static const std::string_view kSearchedCreateSql;
    static const std::vector<std::string_view> kSearchedTriggerSqls;
    // The trigram index of the searched texts (name and the three codes), keyed by the row id and
    // kept in step with the rows by triggers; it only narrows a search, the LIKE conditions decide.
    static constexpr std::string_view kSearchName = "goods_search";
    static const std::string_view kSearchCreateSql;
    static const std::vector<std::string_view> kSearchTriggerSqls;
    // One row per piece of a row's `bar_code` (its SKUs' codes), kept in step with the rows by
    // triggers: a whole scanned code is found through its B-tree index, not the trigram index.
    static constexpr std::string_view kBarcodeName = "goods_barcode";
    static const std::vector<std::string_view> kBarcodeCreateSqls;
    static const std::vector<std::string_view> kBarcodeTriggerSqls;
    // The pairs of neighbouring characters (lowercased; a text's last character alone) of a goods
    // row's name and codes, a word each, keyed by the row id (none for an unpublished row, which no
    // page shows): words shorter than the search index's trigrams are found through it. A name's pairs start
    // with a word character; a code's hold a sign other than a digit (codes of digits alone would list nearly
    // every row). The batch write keeps it; triggers follow other changes.
    static constexpr std::string_view kPairName = "goods_pair";
    static const std::string_view kPairCreateSql;
    static const std::vector<std::string_view> kPairTriggerSqls;
    // The number of rows of each kind the page filter tells apart without a keyword (store, publish
    // status, first category, activity flags), kept in step by triggers: such a page's total is a
    // sum over a few kinds, not a count of every row.
    static constexpr std::string_view kCountName = "goods_count";
    static const std::vector<std::string_view> kCountCreateSqls;
    static const std::vector<std::string_view> kCountTriggerSqls;
    // At most this many goods per multi-row statement: 14 arguments each stay far below SQLite's
    // limit of bound parameters.
    static constexpr int kWriteChunk = 1000;
    static constexpr int kSortValueChunk = 500;
    static constexpr int kPageSize = 20;
    // A search-index term listing this many rows or more is a common one (the "Goo" of names that
    // all say "Goods"): a page is narrowed by the rarer terms, its conditions decide.
    static constexpr int64_t kCommonTermRows = 1000;

    // --- rows and batch writes ---

    // The goods' stored `meta` text: the compact dump of its JSON, written without building the tree.
    static std::string metaText(const GoodsEntity& goods);
    // 1 unless the goods has published SKUs and every one of them is made to order.
    static int stockSortApplicable(const GoodsEntity& goods);
    // Bit set of the goods' activity flags (bundle 1, add-on 2, gift purchase 4, price drop 8, presale 16).
    static int64_t activityType(const GoodsEntity& goods);
    // The row of the 14 columns in their fixed order; `meta` is the goods' metaText where the caller
    // has made it already.
    static zq_database_kit::DbRow toRow(int64_t storeId, const GoodsEntity& goods,
                                        const GoodsSortValueMap& stored,
                                        std::optional<std::string> meta = std::nullopt);
    // One INSERT OR REPLACE of every goods given and its arguments; the list must not be empty.
    // `metas`, where given, are the goods' metaTexts in their order, taken from.
    static GoodsSqlPiece upsertSql(int64_t storeId, std::span<const GoodsEntity> goods,
                                   const GoodsSortValueMap& stored, std::span<std::string> metas = {});
    // The stored sort values of the batch's goods, read on the caller's connection (its transaction).
    static GoodsSortValueMap readSortValues(zq_database_kit::Database& db, int64_t storeId,
                                            const std::vector<GoodsEntity>& goods);
    // The one batch write of goods: chunks of kWriteChunk, each its sort values read and one
    // statement; runs inside the caller's transaction and throws on failure. Answers the last
    // row id, 0 for an empty list. `metas` as for upsertSql.
    static int64_t writeBatch(zq_database_kit::Database& db, int64_t storeId,
                              const std::vector<GoodsEntity>& goods, std::span<std::string> metas = {});
    // The goods in one transaction through writeBatch: (true, last row id); (true, 0) for an empty
    // list without touching the database; (false, 0) when the transaction failed (logged).
    std::pair<bool, int64_t> insertGoods(const std::vector<GoodsEntity>& goods, int64_t storeId) const;

    // Applies a pulled publish-status or price record to a stored goods before it is written again:
    // publish statuses only when `copyStatus`, retail prices always.
    static void mergePulledSkus(GoodsEntity& goods, const GoodsPosPullSpuItem& pulled, bool copyStatus);

    // --- the goods list ---

    static std::string orderByClause(const GoodsVo& query);
    // The same as columns; the goods id decides last.
    static std::vector<GoodsOrderKey> orderKeys(const GoodsVo& query);
    // No order has more keys.
    static constexpr std::size_t kMostOrderKeys = 3;
    // The select of the narrowed rows the filter keeps, in the order the indexes list them: each
    // row's `id` and the columns of the page's order (a row an index lists twice comes twice).
    static GoodsSqlPiece narrowedRowsQuery(const GoodsNarrowedPage& narrowed, const GoodsVo& query,
                                           bool searchedRows);
    // A page's row read whole by its id.
    static const std::string_view kPageRowSql;
    // Runs of word characters and of CJK ideographs of the trimmed keyword.
    static std::vector<std::string> keywordTokens(const std::string& keyword);
    // "`product_name` LIKE ?" per token joined with " AND "; empty sql when there is no token.
    static GoodsSqlPiece nameConditions(const std::vector<std::string>& tokens);
    // The three code columns LIKE the whole trimmed keyword, joined with " OR ".
    static GoodsSqlPiece codeConditions(const std::string& keyword);
    // The where clause of the goods page: the store's published goods, the keyword (name tokens,
    // the three codes, the goods ids of a serial-number search), category and activity kinds.
    static GoodsSqlPiece pageFilter(int64_t storeId, const GoodsVo& query);
    // The search index's query that holds at least every goods the keyword can find (names by
    // their tokens, codes by the whole keyword, each by trigrams); null when a part is too short
    // for trigrams.
    static std::optional<std::string> searchMatch(const std::string& keyword);
    // The ids of rows holding at least every goods the keyword can find, through the search index
    // and the pairs index (one query of each): names by a word of two characters where one is,
    // else by the longer words' trigrams, else by the one-character words; codes by the whole
    // keyword (its pairs that only codes hold where it has some). Null where neither index can
    // narrow (a keyword of one or two digits: the codes' digits are not paired).
    // `pick` may leave out trigrams of a word: the conditions decide anyway.
    static std::optional<GoodsSqlPiece> narrowedIds(const std::string& keyword,
                                                    const GoodsTermPicker& pick = {});
    // The same for the bar codes alone.
    static std::optional<std::string> barcodeMatch(const std::string& code);
    // The narrowed ids of a keyword page (and the serial search's goods ids) with the page filter
    // that decides; null where the indexes cannot narrow it.
    static std::optional<GoodsNarrowedPage> narrowedPage(int64_t storeId, const GoodsVo& query,
                                                         bool pairTable = true,
                                                         const GoodsTermPicker& pick = {});
    // The page filter narrowed to the rows the search index matches (and the serial search's goods
    // ids); null where the index cannot narrow it.
    static std::optional<GoodsSqlPiece> indexedPageFilter(int64_t storeId, const GoodsVo& query,
                                                          bool pairTable = true);
    // Makes the search index (its table, triggers and rows) when the file lacks it, in one
    // transaction; false when SQLite cannot (logged): searches then read every row.
    static bool ensureSearchIndex(zq_database_kit::Database& db);
    void setSearchIndex(bool present) { searchIndex_ = present; }
    // Makes the table of whole bar codes (its table, index, triggers and rows) when the file lacks
    // it, in one transaction; false when SQLite cannot (logged): whole codes then go the "contains" way.
    static bool ensureBarcodeTable(zq_database_kit::Database& db);
    void setBarcodeTable(bool present) { barcodeTable_ = present; }
    // The same for the pairs index; without it short words go the search index's way.
    static bool ensurePairTable(zq_database_kit::Database& db);
    void setPairTable(bool present) { pairTable_ = present; }
    // Merges the pieces of the search index and of the pairs index, each into one. Writes and
    // removals of many goods leave them in pieces, each read by a keyword's page (twice the time).
    // Takes some 0.2 s of work per 100,000 goods: for after a pull that wrote goods, off the UI
    // thread. False when SQLite cannot (logged); a file without an index has nothing of it to merge.
    static bool mergeSearchIndexes(zq_database_kit::Database& db);
    // The same for the searched columns' table (and the index older files held them in); without
    // it keyword pages read the narrowed rows whole.
    static bool ensureSearchedRows(zq_database_kit::Database& db);
    void setSearchedRows(bool present) { searchedRows_ = present; }
    // The same for the kept counts; without them every total is counted.
    static bool ensureCountTable(zq_database_kit::Database& db);
    void setCountTable(bool present) { countTable_ = present; }

    // The terms of the search index that list fewer than kCommonTermRows rows; all of them when
    // every one is common. A term's verdict is kept until goods are written (a new or rewritten
    // goods row takes a new id): each key press of a search asks for the same terms again.
    std::vector<std::string> rareTerms(std::vector<std::string> terms) const;

    // Whether the copy a keyword page checks its narrowed rows in is settled for the goods as they
    // are now: read, or of no use to them; its reading is begun where it is not. Pages are the same
    // either way: tests check them both ways.
    bool searchedCopySettled() const;

    // A page of kPageSize goods (`size` only echoed). The row query is not guarded: its failure
    // reaches the caller; a failed count or decoding gives the empty page.
    PageEntity<GoodsEntity> queryPage(int64_t storeId, const GoodsVo& query) const;
    // The end of the goods page: counts with the filter and decodes the page rows; null on failure.
    // A page shorter than kPageSize that is not past the end gives the total without counting; a
    // query without a keyword sums the kept counts with the filter (its page filter). A total
    // `counted` already is taken as it stands.
    std::optional<PageEntity<GoodsEntity>> assemblePage(const GoodsSqlPiece& filter,
                                                        const std::vector<zq_database_kit::DbRow>& pageRows,
                                                        const GoodsVo& query,
                                                        std::optional<int64_t> counted = std::nullopt) const;

    // --- look-ups and sort values ---

    std::optional<GoodsEntity> queryById(int64_t storeId, std::optional<int64_t> goodsId) const;
    std::optional<std::string> queryRetailPrice(int64_t storeId, int64_t goodsId, int64_t skuId) const;
    // Published goods one of whose bar codes contains the code.
    std::vector<GoodsEntity> queryByBarcode(int64_t storeId, const std::string& code) const;
    // Published goods with an SKU whose bar code is exactly the code (case counts), in row order:
    // those of queryByBarcode that a scan can take. Their texts are not taken apart here.
    std::vector<StoredGoods> queryByWholeBarcode(int64_t storeId, const std::string& code) const;
    // Sets the column of `field` for each goods id, in batches of kSortValueChunk in one transaction.
    bool updateSortValues(int64_t storeId, GoodsSortField field,
                          const std::vector<std::pair<int64_t, double>>& values) const;

private:
    // The copy of the searched rows at the goods' present change count; null while it is read (it
    // is then read aside), without the searched rows' table or where the copy cannot answer as
    // SQLite would.
    std::shared_ptr<const GoodsSearchedCopy> searchedCopy() const;

    struct SearchedCopy {
        std::mutex mutex;
        std::shared_ptr<const GoodsSearchedCopy> copy;
        // The change count at which the rows held what the copy cannot answer.
        std::optional<int64_t> inexactAt;
        bool reading = false;
    };

    // Whether a term is common, as counted while the goods' last row id was `lastRowId`.
    struct CommonTerms {
        std::mutex mutex;
        int64_t lastRowId = -1;
        std::unordered_map<std::string, bool> common;
    };
    // The most terms kept: far more than a search asks for, far less than memory notices.
    static constexpr std::size_t kKeptTerms = 512;

    std::shared_ptr<CommonTerms> commonTerms_ = std::make_shared<CommonTerms>();
    std::shared_ptr<SearchedCopy> searchedCopy_ = std::make_shared<SearchedCopy>();
    bool searchIndex_ = false;
    bool barcodeTable_ = false;
    bool countTable_ = false;
    bool pairTable_ = false;
    bool searchedRows_ = false;
};

}  // namespace data_module
