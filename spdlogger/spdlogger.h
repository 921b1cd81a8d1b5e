#pragma once

// C interface of the native daily-file logger. Every text is NUL-terminated UTF-8.
// Levels: 0 trace, 1 debug, 2 info, 3 warn, 4 error.

#if defined(_WIN32)
#if defined(SPDLOGGER_BUILDING)
#define SPDLOGGER_API __declspec(dllexport)
#else
#define SPDLOGGER_API __declspec(dllimport)
#endif
#else
#define SPDLOGGER_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Opens the daily files base_path + "_" + YYYY-MM-DD (plus the extension of base_path, if any).
// rotation_hour/rotation_minute: local time at which a new day's file starts (0, 0: midnight);
// truncate: non-zero empties a file that already exists; max_files: 0 keeps every file.
// Returns 0 on success. A second call replaces the first logger.
SPDLOGGER_API int spdlog_init_daily_file(const char* base_path, int rotation_hour, int rotation_minute,
                                         int truncate, int max_files);
SPDLOGGER_API void spdlog_set_level(int level);
SPDLOGGER_API void spdlog_set_pattern(const char* pattern);
SPDLOGGER_API void spdlog_trace(const char* message);
SPDLOGGER_API void spdlog_debug(const char* message);
SPDLOGGER_API void spdlog_info(const char* message);
SPDLOGGER_API void spdlog_warn(const char* message);
SPDLOGGER_API void spdlog_error(const char* message);
SPDLOGGER_API void spdlog_flush(void);

#ifdef __cplusplus
}
#endif
