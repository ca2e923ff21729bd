# Everything built for Windows: the C and C++ runtimes linked in, so the programs need no DLL of
# the compiler's; binary files and standard streams by default (mingw-w64's binmode.o), so no CR
# is written before an LF and a 0x1a ends no read; the wide-character calls, with min and max left
# to the standard library.
add_compile_definitions(UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN _WIN32_WINNT=0x0A00)
add_link_options(-static)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=binmode.o OUTPUT_VARIABLE binmode
  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
if(NOT EXISTS "${binmode}")
  message(FATAL_ERROR "${CMAKE_CXX_COMPILER} has no binmode.o")
endif()
link_libraries(${binmode})
