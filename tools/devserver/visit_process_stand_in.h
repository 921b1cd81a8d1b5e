#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace devserver {

// The visits of the customers in <seed>/visit_process.json ({"<customer id>": {"customer": {...},
// "arriveStatus": {...}, "taskInfo": {...}}}; "taskInfo" defaults to "arriveStatus", a null one
// answers no visit rule):
//   POST /api/salesman/jdeTask/getArriveStatus   by the body's "comBuyerId"
//   POST /api/salesman/jdeTask/getTaskInfoNew    by the body's "comBuyerId"
//   GET  /api/base//customer/getCustomerById?id=N
//   GET  /api/base/customer/info?id=N
//   POST /api/base/customer/bindsLatitudeLongitude  keeps the body's address, city, province, country
//                                                   and position on the customer of its "id" and
//                                                   answers the customer so updated
//   GET  /api/salesman/visitDynamicLog/getDistance?lat1=&lng1=&lat2=&lng2=  the kilometres between
//   POST /api/salesman/jdeTask/visitPunchInRecord  by the body's "comBuyerId": type 1 starts the
//        rule's task (ids from 7400, the rule's sub-tasks numbered under it) in status 0, type 2
//        moves it to status 1; answers the status; every body is kept
// A sub-task the completion check names is answered with "isComplete" true. Other customers are
// left to the seed routes.
class VisitProcessStandIn {
public:
    VisitProcessStandIn();
    ~VisitProcessStandIn();
    VisitProcessStandIn(const VisitProcessStandIn&) = delete;
    VisitProcessStandIn& operator=(const VisitProcessStandIn&) = delete;

    // A missing file means no visits; false only for a file that is not a JSON object of objects.
    bool load(const std::filesystem::path& file);
    // Whether a sub-task was completed since the server started.
    void setCompletedCheck(std::function<bool(int64_t subTaskId)> completed);
    // Where a customer made this run is read from (null for an id it does not keep): such a customer
    // is visited under the company's visit rules as a seed customer with no visit yet is.
    void setCustomerSource(std::function<nlohmann::ordered_json(int64_t customerId)> source);
    // The punch bodies posted so far, as sent.
    std::vector<std::string> punchBodies() const;
    // True when the request was answered here.
    bool serve(const httplib::Request& req, httplib::Response& res);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace devserver
