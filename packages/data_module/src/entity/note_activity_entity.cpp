#include "data_module/src/entity/note_activity_entity.h"

#include "data_module/generated/json/json_entity_codec.h"

namespace data_module {

PAVU_DEFINE_ENTITY(NoteActivityActivityConfig)
PAVU_DEFINE_ENTITY(NoteActivityEntity)

namespace {

// The converter's date-time reading, without its debug line: an unreadable time is an answer here.
std::optional<QDateTime> noteActivityTime(const Opt<std::string>& text) {
    if (!text) return std::nullopt;
    try {
        return jsonConvert().asT<QDateTime>(json::Json(*text));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

bool NoteActivityEntity::isRunning(const Clock& now) const {
    const auto start = noteActivityTime(startTime);
    const auto end = noteActivityTime(endTime);
    if (!start || !end) return false;
    const QDateTime at = now();
    return *start < at && at < *end;
}

}  // namespace data_module
