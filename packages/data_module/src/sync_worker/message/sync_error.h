#pragma once

#include <string>
#include <string_view>

namespace data_module {

// A failure answer of the peer: the type name of what the handler threw ("MemberPhoneExistException",
// "DatabaseError", "String" for a thrown text), its text and where it was thrown.
struct SyncError {
    std::string type;
    std::string message;
    std::string stackTrace;

    bool is(std::string_view typeName) const { return type == typeName; }
    bool operator==(const SyncError&) const = default;
};

// Type names of the failures the protocol itself gives.
inline constexpr std::string_view kNoHandlerError = "NoHandlerError";
inline constexpr std::string_view kMessageFormatError = "MessageFormatError";
inline constexpr std::string_view kSyncWorkerClosedError = "SyncWorkerClosedError";

// "no handler message! [" + type name + "]"
std::string noHandlerText(std::string_view typeName);

// The SyncError of the exception in flight (call inside a catch block only).
SyncError syncErrorFromCurrentException(std::string_view where);

}  // namespace data_module
