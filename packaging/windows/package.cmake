# The Windows release: one zip holding plyweld.exe, stripped, which needs nothing beside it, its
# licence and a short note, with Windows line ends for the texts.
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME plyweld-${PROJECT_VERSION}-windows-x64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_STRIP_FILES ON)

configure_file(${PROJECT_SOURCE_DIR}/LICENSE LICENSE @ONLY NEWLINE_STYLE CRLF)
configure_file(${CMAKE_CURRENT_LIST_DIR}/README.txt.in README.txt @ONLY NEWLINE_STYLE CRLF)
install(TARGETS plyweld RUNTIME DESTINATION .)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/LICENSE ${CMAKE_CURRENT_BINARY_DIR}/README.txt
        DESTINATION .)
