# The readers of outside files under fuzzing. Every build replays the committed corpora; a clang
# build with KOROMU_FUZZ also fuzzes each reader for KOROMU_FUZZ_SECONDS.
set(KOROMU_FUZZ_SECONDS 30 CACHE STRING "How long each fuzz target runs in the test run")
foreach(target stage_list progress script)
  set(source ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/fuzz_${target}.cpp)
  set(corpus ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/corpus/${target})
  add_executable(replay_${target} ${source} ${CMAKE_CURRENT_SOURCE_DIR}/fuzz/replay_corpus.cpp)
  target_link_libraries(replay_${target} PRIVATE koromu_core)
  add_test(NAME fuzz_corpus_${target} COMMAND replay_${target} ${corpus})
  if(KOROMU_FUZZ)
    add_executable(fuzz_${target} ${source})
    target_link_libraries(fuzz_${target} PRIVATE koromu_core)
    target_link_options(fuzz_${target} PRIVATE -fsanitize=fuzzer)
    set(found ${CMAKE_CURRENT_BINARY_DIR}/fuzz_found/${target})
    file(MAKE_DIRECTORY ${found})
    add_test(NAME fuzz_${target}
      COMMAND fuzz_${target} -max_total_time=${KOROMU_FUZZ_SECONDS} -timeout=10 -rss_limit_mb=2048
              -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/fuzz_found/${target}- ${found} ${corpus})
    set_tests_properties(fuzz_${target} PROPERTIES TIMEOUT 600)
  endif()
endforeach()
