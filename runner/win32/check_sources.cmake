# Syntax check of the runner's Windows sources with the mingw-w64 compiler (no Qt, no link).
if(NOT COMPILER)
  message(FATAL_ERROR "x86_64-w64-mingw32-g++ is missing (package g++-mingw-w64-x86-64-posix)")
endif()
set(failed "")
foreach(source IN LISTS SOURCES)
  execute_process(
    COMMAND "${COMPILER}" -fsyntax-only -std=c++20 -Wall -Wextra -Werror -DUNICODE -D_UNICODE -DNOMINMAX
            "-DPAVU_PRODUCT_VERSION=\"0.0.0+0\"" "-I${SOURCE_ROOT}" "${source}"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message("${source}:\n${output}")
    list(APPEND failed "${source}")
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "Windows sources that do not compile: ${failed}")
endif()
