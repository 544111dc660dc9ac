# ZYR.exe, the Windows program, and zyr_program, the library of its windows and modules that the
# platform and end-to-end tests link as well.
enable_language(RC)
set(zyr_root ${PROJECT_SOURCE_DIR})

add_library(zyr_program STATIC
  ${zyr_root}/app/AppState.cpp
  ${zyr_root}/app/ApplyTexts.cpp
  ${zyr_root}/app/MessageBox_win.cpp
  ${zyr_root}/app/SubMain.cpp
  ${zyr_root}/app/modAllgemein.cpp
  ${zyr_root}/app/modFormInTaskbar.cpp
  ${zyr_root}/app/modListBox.cpp
  ${zyr_root}/controls/Controls.cpp
  ${zyr_root}/controls/Form.cpp
  ${zyr_root}/controls/FormRegistry.cpp
  ${zyr_root}/controls/MessageLoop_win.cpp
  ${zyr_root}/controls/Twips.cpp
  ${zyr_root}/controls/Twips_win.cpp
  ${zyr_root}/batch/ItemTests.cpp
  ${zyr_root}/batch/WindowPosition.cpp
  ${zyr_root}/batch/frmMain.cpp
  ${zyr_root}/batch/DropItems.cpp
  ${zyr_root}/batch/DropTarget.cpp
  ${zyr_root}/batch/mnuKontext.cpp
  ${zyr_root}/batch/picDropZone.cpp
  ${zyr_root}/batch/modDestroyFile.cpp
  ${zyr_root}/batch/modFileInUse.cpp
  ${zyr_root}/batch/modVerzeichnis.cpp
  ${zyr_root}/batch/Runs.cpp
  ${zyr_root}/batch/frmProgress.cpp
  ${zyr_root}/dialogs/DeleteOption.cpp
  ${zyr_root}/dialogs/DialogParts.cpp
  ${zyr_root}/dialogs/KeyDialog.cpp
  ${zyr_root}/dialogs/KeyField.cpp
  ${zyr_root}/dialogs/OnScreenKeyboard.cpp
  ${zyr_root}/dialogs/frmKey.cpp
  ${zyr_root}/dialogs/frmKeyDirect.cpp
  ${zyr_root}/dialogs/frmSpracheinstellung.cpp
  ${zyr_root}/i18n/FindFiles_win.cpp
  ${zyr_root}/settings/modRegistry_win.cpp
  ${zyr_root}/settings/Register_win.cpp
  ${zyr_root}/settings/frmSettings_win.cpp
  ${zyr_root}/settings/frmSettingsOptions_win.cpp
  ${zyr_root}/settings/frmSettingsArtwork_win.cpp)
# The key dialogs and the progress window rest on the drawn controls, which rest on the framework
# here: the two static libraries depend on each other.
target_link_libraries(zyr_program PUBLIC zyr_batch_core zyr_crypto zyr_settings zyr_i18n_core zyr_app_core
  zyr_dialogs_core zyr_controls_core zyr_drawn_controls zyr_presence zyr_window comctl32 ole32 shell32
  shlwapi advapi32 user32 gdi32 kernel32)
zyr_strict_warnings(zyr_program)

# The artwork is drawn at build time by a script of our own (res/Artwork.cmake).
set(zyr_res_out ${CMAKE_CURRENT_BINARY_DIR}/res)
configure_file(${zyr_root}/res/Version.h.in ${zyr_res_out}/Version.h @ONLY)
# ApplyTexts puts the version into the about window's credits.
target_include_directories(zyr_program PRIVATE ${zyr_res_out})
include(${zyr_root}/res/Artwork.cmake)
set_source_files_properties(${zyr_root}/res/ZYR.rc PROPERTIES
  OBJECT_DEPENDS "${zyr_art_outputs};${zyr_root}/res/ZYR.manifest;${zyr_res_out}/Version.h")

add_executable(ZYR WIN32 ${zyr_root}/app/WinMain.cpp ${zyr_root}/res/ZYR.rc)
target_include_directories(ZYR PRIVATE ${zyr_root}/res ${zyr_res_out} ${zyr_art_dir})
target_link_libraries(ZYR PRIVATE zyr_program)
target_link_options(ZYR PRIVATE -municode)
zyr_strict_warnings(ZYR)
