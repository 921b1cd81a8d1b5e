#pragma once

#include <filesystem>

namespace diff {

// The patched files are unpacked into a hidden sibling of the output folder and
// moved into place only when every entry is out: the runner picks the newest
// "data<version>" folder by name alone, so a half-filled one must never carry it.
class OutputStaging {
public:
    // Creates the output's missing parents and the staging folder; throws FatalError.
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
    std::filesystem::path output_;
    std::filesystem::path staging_;
    bool outputExisted_ = false;
};

}  // namespace diff
