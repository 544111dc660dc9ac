# Shared target settings: warnings for our own code and one way to register a test program.

# The portable core is held to the strictest warnings; it must build on Linux and Windows alike.
function(zyr_strict_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wconversion -Wshadow -Werror)
endfunction()

# A GoogleTest program is one ctest entry; under the win32 build it runs through Wine. Every entry's
# time limit is sized to it, some ten times its usual run (the sanitizer build on a machine busy
# with other builds took four times as long), so a test that hangs fails within a few minutes of
# its usual end instead of after ten: 120 s unless TIMEOUT gives more.
function(zyr_add_gtest target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TIMEOUT" "")
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 120)
  endif()
  target_link_libraries(${target} PRIVATE GTest::gtest_main GTest::gmock)
  add_test(NAME ${target} COMMAND ${target} --gtest_brief=1)
  set_tests_properties(${target} PROPERTIES TIMEOUT ${arg_TIMEOUT})
endfunction()

# A test program that needs a display runs under Xvfb, in a Wine prefix of its own: a desktop that a
# console test started in the shared prefix has no display and would take the windows' place.
# Without xvfb-run or wine the test fails; it never skips. Its time limit is 180 s unless TIMEOUT
# gives more (sized as above). It runs under Wine's heap checking: a report of a bad heap call, or
# of a fault that Wine caught in a window procedure and went on, fails it even when the program
# ends well, as the windows' end in the static teardown comes after the test framework's verdict.
function(zyr_add_gui_test target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "WINDOW_MANAGER" "TIMEOUT" "")
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 180)
  endif()
  set(manager)
  if(arg_WINDOW_MANAGER)
    set(manager ${PROJECT_SOURCE_DIR}/tools/with-window-manager.sh)
  endif()
  add_test(NAME ${target}
           COMMAND xvfb-run -a ${manager} ${PROJECT_SOURCE_DIR}/tools/wine-run.sh ${ZYR_WINE_ARCH}
                   --heap-check ${CMAKE_BINARY_DIR}/wineprefix-${target} $<TARGET_FILE:${target}>
                   --gtest_brief=1)
  set_tests_properties(${target} PROPERTIES TIMEOUT ${arg_TIMEOUT}
                       FAIL_REGULAR_EXPRESSION ":heap:;err:seh")
endfunction()

# A test program that types into the program's windows through the input queue: as
# zyr_add_gui_test, with openbox managing the windows of the Xvfb display, since without a window
# manager no window becomes the foreground one and typed keys reach none. Without openbox the test
# fails; it never skips. Its time limit is 300 s unless TIMEOUT gives more (sized as above).
function(zyr_add_keyboard_test target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TIMEOUT" "")
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 300)
  endif()
  zyr_add_gui_test(${target} WINDOW_MANAGER TIMEOUT ${arg_TIMEOUT})
endfunction()
