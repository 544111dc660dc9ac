# ZYR.exe, the Windows program, on its libraries by layer; the platform and end-to-end tests link
# them as well.
enable_language(RC)
set(zyr_root ${PROJECT_SOURCE_DIR})

# One library per layer, each linking only the layers below it (see layers.txt).
# The process-wide values.
add_library(zyr_state STATIC ${zyr_root}/app/AppState.cpp)
target_link_libraries(zyr_state PUBLIC zyr_settings zyr_i18n_core zyr_app_core)
zyr_strict_warnings(zyr_state)

# The Windows base: the message-box function and the window framework.
add_library(zyr_base STATIC
  ${zyr_root}/app/MessageBox_win.cpp
  ${zyr_root}/controls/Controls.cpp
  ${zyr_root}/controls/Form.cpp
  ${zyr_root}/controls/FormRegistry.cpp
  ${zyr_root}/controls/MessageLoop_win.cpp
  ${zyr_root}/controls/Twips.cpp
  ${zyr_root}/controls/Twips_win.cpp
  ${zyr_root}/controls/WindowClass.cpp
  ${zyr_root}/controls/WindowSubclass.cpp)
target_link_libraries(zyr_base PUBLIC zyr_app_core zyr_controls_core comctl32 user32 gdi32 kernel32)
zyr_strict_warnings(zyr_base)

# The platform services on the base: file operations, registry, taskbar and list helpers.
add_library(zyr_services STATIC
  ${zyr_root}/app/modAllgemein.cpp
  ${zyr_root}/app/modFormInTaskbar.cpp
  ${zyr_root}/app/modListBox.cpp
  ${zyr_root}/batch/modDestroyFile.cpp
  ${zyr_root}/batch/modFileInUse.cpp
  ${zyr_root}/i18n/FindFiles_win.cpp
  ${zyr_root}/settings/modRegistry_win.cpp
  ${zyr_root}/settings/Register_win.cpp)
target_link_libraries(zyr_services PUBLIC zyr_base zyr_settings zyr_i18n_core shell32 shlwapi
  advapi32)
zyr_strict_warnings(zyr_services)

# The program's windows.
add_library(zyr_windows STATIC
  ${zyr_root}/batch/WindowPosition.cpp
  ${zyr_root}/batch/frmMain.cpp
  ${zyr_root}/batch/DropTarget.cpp
  ${zyr_root}/batch/mnuKontext.cpp
  ${zyr_root}/batch/picDropZone.cpp
  ${zyr_root}/batch/frmProgress.cpp
  ${zyr_root}/dialogs/DeleteHint.cpp
  ${zyr_root}/dialogs/DialogParts.cpp
  ${zyr_root}/dialogs/KeyDialog.cpp
  ${zyr_root}/dialogs/KeyField.cpp
  ${zyr_root}/dialogs/OnScreenKeyboard.cpp
  ${zyr_root}/dialogs/frmKey.cpp
  ${zyr_root}/dialogs/frmKeyDirect.cpp
  ${zyr_root}/dialogs/frmSpracheinstellung.cpp
  ${zyr_root}/settings/frmSettings_win.cpp
  ${zyr_root}/settings/frmSettingsOptions_win.cpp
  ${zyr_root}/settings/frmSettingsArtwork_win.cpp)
target_link_libraries(zyr_windows PUBLIC zyr_state zyr_services zyr_drawn_controls zyr_presence
  zyr_window zyr_dialogs_core zyr_crypto ole32)
zyr_strict_warnings(zyr_windows)

# The program: start-up, the runs, the drop handler and the texts.
add_library(zyr_program STATIC
  ${zyr_root}/app/ApplyTexts.cpp
  ${zyr_root}/app/ConnectWindows.cpp
  ${zyr_root}/app/SubMain.cpp
  ${zyr_root}/batch/DeleteOption.cpp
  ${zyr_root}/batch/ItemTests.cpp
  ${zyr_root}/batch/DropItems.cpp
  ${zyr_root}/batch/modVerzeichnis.cpp
  ${zyr_root}/batch/Runs.cpp)
target_link_libraries(zyr_program PUBLIC zyr_windows zyr_batch_core)
zyr_strict_warnings(zyr_program)

# The artwork is drawn at build time by a script of our own (res/Artwork.cmake).
set(zyr_res_out ${CMAKE_CURRENT_BINARY_DIR}/res)
configure_file(${zyr_root}/res/Version.h.in ${zyr_res_out}/Version.h @ONLY)
# ApplyTexts puts the version into the about window's credits.
target_include_directories(zyr_program PRIVATE ${zyr_res_out})
target_include_directories(zyr_windows PRIVATE ${zyr_res_out})
include(${zyr_root}/res/Artwork.cmake)
set_source_files_properties(${zyr_root}/res/ZYR.rc PROPERTIES
  OBJECT_DEPENDS "${zyr_art_outputs};${zyr_root}/res/ZYR.manifest;${zyr_res_out}/Version.h")

add_executable(ZYR WIN32 ${zyr_root}/app/WinMain.cpp ${zyr_root}/res/ZYR.rc)
target_include_directories(ZYR PRIVATE ${zyr_root}/res ${zyr_res_out} ${zyr_art_dir})
target_link_libraries(ZYR PRIVATE zyr_program)
target_link_options(ZYR PRIVATE -municode)
zyr_strict_warnings(ZYR)
