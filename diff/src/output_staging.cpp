#include "diff/src/output_staging.h"

#include <string>
#include <system_error>

#include "diff/src/console.h"
#include "diff/src/fatal_error.h"
#include "diff/src/fs_util.h"
#include "diff/src/platform.h"

namespace fs = std::filesystem;

namespace diff {
namespace {

void ReportMoveFailure(const fs::path& path, const std::error_code& ec) {
    PrintErr("Failed to move extracted files into " + QuotedPath(path) + ": " + ec.message());
}

// A staged file may not meet a folder in the output, nor a staged folder a file:
// found before anything moves, so a refused merge leaves the output as it was.
bool FindConflict(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path target = to / it->path().filename();
        const fs::file_status there = QueryStatus(target, ec);
        if (ec) break;
        if (!fs::exists(there)) continue;
        const bool stagedFolder = it->is_directory(ec);
        if (ec) break;
        if (stagedFolder != fs::is_directory(there)) {
            PrintErr("Failed to create output file: " + QuotedPath(target));
            return true;
        }
        if (stagedFolder && FindConflict(it->path(), target)) return true;
    }
    if (ec) {
        ReportMoveFailure(to, ec);
        return true;
    }
    return false;
}

bool MoveInto(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path target = to / it->path().filename();
        const fs::file_status there = QueryStatus(target, ec);
        if (ec) break;
        if (fs::is_directory(there) && it->is_directory()) {
            if (!MoveInto(it->path(), target)) return false;
            continue;
        }
        fs::rename(it->path(), target, ec);
        if (ec) {
            ReportMoveFailure(target, ec);
            return false;
        }
    }
    if (ec) {
        ReportMoveFailure(to, ec);
        return false;
    }
    return true;
}

}  // namespace

OutputStaging::OutputStaging(const fs::path& output) {
    std::error_code ec;
    output_ = fs::absolute(output, ec).lexically_normal();
    if (ec) throw FatalError("Cannot resolve output path " + ToNarrow(output) + ": " + ec.message());
    if (!output_.has_filename() && output_.has_relative_path()) output_ = output_.parent_path();

    const fs::file_status status = QueryStatus(output_, ec);
    if (ec) throw FatalError("Cannot test path " + ToNarrow(output_) + ": " + ec.message());
    if (fs::exists(status) && !fs::is_directory(status)) {
        throw FatalError("Cannot create output folder " + ToNarrow(output_) + ": a file is in the way");
    }
    outputExisted_ = fs::exists(status);

    const fs::path parent = output_.parent_path();
    createMissingParents(parent);
    // A leading dot keeps the name clear of the runner's "data<version>" pattern.
    const std::string name = output_.has_filename() ? ToNarrow(output_.filename()) : std::string("output");
    try {
        staging_ = CreateUniqueFolder(parent, "." + name + ".extract");
    } catch (...) {
        removeCreatedParents();
        throw;
    }
}

OutputStaging::~OutputStaging() {
    std::error_code ec;
    if (!staging_.empty()) fs::remove_all(staging_, ec);
    if (!committed_) removeCreatedParents();
}

// One level at a time, so that only the folders this run made are recorded.
void OutputStaging::createMissingParents(const fs::path& parent) {
    std::vector<fs::path> missing;
    std::error_code ec;
    for (fs::path folder = parent; folder.has_relative_path(); folder = folder.parent_path()) {
        const fs::file_status status = QueryStatus(folder, ec);
        if (ec) throw FatalError("Cannot test path " + ToNarrow(folder) + ": " + ec.message());
        if (fs::exists(status)) break;
        missing.push_back(folder);
    }
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        const bool created = fs::create_directory(*it, ec);
        if (ec) {
            removeCreatedParents();
            throw FatalError("Cannot create folder " + ToNarrow(*it) + ": " + ec.message());
        }
        if (created) createdParents_.push_back(*it);
    }
}

// Innermost first; a folder that has gained other content meanwhile stays.
void OutputStaging::removeCreatedParents() noexcept {
    std::error_code ec;
    for (auto it = createdParents_.rbegin(); it != createdParents_.rend(); ++it) fs::remove(*it, ec);
    createdParents_.clear();
}

bool OutputStaging::commit() {
    std::error_code ec;
    if (!outputExisted_) {
        SetPlainFolderMode(staging_, ec);
        if (ec) {
            ReportMoveFailure(output_, ec);
            return false;
        }
        fs::rename(staging_, output_, ec);
        if (!ec) {
            staging_.clear();
            committed_ = true;
            return true;
        }
        // Someone created the folder meanwhile: join it like an existing one.
        if (!fs::is_directory(output_)) {
            ReportMoveFailure(output_, ec);
            return false;
        }
    }
    committed_ = !FindConflict(staging_, output_) && MoveInto(staging_, output_);
    return committed_;
}

}  // namespace diff
