# The Windows-only sources are checked on this machine with the mingw-w64 cross compiler (syntax
# only, no link). All sources of one deliverable go through the compiler as one translation unit:
# the system headers, the larger part of the cost, are read once. It is a build step with a
# depfile, so it runs again only when one of the files it reads changes.
#
#   pavu_windows_syntax_check(NAME runner SOURCES a.cpp b.cpp FLAGS -DUNICODE ...)

find_program(PAVU_MINGW_CXX NAMES x86_64-w64-mingw32-g++-posix x86_64-w64-mingw32-g++)

function(pavu_windows_syntax_check)
  cmake_parse_arguments(P "" "NAME" "SOURCES;FLAGS" ${ARGN})
  if(NOT PAVU_MINGW_CXX)
    message(WARNING "x86_64-w64-mingw32-g++ is missing (package g++-mingw-w64-x86-64-posix): "
                    "the Windows sources of ${P_NAME} are not checked")
    return()
  endif()
  set(unity "${CMAKE_CURRENT_BINARY_DIR}/${P_NAME}_windows_check.cpp")
  set(content "// The Windows sources of ${P_NAME}, checked together.\n")
  foreach(source IN LISTS P_SOURCES)
    get_filename_component(source "${source}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    string(APPEND content "#include \"${source}\"\n")
  endforeach()
  file(CONFIGURE OUTPUT "${unity}" CONTENT "${content}")
  set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${P_NAME}_windows_check.stamp")
  add_custom_command(OUTPUT "${stamp}"
    COMMAND "${PAVU_MINGW_CXX}" -std=c++20 -fsyntax-only -Wall -Wextra -Werror ${P_FLAGS}
            -MD -MF "${stamp}.d" -MT "${stamp}" "${unity}"
    COMMAND "${CMAKE_COMMAND}" -E touch "${stamp}"
    DEPENDS "${unity}" ${P_SOURCES}
    DEPFILE "${stamp}.d"
    COMMENT "Checking the Windows sources of ${P_NAME} with mingw-w64"
    VERBATIM)
  add_custom_target(${P_NAME}_windows_check ALL DEPENDS "${stamp}")
endfunction()
