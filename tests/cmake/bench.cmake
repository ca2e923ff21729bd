# Benchmarks: built with the tests, run by hand (build/tests/koromu_bench).
find_package(benchmark QUIET)
if(benchmark_FOUND)
  add_executable(koromu_bench ${CMAKE_CURRENT_SOURCE_DIR}/bench/planner_bench.cpp)
  target_link_libraries(koromu_bench PRIVATE koromu_autoplay benchmark::benchmark)
endif()
