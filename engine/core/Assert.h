#pragma once
// DM_ASSERT(condition, format, args...): the error tier for a programmer's mistake at an
// engine entry (a null that may not be null, an object of another world, a call outside
// the frame it belongs to). It is an expression: true when the condition holds. When it
// does not, a debug or sanitizer build stops at once, printing the file, line, condition
// and message to standard error; a release build (NDEBUG) logs the same as an error and
// the expression is false, so the caller takes its safe path:
//
//     if (!DM_ASSERT(parent != this, "{}: cannot be its own parent", Path())) return;
//
// The message is formatted only when the condition fails. A content mistake (a missing
// template, a bad level file) is not an assertion: it is a warning with a safe fallback.
#include <fmt/format.h>

#include <string_view>

namespace engine::detail {

[[noreturn]] void AssertStop(const char* file, int line, const char* condition,
                             std::string_view message);
void AssertLog(const char* file, int line, const char* condition, std::string_view message);

}  // namespace engine::detail

#ifdef NDEBUG
#define DM_ASSERT_FAILED_ ::engine::detail::AssertLog
#else
#define DM_ASSERT_FAILED_ ::engine::detail::AssertStop
#endif

#define DM_ASSERT(condition, ...) \
    (static_cast<bool>(condition) \
         ? true                   \
         : (DM_ASSERT_FAILED_(__FILE__, __LINE__, #condition, ::fmt::format(__VA_ARGS__)), false))
