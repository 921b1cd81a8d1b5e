/*
 * Keeps carriers in two lists, the untouched seed and the records saved since, and answers the
 * list and save requests from them. Both lists, the next id and the callback sit in Impl under one
 * mutex. list() overlays saved records on the seed by id, while save() writes to the saved list
 * alone, so state() needs to export just that list and the next id. After a save, serve releases
 * the mutex before it runs the callback.
 */
#include "tools/devserver/carrier_stand_in.h"
#include "tools/devserver/seed_file.h"

#include <httplib.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace devserver {

namespace {

using CarrierJson = nlohmann::ordered_json;

constexpr const char* kCarrierListPath = "/api/base/carrier/getCarrierList";
constexpr const char* kCarrierSavePath = "/api/base/carrier/save";
constexpr const char* kCarrierJsonType = "application/json;charset=UTF-8";
constexpr int64_t kCarrierFirstNewId = 5601;

// The replace handler substitutes invalid UTF-8 in echoed fields; the default handler would make
// dump throw.
std::string carrierEnvelope(const std::string& code, const std::string& message, CarrierJson info) {
    CarrierJson body = CarrierJson::object();
    body["code"] = code;
    body["message"] = message;
    body["info"] = std::move(info);
    return body.dump(-1, ' ', false, CarrierJson::error_handler_t::replace);
}

// A whole number or its text ("502"); 0 for anything else.
int64_t carrierInteger(const CarrierJson& value) {
    if (value.is_number_integer()) return value.get<int64_t>();
    if (value.is_string()) try {
            std::size_t used = 0;
            const auto text = value.get<std::string>();
            const int64_t number = std::stoll(text, &used);
            // stoll stops at the first character that is not a digit, so the used length is
            // compared: "502" gives 502, "502x" gives 0.
            return used == text.size() ? number : 0;
        } catch (const std::exception&) {
        }
    return 0;
}

// 0 stands for "no usable id", which is why save refuses a body that names it.
int64_t carrierIdOf(const CarrierJson& carrier) {
    return carrier.is_object() && carrier.contains("id") ? carrierInteger(carrier["id"]) : 0;
}

}  // namespace

struct CarrierStandIn::Impl {
    mutable std::mutex mutex;
    std::vector<CarrierJson> seed;
    std::vector<CarrierJson> saved;  // new ones, and seed ones as edited
    int64_t nextId = kCarrierFirstNewId;
    std::function<void()> changed;

    // The pointer refers into the vector and is invalidated by a push_back, so use it before the
    // list grows.
    CarrierJson* find(std::vector<CarrierJson>& list, int64_t id) {
        for (auto& carrier : list)
            if (carrierIdOf(carrier) == id) return &carrier;
        return nullptr;
    }
    // An edited seed carrier appears in its seed position. With seed ids 1, 2 and saved ids 5601,
    // 2 the answer is 1, the edited 2, then 5601.
    CarrierJson list() const {
        CarrierJson all = CarrierJson::array();
        for (const auto& carrier : seed) {
            const auto id = carrierIdOf(carrier);
            const auto edited = std::find_if(
                saved.begin(), saved.end(), [&](const CarrierJson& kept) { return carrierIdOf(kept) == id; });
            all.push_back(edited != saved.end() ? *edited : carrier);
        }
        for (const auto& carrier : saved) {
            const auto id = carrierIdOf(carrier);
            const bool seeded = std::any_of(seed.begin(), seed.end(),
                                            [&](const CarrierJson& s) { return carrierIdOf(s) == id; });
            if (!seeded) all.push_back(carrier);
        }
        return all;
    }
    // The answer's code and info; changed tells whether something was kept.
    std::pair<std::string, CarrierJson> save(const CarrierJson& body, bool& kept) {
        kept = false;
        const bool named = body.contains("id") && !body["id"].is_null();
        // An id sent as the text "502" finds the same carrier as 502, and the record is stored
        // with the number.
        const int64_t id = named ? carrierIdOf(body) : nextId;
        if (named) {
            if (id == 0 || (!find(saved, id) && !find(seed, id))) return {"400", nullptr};
        } else {
            ++nextId;
        }
        // The record is built anew instead of merged, so fields missing from the body are gone
        // after an edit. requestId belongs to the call and is not kept.
        CarrierJson stored = CarrierJson::object();
        stored["id"] = id;
        for (const auto& [key, value] : body.items())
            if (key != "id" && key != "requestId") stored[key] = value;
        if (auto* edited = find(saved, id))
            *edited = stored;
        else
            saved.push_back(stored);
        kept = true;
        return {"1", stored};
    }
};

