#pragma once

#include "core_base/src/base/either.h"

#include <string>

namespace data_module {

// A value of a kind that a local order body never holds where a text, a map or a list was
// needed: the body is not read at all.
struct VoTypeError {
    std::string message;
    bool operator==(const VoTypeError&) const = default;
};

template <class T>
using VoResult = core_module::Either<VoTypeError, T>;

}  // namespace data_module
