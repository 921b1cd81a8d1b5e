#pragma once

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace devserver {

class DevClock;

// The "/api/pos/posHandover/" endpoints over a ledger of shifts per store and cashier. A store and
// cashier first asked about have the seed's open shift (<seed>/pos_handover_current.json, its live
// figures answered by "summary") and 25 closed shifts (history of more than one page); open starts
// a new shift (refused while one is open), close hands the open one over into the history.
// "saleOrderRecord" pages 230 sale lines for the seed shift (more than one page of 200) and 4 for
// any other, "returnOrderRecord" 3; the statistics split the shift's payment list by order type.
// The figures of the seed shift and of the shifts opened here come from setFigures (the day's sales).
// A shift opened or closed here is dated by the server's clock (a fixed day without one); state()
// holds the ledgers, so that a handover and the shift opened after it outlive a restart.
// Business errors, HTTP errors, delays, dropped connections and an answer without a shift are
// played with the server's faults; every body is in its recorded requests.
class ShiftHandoverStandIn {
public:
    ShiftHandoverStandIn();
    ~ShiftHandoverStandIn();
    ShiftHandoverStandIn(const ShiftHandoverStandIn&) = delete;
    ShiftHandoverStandIn& operator=(const ShiftHandoverStandIn&) = delete;

    // False for a seed shift that is not a JSON object; a missing file means no seed shift.
    bool load(const std::filesystem::path& file);
    // True when the request was one of the shift endpoints (and is answered).
    bool serve(const httplib::Request& req, httplib::Response& res);
    // The live figures of a shift: its JSON with them in. Set before serving.
    void setFigures(std::function<nlohmann::ordered_json(const nlohmann::ordered_json&)> figures);
    // The id of the shift open in the store now, any cashier's ("" when none); a store not asked
    // about yet has the seed's open shift.
    std::string openShiftOfStore(const std::string& storeId);
    // Dates the shifts opened and closed from now on; none: the fixed day. Set before serving.
    void setClock(const DevClock* clock);
    // Called (outside the ledger's lock) after a shift was opened or closed. Set before serving.
    void setChanged(std::function<void()> changed);
    // The shifts opened and closed here, and back (replacing what is held).
    nlohmann::ordered_json state() const;
    void restore(const nlohmann::ordered_json& state);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace devserver
