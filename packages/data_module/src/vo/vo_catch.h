#pragma once

// Turns the throwing readers of the local order body into VoResult values at the public entries.
// Included by .cpp files only.

#include "data_module/generated/json/json_convert.h"
#include "data_module/src/vo/vo_read_error.h"

#include <exception>
#include <utility>

namespace data_module::vo_rules {

// read(map) as a value; a reading failure (a wrong kind, a record that does not convert, a
// required field left unset) as a VoTypeError, so that nothing thrown leaves the package.
template <class Read>
auto caught(Read read, const json::Json& map) -> VoResult<decltype(read(map))> {
    using T = decltype(read(map));
    try {
        return core_module::Right<T>{read(json::requireObject(map, "Map<String, dynamic>"))};
    } catch (const std::exception& e) {
        return core_module::Left<VoTypeError>{VoTypeError{e.what()}};
    }
}

}  // namespace data_module::vo_rules
