#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace devserver {

// The completion of a visit's sub-tasks:
//   POST /api/salesman/jdeTask/subTaskSave  records the body; answers success (a task without
//                                           content) and remembers the body's "id" as completed
//                                           when its "isComplete" is 1, or, while refusing, the
//                                           business error "500" with the message and remembers nothing
class VisitTaskStandIn {
public:
    VisitTaskStandIn();
    ~VisitTaskStandIn();
    VisitTaskStandIn(const VisitTaskStandIn&) = delete;
    VisitTaskStandIn& operator=(const VisitTaskStandIn&) = delete;

    // True when the request was answered here.
    bool serve(const httplib::Request& req, httplib::Response& res);

    // A message refuses every save from now on; none accepts them again.
    void refuseWith(std::optional<std::string> message);
    // Every body posted so far, refused ones included, as sent.
    std::vector<std::string> savedBodies() const;
    // Whether a save accepted so far completed the sub-task.
    bool completed(int64_t subTaskId) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace devserver
