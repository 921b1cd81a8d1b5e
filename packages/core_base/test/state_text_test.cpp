/*
 * Checks the exact one-line text that stateText() makes of a state, and that equality takes in the
 * fields of a declared base. The sample structs declare their fields through PAVU_STATE and
 * PAVU_FIELD, and small helper types supply one kind of value each: a record, an amount behind a
 * pointer, a paged list, a type worded by the caller. A StateWords argument carries the caller's
 * choices into stateText(), either a function for one type or a switch to a fuller form for maps
 * and records. The expected strings fix field order, separators and the wording of empty values,
 * so a change to any of these shows up here.
 */
#include "core_base/src/bloc/state_text.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTimeZone>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Offers no toString(), and its expected text is just Instance of 'StateTextRecord', so nothing
// about its content reaches the line.
struct StateTextRecord {
    static constexpr std::string_view kName = "StateTextRecord";
    bool operator==(const StateTextRecord&) const = default;
};

struct StateTextAmount {
    QString text;
    // With text "1.50" this gives Amount(1.50), which the state's text must carry over unchanged.
    QString toString() const { return QStringLiteral("Amount(") + text + QLatin1Char(')'); }
    bool operator==(const StateTextAmount&) const = default;
};

// Stands in for a paged list: what the text reads of one is its snapshot and its keys.
struct StateTextPagingError {
    QString message;
};
struct StateTextPagingSnapshot {
    int itemCount = 0;
    std::optional<StateTextPagingError> error;
    bool hasNextPage = true;
    bool isLoading = false;
};
struct StateTextPaging {
    std::vector<int64_t> keys;
    StateTextPagingSnapshot shown;
    StateTextPagingSnapshot snapshot() const { return shown; }
    // Two lists with the same keys are equal even when their snapshots differ, for instance when
    // one is loading and the other is not.
    bool operator==(const StateTextPaging& other) const { return keys == other.keys; }
};

// Has no toString() of its own; its wording comes from the function that sampleText() passes in.
struct StateTextShown {
    int64_t code = 0;
    bool operator==(const StateTextShown&) const = default;
};

using StateTextPicks = std::map<int, int>;

struct StateTextSample {
    PAVU_STATE(StateTextSample);
    PAVU_FIELD(bool, loading) = false;
    PAVU_FIELD(int64_t, count) = 0;
    PAVU_FIELD(std::string, note);
    PAVU_FIELD(std::optional<QString>, search);
    PAVU_FIELD(std::vector<int>, ids);
    // The map type goes in under an alias because the bare comma in std::map<int, int> would split
    // the macro argument in two.
    PAVU_FIELD(StateTextPicks, picked);
    PAVU_FIELD(std::optional<QDateTime>, day);
    PAVU_FIELD(core_module::DataLoadingStatus, status) = core_module::DataLoadingStatus::initial;
    PAVU_FIELD(std::shared_ptr<const StateTextAmount>, amount);
    PAVU_FIELD(StateTextRecord, record);
    PAVU_FIELD(StateTextPaging, paging);
    PAVU_FIELD(StateTextShown, shown);
};

// Gives both sample tests the same wording for StateTextShown: code 9 reads as #9. The lambda's
// parameter type is what ties it to that type.
QString sampleText(const StateTextSample& state) {
    return core_module::stateText(state, core_module::StateWords{[](const StateTextShown& shown) {
                                      return QStringLiteral("#%1").arg(shown.code);
                                  }});
}

TEST(StateText, NamesEveryFieldInOrderWithItsValue) {
    StateTextSample state;
    // A fresh state shows how emptiness reads: an empty string leaves nothing after "note: ", an
    // empty optional and a null pointer both read null, an empty vector is [] and an empty map is
    // {0 entries}.
    EXPECT_EQ(sampleText(state).toStdString(),
              "StateTextSample(loading: false, count: 0, note: , search: null, ids: [], picked: {0 entries}, "
              "day: null, status: initial, amount: null, record: Instance of 'StateTextRecord', paging: "
              "PagingState(items: 0, keys: 0, error: null, hasNextPage: true, isLoading: false), shown: #0)");

    state.loading = true;
    state.count = -3;
    // The value contains the same ", " that separates fields. The expected text keeps it as it is,
    // without quotes or escapes, so the line is for reading and cannot be split back into fields
    // reliably.
    state.note = "a, b";
    state.search = QStringLiteral("Ann");
    state.ids = {4, 5};
    // Without a word for maps only the size is shown, so these two pairs become {2 entries}.
    state.picked = {{1, 2}, {3, 4}};
    // A fixed UTC zone makes the offset +00:00 on every machine; local time would make the
    // expected text depend on where the test runs.
    state.day = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7), QTimeZone::utc());
    state.status = core_module::DataLoadingStatus::failure;
    // The text follows the pointer and shows the amount itself, never an address.
    state.amount = std::make_shared<const StateTextAmount>(StateTextAmount{QStringLiteral("1.50")});
    state.shown.code = 9;
    EXPECT_EQ(
        sampleText(state).toStdString(),
        "StateTextSample(loading: true, count: -3, note: a, b, search: Ann, ids: [4, 5], picked: {2 "
        "entries}, day: 2026-03-04T05:06:07+00:00, status: failure, amount: Amount(1.50), record: Instance "
        "of 'StateTextRecord', paging: PagingState(items: 0, keys: 0, error: null, hasNextPage: true, "
        "isLoading: false), shown: #9)");
}

