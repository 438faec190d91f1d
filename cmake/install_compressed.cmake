# Installs a file compressed as Debian keeps manual pages and changelogs: gzip at its best, with
# no name or time stamp inside, so that the same file always gives the same bytes.
function(plyweld_install_compressed file destination)
  execute_process(COMMAND gzip -9 -n -c ${file} OUTPUT_FILE ${file}.gz RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "Could not compress ${file}")
  endif()
  install(FILES ${file}.gz DESTINATION ${destination})
endfunction()
