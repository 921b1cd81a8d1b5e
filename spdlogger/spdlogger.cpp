#include "spdlogger/spdlogger.h"

#include <spdlog/sinks/daily_file_sink.h>
#include <spdlog/spdlog.h>

#include <memory>
#include <mutex>
#include <string>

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

}  // namespace

extern "C" {

int spdlog_init_daily_file(const char* base_path, int rotation_hour, int rotation_minute, int truncate,
                           int max_files) {
    if (!base_path || !*base_path) return -1;
    try {
        auto sink = std::make_shared<spdlog::sinks::daily_file_sink_mt>(
            base_path, rotation_hour, rotation_minute, truncate != 0,
            static_cast<uint16_t>(max_files < 0 ? 0 : max_files));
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

void spdlog_trace(const char* message) { write(spdlog::level::trace, message); }
void spdlog_debug(const char* message) { write(spdlog::level::debug, message); }
void spdlog_info(const char* message) { write(spdlog::level::info, message); }
void spdlog_warn(const char* message) { write(spdlog::level::warn, message); }
void spdlog_error(const char* message) { write(spdlog::level::err, message); }

void spdlog_flush(void) {
    if (auto logger = current()) {
        try {
            logger->flush();
        } catch (...) {
        }
    }
}

}  // extern "C"
