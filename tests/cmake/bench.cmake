# Benchmarks: built with the tests, run by hand (build/tests/koromu_bench).
# The bare SDL2 program that scripts/engine-figures.sh holds the game's figures to.
if(TARGET koromu_sdl)
  add_executable(koromu_bare_window ${CMAKE_CURRENT_SOURCE_DIR}/bench/bare_window.cpp)
  target_link_libraries(koromu_bare_window PRIVATE PkgConfig::SDL)
  target_include_directories(koromu_bare_window PRIVATE ${CMAKE_SOURCE_DIR}/src)
endif()
find_package(benchmark QUIET)
if(benchmark_FOUND)
  add_executable(koromu_bench ${CMAKE_CURRENT_SOURCE_DIR}/bench/planner_bench.cpp)
  target_link_libraries(koromu_bench PRIVATE koromu_autoplay benchmark::benchmark)
  # What a change of track costs on SDL's disk audio driver, and what the window layer's
  # drawing costs on its offscreen video driver.
  if(TARGET koromu_sdl)
    target_sources(koromu_bench PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/bench/music_bench.cpp
      ${CMAKE_CURRENT_SOURCE_DIR}/bench/drawing_bench.cpp
      ${CMAKE_CURRENT_SOURCE_DIR}/bench/controller_mappings_bench.cpp)
    target_link_libraries(koromu_bench PRIVATE koromu_sdl)
    target_compile_definitions(koromu_bench PRIVATE KOROMU_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  endif()
endif()
