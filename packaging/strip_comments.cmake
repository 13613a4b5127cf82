# Run by CPack on the staged files before it packs them: the programs, already stripped of their
# symbols, lose the compiler's notes too (.comment, .note), as Debian's own packaging does.
file(GLOB programs ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_OSTRA_BINDIR}/*)
foreach(program ${programs})
  execute_process(COMMAND ${CPACK_OSTRA_STRIP} --remove-section=.comment --remove-section=.note
                          ${program} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${CPACK_OSTRA_STRIP} failed on ${program}")
  endif()
endforeach()
