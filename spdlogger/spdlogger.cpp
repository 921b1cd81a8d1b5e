#include "spdlogger/spdlogger.h"

#include <spdlog/sinks/daily_file_sink.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <mutex>
#include <string>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#endif

namespace {

// Level and pattern may be set before the file is opened; they are applied when it opens.
struct State {
    std::mutex mutex;
    std::shared_ptr<spdlog::logger> logger;
    spdlog::level::level_enum level = spdlog::level::info;
    std::string pattern;
};

State& state() {
    static State s;
    return s;
}

std::shared_ptr<spdlog::logger> current() {
    std::lock_guard lock(state().mutex);
    return state().logger;
}

spdlog::level::level_enum toLevel(int level) {
    if (level < 0) return spdlog::level::trace;
    if (level > spdlog::level::off) return spdlog::level::off;
    return static_cast<spdlog::level::level_enum>(level);
}

void write(spdlog::level::level_enum level, const char* message) {
    if (!message) return;
    if (auto logger = current()) {
        try {
            logger->log(level, spdlog::string_view_t(message));
        } catch (...) {
            // a failing disk must not take the application down with it
        }
    }
}

#ifndef _WIN32
// Logs hold what the shop did: only the account running the program reads them. The file is made
// 0600 before spdlog opens it ("ab" would create it 0666 less the umask), missing folders 0700, and
// a file or folder an older version left open to others is narrowed.
void narrowToOwner(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0 && (status.st_mode & 077) != 0)
        ::chmod(path.c_str(), status.st_mode & 07777 & ~077);
}

void makePrivateFolders(const std::string& folder) {
    if (folder.empty()) return;
    if (::mkdir(folder.c_str(), 0700) == 0) return;
    if (errno == ENOENT) {
        makePrivateFolders(spdlog::details::os::dir_name(folder));
        ::mkdir(folder.c_str(), 0700);
    }
}

void beforeOpen(const spdlog::filename_t& file) {
    const std::string folder = spdlog::details::os::dir_name(file);
    makePrivateFolders(folder);
    narrowToOwner(folder);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
    else
        narrowToOwner(file);
}
#endif

}  // namespace

extern "C" {

int spdlog_init_daily_file(const char* base_path, int rotation_hour, int rotation_minute, int truncate,
                           int max_files) {
    if (!base_path || !*base_path) return -1;
    try {
        spdlog::file_event_handlers handlers;
#ifndef _WIN32
        handlers.before_open = beforeOpen;
#endif
        auto sink = std::make_shared<spdlog::sinks::daily_file_sink_mt>(
            base_path, rotation_hour, rotation_minute, truncate != 0,
            static_cast<uint16_t>(max_files < 0 ? 0 : max_files), handlers);
        auto logger = std::make_shared<spdlog::logger>("pavu", std::move(sink));
        std::lock_guard lock(state().mutex);
        logger->set_level(state().level);
        if (!state().pattern.empty()) logger->set_pattern(state().pattern);
        state().logger = std::move(logger);
        return 0;
    } catch (...) {
        return -1;
    }
}

void spdlog_set_level(int level) {
    std::lock_guard lock(state().mutex);
    state().level = toLevel(level);
    if (state().logger) state().logger->set_level(state().level);
}

void spdlog_set_pattern(const char* pattern) {
    if (!pattern) return;
    std::lock_guard lock(state().mutex);
    state().pattern = pattern;
    try {
        if (state().logger) state().logger->set_pattern(state().pattern);
    } catch (...) {
    }
}

void spdlog_trace(const char* message) {
    write(spdlog::level::trace, message);
}
void spdlog_debug(const char* message) {
    write(spdlog::level::debug, message);
}
void spdlog_info(const char* message) {
    write(spdlog::level::info, message);
}
void spdlog_warn(const char* message) {
    write(spdlog::level::warn, message);
}
void spdlog_error(const char* message) {
    write(spdlog::level::err, message);
}

void spdlog_flush(void) {
    if (auto logger = current()) {
        try {
            logger->flush();
        } catch (...) {
        }
    }
}

}  // extern "C"
