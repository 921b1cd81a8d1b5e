#pragma once

#include <filesystem>
#include <vector>

namespace diff {

// The patched files are unpacked into a hidden sibling of the output folder and
// moved into place only when every entry is out: the runner picks the newest
// "data<version>" folder by name alone, so a half-filled one must never carry it.
// Until the commit succeeds, the output's parent folders that this run created are
// removed again at destruction.
class OutputStaging {
public:
    // Creates the output's missing parents and the staging folder; throws FatalError.
    // The staging folder is private until the commit gives it the plain folder mode.
    explicit OutputStaging(const std::filesystem::path& output);
    ~OutputStaging();
    OutputStaging(const OutputStaging&) = delete;
    OutputStaging& operator=(const OutputStaging&) = delete;

    const std::filesystem::path& folder() const { return staging_; }

    // Moves the staged files into the output folder: the staging folder becomes the
    // output when there was none, else its files join those already there (files of
    // the same name replaced). Prints the reason and returns false on failure.
    bool commit();

private:
    void createMissingParents(const std::filesystem::path& parent);
    void removeCreatedParents() noexcept;

    std::filesystem::path output_;
    std::filesystem::path staging_;
    std::vector<std::filesystem::path> createdParents_;  // outermost first
    bool outputExisted_ = false;
    bool committed_ = false;
};

}  // namespace diff
