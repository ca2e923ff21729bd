# The whole-program window test talks to the X server itself (window lookup, close requests).
if(TARGET koromu_sdl_tests)
  find_package(X11 REQUIRED)
  target_link_libraries(koromu_sdl_tests PRIVATE X11::X11)
endif()
