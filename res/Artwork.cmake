# The artwork is drawn at build time by a script of our own into <build>/artwork; ZYR_icon.ico is
# also copied beside the program. Targets that compile Artwork.rc depend on zyr_artwork.
set(zyr_art_dir ${CMAKE_BINARY_DIR}/artwork)
set(zyr_art_files DropZone.bmp DropZone125.bmp DropZone150.bmp Hand.cur HandGrab.cur Tray.ico ZYR_icon.ico MenuSettings.bmp
  MenuExit.bmp MenuInfo.bmp MenuFavourites.bmp MenuBackground.bmp
  MenuSettings20.bmp MenuSettings24.bmp MenuExit20.bmp MenuExit24.bmp MenuInfo20.bmp MenuInfo24.bmp
  MenuFavourites20.bmp MenuFavourites24.bmp MenuChecked.bmp MenuChecked20.bmp MenuChecked24.bmp)
list(TRANSFORM zyr_art_files PREPEND ${zyr_art_dir}/ OUTPUT_VARIABLE zyr_art_outputs)
# For the tests' resource scripts in other folders, which must be compiled again with the artwork.
set_property(GLOBAL PROPERTY zyr_art_outputs ${zyr_art_outputs})
add_custom_command(OUTPUT ${zyr_art_outputs}
  COMMAND python3 ${PROJECT_SOURCE_DIR}/res/DrawArtwork.py ${zyr_art_dir}
  DEPENDS ${PROJECT_SOURCE_DIR}/res/DrawArtwork.py
  COMMENT "Drawing the artwork")
add_custom_command(OUTPUT ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/ZYR_icon.ico
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${zyr_art_dir}/ZYR_icon.ico
          ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/ZYR_icon.ico
  DEPENDS ${zyr_art_dir}/ZYR_icon.ico)
add_custom_target(zyr_artwork ALL
  DEPENDS ${zyr_art_outputs} ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/ZYR_icon.ico)
