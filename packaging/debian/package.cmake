# The Debian package: the program under /usr with what data/ installs, its dependencies read from
# the program itself, and the copyright and changelog files every Debian package carries.
include(GNUInstallDirs)

set(PLYWELD_MAINTAINER "the Plyweld authors <maintainers@users.noreply.c-seed-cb6fe1e5.example>"
    CACHE STRING "Who answers for the Debian package, as a name and an address")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${PLYWELD_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's Wayland plugin: without it the window runs through XWayland on a Wayland desktop.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
if(PLYWELD_HOMEPAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PLYWELD_HOMEPAGE})
endif()
set(CPACK_PACKAGE_DESCRIPTION [=[
Plyweld is a small desktop program that joins files. Browse to a directory,
select any number of its files, type the name of a new file and press Join:
the selected files are written into the new file byte for byte, one after
another in the order of the list, with nothing added.

One bar follows the file being copied and one the whole run; Cancel, or Esc,
stops after the block in hand and keeps what was written. The window can be
used by keyboard alone.]=])
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The copyright file in Debian's machine-readable form, around the text of LICENSE.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE plyweld_licence)
string(FIND "${plyweld_licence}" "Permission is hereby granted" plyweld_terms_start)
string(SUBSTRING "${plyweld_licence}" ${plyweld_terms_start} -1 plyweld_terms)
string(STRIP "${plyweld_terms}" plyweld_terms)
string(REPLACE "\n\n" "\n.\n" plyweld_terms "${plyweld_terms}")
string(REPLACE "\n" "\n " PLYWELD_LICENCE_TERMS " ${plyweld_terms}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in copyright @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

execute_process(COMMAND env LC_ALL=C date -u -R -d ${PLYWELD_RELEASE_DATE}
                OUTPUT_VARIABLE PLYWELD_RELEASE_TIME OUTPUT_STRIP_TRAILING_WHITESPACE)
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in changelog @ONLY)
plyweld_install_compressed(${CMAKE_CURRENT_BINARY_DIR}/changelog ${CMAKE_INSTALL_DOCDIR})
