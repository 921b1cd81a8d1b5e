#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace httplib {
struct Request;
struct Response;
}  // namespace httplib

namespace devserver {

// One photo upload as the server took it.
struct VisitImageUpload {
    std::string subTaskId;  // the query values, decoded
    std::string localPath;
    std::string fileName;  // of the multipart part "file"
    std::string contentType;
    std::size_t size = 0;
};

// POST /api/salesman/jdeTask/updateVisitImgNew, the visit photo upload (multipart, part "file",
// query "subTaskId" and "localPath"). Every request is recorded; the answer follows the switch
// (a success is the seed route's answer).
class VisitImageStandIn {
public:
    enum class Answer {
        success,    // code "1"
        dropped,    // the drop code of setDropCode ("122000040" by default)
        refused,    // another failure, code "500000001"
        httpError,  // HTTP 500
    };

    VisitImageStandIn();
    ~VisitImageStandIn();
    VisitImageStandIn(const VisitImageStandIn&) = delete;
    VisitImageStandIn& operator=(const VisitImageStandIn&) = delete;

    void setAnswer(Answer answer);
    // One of "122000040", "120000032", "120000038".
    void setDropCode(std::string code);
    std::vector<VisitImageUpload> uploads() const;
    void clear();

    // True when the request was the upload and is answered here (not a success).
    bool serve(const httplib::Request& req, httplib::Response& res);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace devserver
