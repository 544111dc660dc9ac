# Shared target settings: warnings for our own code and one way to register a test program.

# The portable core is held to the strictest warnings; it must build on Linux and Windows alike.
function(zyr_strict_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wconversion -Wshadow -Werror)
endfunction()

# A GoogleTest program is one ctest entry; under the win32 build it runs through Wine.
function(zyr_add_gtest target)
  target_link_libraries(${target} PRIVATE GTest::gtest_main GTest::gmock)
  add_test(NAME ${target} COMMAND ${target} --gtest_brief=1)
  set_tests_properties(${target} PROPERTIES TIMEOUT 600)
endfunction()

# A test program that needs a display runs under Xvfb, in a Wine prefix of its own: a desktop that a
# console test started in the shared prefix has no display and would take the windows' place.
# Without xvfb-run or wine the test fails; it never skips.
function(zyr_add_gui_test target)
  add_test(NAME ${target}
           COMMAND xvfb-run -a ${PROJECT_SOURCE_DIR}/tools/wine-run.sh ${ZYR_WINE_ARCH}
                   ${CMAKE_BINARY_DIR}/wineprefix-${target} $<TARGET_FILE:${target}> --gtest_brief=1)
  set_tests_properties(${target} PROPERTIES TIMEOUT 900)
endfunction()
