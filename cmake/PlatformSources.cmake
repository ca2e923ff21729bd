# A file a platform does its own way has a twin in a windows/ folder beside it, which replaces it
# in the Windows build: koromu_sources(VAR FOLDER...) sets VAR to the .cpp files of the folders
# (relative to the project), on Windows with their windows/ folders' files in place of the twins.
function(koromu_sources var)
  set(sources "")
  foreach(folder ${ARGN})
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    if(WIN32)
      file(GLOB twins CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/windows/*.cpp)
      foreach(twin ${twins})
        get_filename_component(name ${twin} NAME)
        list(REMOVE_ITEM found ${CMAKE_SOURCE_DIR}/${folder}/${name})
      endforeach()
      list(APPEND found ${twins})
    endif()
    list(APPEND sources ${found})
  endforeach()
  set(${var} ${sources} PARENT_SCOPE)
endfunction()
