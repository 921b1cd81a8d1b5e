/*
 * Records each visit photo upload and answers it by a switch set beforehand. A request for another
 * method or path is passed over; for the upload, serve stores its fields and then either returns
 * false, leaving the answer to the seed route, or writes a failure and returns true. The switch,
 * the drop code and the recorded uploads share one mutex, so a changed switch holds from the next
 * upload that takes the lock.
 */
#include "tools/devserver/visit_image_stand_in.h"

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <mutex>

namespace devserver {

namespace {

constexpr const char* kVisitImagePath = "/api/salesman/jdeTask/updateVisitImgNew";
constexpr const char* kVisitImageJsonType = "application/json;charset=UTF-8";

std::string visitImageEnvelope(const std::string& code, const std::string& message) {
    return nlohmann::ordered_json{{"code", code}, {"message", message}, {"info", nullptr}}.dump();
}

}  // namespace

struct VisitImageStandIn::Impl {
    mutable std::mutex mutex;
    Answer answer = Answer::success;
    std::string dropCode = "122000040";
    std::vector<VisitImageUpload> uploads;
};

VisitImageStandIn::VisitImageStandIn() : d(std::make_unique<Impl>()) {}
VisitImageStandIn::~VisitImageStandIn() = default;

void VisitImageStandIn::setAnswer(Answer answer) {
    std::lock_guard lock(d->mutex);
    d->answer = answer;
}

void VisitImageStandIn::setDropCode(std::string code) {
    // Read only while the answer is dropped; setting the code does not switch the answer.
    std::lock_guard lock(d->mutex);
    d->dropCode = std::move(code);
}

std::vector<VisitImageUpload> VisitImageStandIn::uploads() const {
    std::lock_guard lock(d->mutex);
    return d->uploads;
}

void VisitImageStandIn::clear() {
    // Only the record is emptied; the chosen answer and the drop code stay.
    std::lock_guard lock(d->mutex);
    d->uploads.clear();
}

bool VisitImageStandIn::serve(const httplib::Request& req, httplib::Response& res) {
    if (req.method != "POST" || req.path != kVisitImagePath) return false;
    VisitImageUpload upload;
    upload.subTaskId = req.get_param_value("subTaskId");
    upload.localPath = req.get_param_value("localPath");
    // An upload without the part is still recorded, with empty names and size 0.
    if (req.has_file("file")) {
        const auto part = req.get_file_value("file");
        upload.fileName = part.filename;
        upload.contentType = part.content_type;
        upload.size = part.content.size();
    }
    std::lock_guard lock(d->mutex);
    // Recorded before the answer is chosen, so uploads() also shows the ones dropped, refused or
    // failed.
    d->uploads.push_back(std::move(upload));
    switch (d->answer) {
        case Answer::success:
            return false;  // the seed route answers with the photo's address
        case Answer::dropped:
            res.set_content(visitImageEnvelope(d->dropCode, "The visit task no longer exists"),
                            kVisitImageJsonType);
            break;
        case Answer::refused:
            res.set_content(visitImageEnvelope("500000001", "The photo could not be saved"),
                            kVisitImageJsonType);
            break;
        case Answer::httpError:
            res.status = 500;
            res.set_content("Internal Server Error", "text/plain");
            break;
    }
    return true;
}

}  // namespace devserver
