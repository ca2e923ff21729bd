# The pixel art: the generator must reproduce the committed PNG files byte for byte, and its
# drawing code is tested directly in koromu_tests.
file(GLOB ART_DRAWING_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/art/*.cpp)
list(REMOVE_ITEM ART_DRAWING_SOURCES ${CMAKE_SOURCE_DIR}/tools/art/main.cpp)
add_library(koromu_art_drawing STATIC ${ART_DRAWING_SOURCES})
target_include_directories(koromu_art_drawing PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(koromu_tests PRIVATE koromu_art_drawing)

set(ART_OUT ${CMAKE_CURRENT_BINARY_DIR}/art_output)
add_test(NAME art_generate COMMAND make_art ${ART_OUT})
set_tests_properties(art_generate PROPERTIES FIXTURES_SETUP art_output)
set(ART_FILES tiles.png strip.png tiles-symbols.png strip-symbols.png icon.png icon16.png)
foreach(size 16 32 48 64 128 256)
  list(APPEND ART_FILES hicolor/koromu-${size}.png)
endforeach()
foreach(png ${ART_FILES})
  string(REPLACE "/" "_" name ${png})
  add_test(NAME art_matches_committed_${name}
    COMMAND ${CMAKE_COMMAND} -E compare_files ${ART_OUT}/${png} ${CMAKE_SOURCE_DIR}/assets/${png})
  set_tests_properties(art_matches_committed_${name} PROPERTIES FIXTURES_REQUIRED art_output)
endforeach()

# The window layer's built-in copies are checked against the same drawing code.
if(TARGET koromu_sdl_tests)
  target_link_libraries(koromu_sdl_tests PRIVATE koromu_art_drawing)
endif()