CarrierStandIn::CarrierStandIn() : d(std::make_unique<Impl>()) {}
CarrierStandIn::~CarrierStandIn() = default;

bool CarrierStandIn::load(const std::filesystem::path& file) {
    const auto in = readSeedBytes(file);
    if (!in) return true;
    // With exceptions off, malformed text parses to a discarded value, which is not an array; the
    // earlier seed then stays in place.
    const CarrierJson list = CarrierJson::parse(*in, nullptr, false);
    if (!list.is_array()) return false;
    std::lock_guard lock(d->mutex);
    d->seed.assign(list.begin(), list.end());
    return true;
}

void CarrierStandIn::setChanged(std::function<void()> changed) {
    std::lock_guard lock(d->mutex);
    d->changed = std::move(changed);
}

bool CarrierStandIn::serve(const httplib::Request& req, httplib::Response& res) {
    if (req.method != "POST" || (req.path != kCarrierListPath && req.path != kCarrierSavePath)) return false;
    // Copied under the lock but called after it is released: state() takes the same non-recursive
    // mutex, so a callback that saves the state would otherwise deadlock.
    std::function<void()> changed;
    {
        std::lock_guard lock(d->mutex);
        if (req.path == kCarrierListPath) {
            res.set_content(carrierEnvelope("1", "success", d->list()), kCarrierJsonType);
            return true;
        }
        // An empty body counts as {}, so a save without a body creates a carrier that has just an
        // id.
        const CarrierJson body = CarrierJson::parse(req.body.empty() ? "{}" : req.body, nullptr, false);
        if (!body.is_object()) {
            res.status = 400;
            res.set_content(carrierEnvelope("400", "The body is no JSON object", nullptr), kCarrierJsonType);
            return true;
        }
        bool kept = false;
        auto [code, info] = d->save(body, kept);
        if (code != "1") {
            res.set_content(carrierEnvelope(code, "This carrier does not exist", nullptr), kCarrierJsonType);
            return true;
        }
        res.set_content(carrierEnvelope(code, "success", std::move(info)), kCarrierJsonType);
        if (kept) changed = d->changed;
    }
    if (changed) changed();  // kept in the state file before the answer leaves
    return true;
}

CarrierJson CarrierStandIn::state() const {
    std::lock_guard lock(d->mutex);
    CarrierJson state = CarrierJson::object();
    state["saved"] = d->saved;
    state["nextId"] = d->nextId;
    return state;
}

// Replaces what was saved but leaves the seed alone. A state that is not an object changes
// nothing.
void CarrierStandIn::restore(const CarrierJson& state) {
    if (!state.is_object()) return;
    std::lock_guard lock(d->mutex);
    d->saved.clear();
    for (const auto& carrier : state.value("saved", CarrierJson::array()))
        if (carrier.is_object()) d->saved.push_back(carrier);
    d->nextId = std::max<int64_t>(kCarrierFirstNewId, state.value("nextId", kCarrierFirstNewId));
    // The next id must lie above the saved ids, or a new carrier would overwrite one of them. With
    // a stored nextId of 5605 and a saved carrier 5610, it becomes 5611.
    for (const auto& carrier : d->saved) d->nextId = std::max(d->nextId, carrierIdOf(carrier) + 1);
}

}  // namespace devserver
