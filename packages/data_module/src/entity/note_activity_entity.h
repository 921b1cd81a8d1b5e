#pragma once

#include "data_module/generated/json/json_field.h"

#include <QDateTime>

#include <functional>

namespace data_module {

// How the payment result page shows a running note activity.
struct NoteActivityActivityConfig {
    PAVU_ENTITY(NoteActivityActivityConfig);
    PAVU_FIELD(Opt<std::string>, bannerImage);
    PAVU_FIELD(Opt<std::string>, title);
    PAVU_FIELD(Opt<std::string>, defaultNote);  // offered in the order note editor
};

// The note activity that the server reports as running; the times are date-time texts.
struct NoteActivityEntity {
    PAVU_ENTITY(NoteActivityEntity);
    PAVU_FIELD(Opt<int64_t>, id);
    PAVU_FIELD(Opt<std::string>, startTime);
    PAVU_FIELD(Opt<std::string>, endTime);
    PAVU_FIELD(Opt<int64_t>, status);
    PAVU_FIELD(Opt<NoteActivityActivityConfig>, activityConfig);

    using Clock = std::function<QDateTime()>;
    // True when both times read as date-times and now lies strictly between them; `status` is
    // not consulted. A record the server sent with a time that does not read is not running.
    bool isRunning(const Clock& now = &QDateTime::currentDateTime) const;
};

}  // namespace data_module
