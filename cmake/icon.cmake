# The program's icon in every size the desktops and Windows ask for, rendered when the build is
# configured from the one drawing, data/plyweld.xpm. A change to the drawing or to the renderer
# configures again, and so renders again.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(PLYWELD_ICON_SIZES 16 32 48 64 128 256)
set(PLYWELD_ICON_DIRECTORY ${PROJECT_BINARY_DIR}/icon)

set(plyweld_icon_drawing ${PROJECT_SOURCE_DIR}/data/plyweld.xpm)
set(plyweld_icon_renderer ${PROJECT_SOURCE_DIR}/data/render_icon.py)
execute_process(
  COMMAND ${Python3_EXECUTABLE} ${plyweld_icon_renderer} ${plyweld_icon_drawing}
          ${PLYWELD_ICON_DIRECTORY} ${PLYWELD_ICON_SIZES}
  RESULT_VARIABLE plyweld_icon_status)
if(NOT plyweld_icon_status EQUAL 0)
  message(FATAL_ERROR "Could not render the icon from ${plyweld_icon_drawing}")
endif()
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${plyweld_icon_drawing} ${plyweld_icon_renderer})
