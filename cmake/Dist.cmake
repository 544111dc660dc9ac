# The release: one zip holding one folder with the program, both context-menu libraries, the
# languages, the icon, zyrcli and the README for users. Made by the 64-bit build, the only one that
# has both libraries; the 32-bit files come from the win32 build, which is built first.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(ZYR_DIST_NAME Murvello-${PROJECT_VERSION}-win32)
set(ZYR_DIST_ZIP ${CMAKE_SOURCE_DIR}/build/dist/${ZYR_DIST_NAME}.zip)
set(zyr_dist_files
  ${ZYR_WIN32_BUILD}/bin/ZYR.exe
  ${ZYR_WIN32_BUILD}/bin/zyr.dll
  $<TARGET_FILE:zyr64>
  ${ZYR_WIN32_BUILD}/bin/English.lng
  ${ZYR_WIN32_BUILD}/bin/Deutsch.lng
  ${ZYR_WIN32_BUILD}/bin/ZYR_icon.ico
  ${ZYR_WIN32_BUILD}/bin/zyrcli.exe
  ${CMAKE_SOURCE_DIR}/res/README.txt)
add_custom_command(
  OUTPUT ${ZYR_DIST_ZIP}
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tools/make-dist.py ${CMAKE_STRIP} ${ZYR_DIST_ZIP}
          ${ZYR_DIST_NAME} ${zyr_dist_files}
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/make-dist.py ${zyr_dist_files} zyr64
  COMMENT "Packing ${ZYR_DIST_NAME}.zip")
add_custom_target(dist ALL DEPENDS ${ZYR_DIST_ZIP})
