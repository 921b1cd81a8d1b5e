#pragma once

#include <stdexcept>
#include <string>

namespace diff {

// A file-system failure that no step can report as its own outcome (a name the code
// page cannot hold, a permission error while testing a path, a file where a folder
// must go). The entry point prints it and ends with kExitFatal.
class FatalError : public std::runtime_error {
public:
    explicit FatalError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace diff
