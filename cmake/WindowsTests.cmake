# The core tests built for Windows (koromu_tests.exe), which the native build's windows label runs
# under Wine (tests/cmake/windows.cmake). A test of how POSIX files and folders behave has its
# Windows twin in tests/core/windows/, or is left out.
find_package(GTest REQUIRED)
# nlohmann's JSON is headers only: Debian's, apart from the rest of /usr/include.
file(COPY /usr/include/nlohmann DESTINATION ${CMAKE_BINARY_DIR}/json-include)
koromu_sources(CORE_TESTS tests/core)
set(POSIX_ONLY_TESTS tests/core/progress_file_test.cpp)
list(TRANSFORM POSIX_ONLY_TESTS PREPEND ${CMAKE_SOURCE_DIR}/)
list(REMOVE_ITEM CORE_TESTS ${POSIX_ONLY_TESTS})
# With what the native build's tests add to them: the art's drawing, the music's arranger, the
# page's address and what a tap on it stands for.
file(GLOB tested_tools CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/art/*.cpp)
list(REMOVE_ITEM tested_tools ${CMAKE_SOURCE_DIR}/tools/art/main.cpp)
list(APPEND tested_tools ${CMAKE_SOURCE_DIR}/tools/music/arrange.cpp ${CMAKE_SOURCE_DIR}/tools/music/songs.cpp
     ${CMAKE_SOURCE_DIR}/src/page/page_address.cpp ${CMAKE_SOURCE_DIR}/src/page/menu_taps.cpp)
add_executable(koromu_tests ${CORE_TESTS} ${tested_tools})
target_include_directories(koromu_tests PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/json-include)
target_link_libraries(koromu_tests PRIVATE koromu_autoplay koromu_recording koromu_command_line GTest::gtest_main)
# Wine shows the Linux file system as drive Z:.
target_compile_definitions(koromu_tests PRIVATE KOROMU_SOURCE_DIR="Z:${CMAKE_SOURCE_DIR}")

# What the native build's Wine tests run beside the game (tests/windows/programs/): a launcher
# that starts a program as Explorer does.
add_executable(koromu_no_console tests/windows/programs/no_console.cpp)
set_target_properties(koromu_no_console PROPERTIES WIN32_EXECUTABLE ON)
target_link_options(koromu_no_console PRIVATE -municode)

# The tests of the Windows window layer that run in their own process, as the Linux window's do:
# the native build's Wine tests run them, in an X server of their own or beside the Linux
# window's figures (tests/windows/programs/*_test.cpp).
file(GLOB WINDOW_TESTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/windows/programs/*_test.cpp)
add_executable(koromu_window_tests ${WINDOW_TESTS} ${CMAKE_SOURCE_DIR}/tests/sdl/pads_scenario.cpp
  ${CMAKE_SOURCE_DIR}/tests/sdl/disk_audio.cpp ${CMAKE_SOURCE_DIR}/tests/windows/programs/environment.cpp)
target_include_directories(koromu_window_tests PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(koromu_window_tests PRIVATE koromu_sdl koromu_recording GTest::gtest_main)
# The music's recordings are made beside the zip's MIDI files.
target_compile_definitions(koromu_window_tests PRIVATE KOROMU_SOURCE_DIR="Z:${CMAKE_SOURCE_DIR}"
  KOROMU_WINDOWS_DAT="Z:${folder}/Dat")
add_dependencies(koromu_window_tests koromu_files)
