# Builds every PNG under a folder into the program as a byte array, so the art needs no data file.
function(embed_assets target folder)
  file(GLOB pngs CONFIGURE_DEPENDS ${folder}/*.png)
  set(out ${CMAKE_BINARY_DIR}/embedded_assets.cpp)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DOUT=${out} -DFOLDER=${folder} -P ${CMAKE_SOURCE_DIR}/cmake/WriteEmbeddedAssets.cmake
    DEPENDS ${pngs} ${CMAKE_SOURCE_DIR}/cmake/WriteEmbeddedAssets.cmake
    COMMENT "Embedding assets")
  add_library(${target} STATIC ${out})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
endfunction()
