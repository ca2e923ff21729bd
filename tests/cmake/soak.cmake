# The sanitizer build's soak: the computer player through every state of the game for over a
# million ticks, with the board bounds-checked. Shards by family and seed keep ctest -j 2 short.
if(KOROMU_SANITIZE)
  file(GLOB SOAK_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/soak/*.cpp)
  add_executable(koromu_soak ${SOAK_SOURCES})
  target_link_libraries(koromu_soak PRIVATE koromu_autoplay)
  set(KOROMU_SOAK_TICKS 125000 CACHE STRING "Ticks each soak shard plays")
  foreach(shard stages:1 stages:2 stages:3 original:1 original:2 original:3 ending:1 ending:2)
    string(REPLACE ":" ";" shard_fields ${shard})
    list(GET shard_fields 0 family)
    list(GET shard_fields 1 seed)
    add_test(NAME soak_${family}_${seed}
      COMMAND koromu_soak ${CMAKE_SOURCE_DIR}/ ${family} ${seed} ${KOROMU_SOAK_TICKS})
    set_tests_properties(soak_${family}_${seed} PROPERTIES LABELS soak TIMEOUT 600)
  endforeach()
endif()
