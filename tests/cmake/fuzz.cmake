# The readers of outside files under fuzzing. Every build replays the committed corpora; a clang
# build with KOROMU_FUZZ also fuzzes each reader for KOROMU_FUZZ_SECONDS (label fuzz).
set(KOROMU_FUZZ_SECONDS 30 CACHE STRING "How long each fuzz target runs in the test run")

# A reader under fuzzing: tests/fuzz/fuzz_NAME.cpp with its corpus in tests/fuzz/corpus/NAME,
# linked with the given libraries.
function(koromu_fuzz_target name)
  set(source ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/fuzz_${name}.cpp)
  set(corpus ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/${name})
  add_executable(replay_${name} ${source} ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/replay_corpus.cpp)
  target_link_libraries(replay_${name} PRIVATE ${ARGN})
  add_test(NAME fuzz_corpus_${name} COMMAND replay_${name} ${corpus})
  if(KOROMU_FUZZ)
    add_executable(fuzz_${name} ${source})
    target_link_libraries(fuzz_${name} PRIVATE ${ARGN})
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    set(found ${CMAKE_CURRENT_BINARY_DIR}/fuzz_found/${name})
    file(MAKE_DIRECTORY ${found})
    add_test(NAME fuzz_${name}
      COMMAND fuzz_${name} -max_total_time=${KOROMU_FUZZ_SECONDS} -timeout=10 -rss_limit_mb=2048
              -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/fuzz_found/${name}- ${found} ${corpus})
    math(EXPR limit "${KOROMU_FUZZ_SECONDS} + 600")
    set_tests_properties(fuzz_${name} PROPERTIES LABELS fuzz TIMEOUT ${limit})
  endif()
endfunction()

koromu_fuzz_target(stage_list koromu_core)
koromu_fuzz_target(progress koromu_core)
koromu_fuzz_target(script koromu_modes)
koromu_fuzz_target(recording koromu_recording)
koromu_fuzz_target(keys_file koromu_modes)
