# Ten minutes of random keys on the real window under Xvfb: memory and CPU stay flat. Its own
# label: ./test leaves it out, ./test --full runs it beside the other tests.
if(KOROMU_WITH_SDL)
  find_package(X11 REQUIRED)
  add_executable(koromu_window_soak
    ${CMAKE_CURRENT_SOURCE_DIR}/window_soak/window_soak_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/window_soak/process_usage.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/window_soak/random_keys.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/sdl/child_process.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/sdl/xvfb_session.cpp)
  target_link_libraries(koromu_window_soak PRIVATE GTest::gtest_main X11::X11)
  target_compile_definitions(koromu_window_soak PRIVATE KOROMU_BINARY="$<TARGET_FILE:koromu>"
    KOROMU_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  add_dependencies(koromu_window_soak koromu koromu_data)
  add_test(NAME window_soak COMMAND koromu_window_soak)
  set_tests_properties(window_soak PROPERTIES LABELS window-soak TIMEOUT 900)
endif()
