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
