# The committed sound effects and music are exactly what their generators make from the sources.
# Included from tests/CMakeLists.txt it adds the tests; run with -P it is the comparison itself.
if(CMAKE_SCRIPT_MODE_FILE)
  file(REMOVE_RECURSE ${OUT})
  file(MAKE_DIRECTORY ${OUT})
  execute_process(COMMAND ${GENERATOR} ${OUT} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${GENERATOR} failed: ${status}")
  endif()
  file(GLOB made RELATIVE ${OUT} ${OUT}/${PATTERN})
  file(GLOB committed RELATIVE ${COMMITTED} ${COMMITTED}/${PATTERN})
  if(NOT made STREQUAL committed)
    message(FATAL_ERROR "generated files (${made}) differ from the committed ones (${committed})")
  endif()
  foreach(name ${made})
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${name} ${COMMITTED}/${name}
                    RESULT_VARIABLE differs)
    if(differs)
      message(FATAL_ERROR "${COMMITTED}/${name} is not what ${GENERATOR} makes; regenerate it")
    endif()
  endforeach()
  return()
endif()

foreach(generator sounds music)
  if(TARGET make_${generator})
    if(generator STREQUAL "sounds")
      set(pattern "Mofu*.wav")
    else()
      set(pattern "Mofu*.mid")
    endif()
    add_test(NAME sound_${generator}_match_committed_files
      COMMAND ${CMAKE_COMMAND} -DGENERATOR=$<TARGET_FILE:make_${generator}> -DOUT=${CMAKE_BINARY_DIR}/generated_${generator}
              -DCOMMITTED=${CMAKE_SOURCE_DIR}/Dat "-DPATTERN=${pattern}" -P ${CMAKE_CURRENT_LIST_FILE})
  endif()
endforeach()

# The music arranger and the MIDI reader are tested with the headless tests.
target_sources(koromu_tests PRIVATE ${CMAKE_SOURCE_DIR}/tools/music/arrange.cpp ${CMAKE_SOURCE_DIR}/tools/music/songs.cpp)