// A long list in a log line is its counts, never its items or keys.
TEST(StateText, APagedListReadsAsItsCountsAndItsError) {
    StateTextSample state;
    state.paging.keys = {1, 2, 3};
    // Filled in member order: 40 items, the error, no next page, loading. The item count comes
    // from the snapshot while the 3 comes from the key vector, so different numbers prove that the
    // two are not mixed up.
    state.paging.shown = {40, StateTextPagingError{QStringLiteral("Offline")}, false, true};
    EXPECT_TRUE(sampleText(state).contains(
        "paging: PagingState(items: 40, keys: 3, error: Offline, hasNextPage: false, isLoading: true)"))
        << sampleText(state).toStdString();
}

struct StateTextFilter {
    PAVU_STATE(StateTextFilter);
    PAVU_FIELD(std::optional<QString>, search);
    PAVU_FIELD(std::vector<int>, ids);
};

struct StateTextFilteredList : StateTextFilter {
    PAVU_STATE_WITH_BASE(StateTextFilteredList, StateTextFilter);
    PAVU_FIELD(int64_t, total) = 0;
};

// The base's fields follow the state's own, in the text and in equality.
TEST(StateText, AStateWithADeclaredBaseNamesItsOwnFieldsThenTheBases) {
    // The inner braces fill the base, with no search and ids {7}, and the 3 fills total. Aggregate
    // initialisation puts the base first, the reverse of the order in the text.
    StateTextFilteredList state{{std::nullopt, {7}}, 3};
    EXPECT_EQ(core_module::stateText(state).toStdString(),
              "StateTextFilteredList(total: 3, search: null, ids: [7])");
    StateTextFilteredList other = state;
    EXPECT_EQ(state, other);
    // Only a base field changes while total stays 3, so the states can differ only if equality
    // looks into the base.
    other.search = QStringLiteral("Ann");
    EXPECT_NE(state, other);
}

// Has the smallest shape of a JSON-capable record: toJson() returns an object whose dump() gives
// the string. An id of 5 becomes {"id":5}.
struct StateTextJsonRecord {
    int64_t id = 0;
    struct Dumped {
        std::string text;
        std::string dump() const { return text; }
    };
    Dumped toJson() const { return {"{\"id\":" + std::to_string(id) + "}"}; }
    bool operator==(const StateTextJsonRecord&) const = default;
};

using StateTextDues = std::map<int64_t, std::optional<std::string>>;

struct StateTextById {
    PAVU_STATE(StateTextById);
    PAVU_FIELD(StateTextDues, dues);
    PAVU_FIELD(std::vector<StateTextJsonRecord>, records);
};

TEST(StateText, ByItsWordsAStateReadsItsMapsEntryByEntryAndItsRecordsAsJson) {
    StateTextById state;
    // One entry has a value and one has none, so the text must unwrap the optional to 120.50 in
    // the first and write null in the second.
    state.dues = {{4401, "120.50"}, {4402, std::nullopt}};
    state.records = {{5}, {6}};
    // The two words change the default forms: the map lists its keys and values in key order where
    // it would otherwise read {2 entries}, and each record is written as its JSON.
    EXPECT_EQ(core_module::stateText(state, core_module::StateWords{core_module::StateMapsByEntry{},
                                                                    core_module::StateRecordsAsJson{}})
                  .toStdString(),
              R"(StateTextById(dues: {4401: 120.50, 4402: null}, records: [{"id":5}, {"id":6}]))");
}

}  // namespace
