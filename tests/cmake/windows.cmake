# The game built for Windows (./windows) and run under Debian's wine64, in a Wine prefix of the
# tests' own under the build folder. Its own label, windows, and only with KOROMU_WINDOWS_TESTS:
# building the Windows libraries the first time takes minutes, so ./test turns it on once they
# are built, and ./test --full always.
option(KOROMU_WINDOWS_TESTS "Also build the game for Windows and test it under Wine" OFF)
if(NOT KOROMU_WINDOWS_TESTS OR NOT TARGET koromu)
  return()
endif()
set(windows_build ${CMAKE_BINARY_DIR}/windows-build)
set(windows_tests ${CMAKE_CURRENT_SOURCE_DIR}/windows)
set(wine_environment "WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix;WINEDEBUG=-all;WINEDLLOVERRIDES=mscoree,mshtml=")
set(zip_name koromu-${PROJECT_VERSION}-windows-x64)
set(cli ${windows_build}/${zip_name}/koromu/koromu-cli.exe)

add_test(NAME windows_builds COMMAND sh ${CMAKE_SOURCE_DIR}/scripts/build-windows.sh ${windows_build})
set_tests_properties(windows_builds PROPERTIES FIXTURES_SETUP windows_ready LABELS windows TIMEOUT 1800)
# Wine makes its prefix at the first start of a program there: once, before the tests share it
# (so it is part of what the tests wait for, with the build).
add_test(NAME windows_wine_prefix COMMAND wineboot --init)
set_tests_properties(windows_wine_prefix PROPERTIES FIXTURES_SETUP windows_ready LABELS windows TIMEOUT 300
  ENVIRONMENT "${wine_environment}")

# The core tests, in one Wine process: each start of Wine costs a good part of a second.
add_test(NAME windows_core_tests COMMAND wine ${windows_build}/koromu_tests.exe --gtest_brief=1)
set_tests_properties(windows_core_tests PROPERTIES FIXTURES_REQUIRED windows_ready LABELS windows
  TIMEOUT 600 ENVIRONMENT "${wine_environment}")

add_test(NAME windows_same_traces COMMAND ${windows_tests}/same_traces_test.py $<TARGET_FILE:koromu> ${cli} ${CMAKE_SOURCE_DIR})
set_tests_properties(windows_same_traces PROPERTIES FIXTURES_REQUIRED windows_ready LABELS windows
  TIMEOUT 900 ENVIRONMENT "${wine_environment}")

add_test(NAME windows_zip_contents COMMAND /usr/bin/python3 ${windows_tests}/zip_contents_test.py
  ${windows_build}/${zip_name}.zip ${CMAKE_SOURCE_DIR} x86_64-w64-mingw32-objdump)
set_tests_properties(windows_zip_contents PROPERTIES FIXTURES_REQUIRED windows_ready LABELS windows)

# The programs under Wine as a player runs them: the window in Xvfb against the Linux window, its
# files, its messages, the installer (tests/windows/*_test.cpp, built natively, driving Wine).
file(GLOB wine_tests CONFIGURE_DEPENDS ${windows_tests}/*_test.cpp)
add_executable(koromu_wine_tests ${wine_tests} ${windows_tests}/wine.cpp ${CMAKE_CURRENT_SOURCE_DIR}/sdl/xvfb_session.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/sdl/child_process.cpp ${CMAKE_CURRENT_SOURCE_DIR}/sdl/user_without_root.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/sdl/disk_audio.cpp ${CMAKE_CURRENT_SOURCE_DIR}/sdl/environment.cpp)
find_package(X11 REQUIRED)
target_link_libraries(koromu_wine_tests PRIVATE koromu_sdl GTest::gtest_main X11::X11)
target_compile_definitions(koromu_wine_tests PRIVATE KOROMU_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
  KOROMU_BINARY="$<TARGET_FILE:koromu>" KOROMU_WINE_PREFIX="${CMAKE_BINARY_DIR}/wine-prefix"
  KOROMU_WINDOWS_BUILD="${windows_build}" KOROMU_WINDOWS_GAME="${windows_build}/${zip_name}/koromu"
  KOROMU_WINDOWS_SETUP="${windows_build}/koromu-${PROJECT_VERSION}-setup.exe" KOROMU_VERSION="${PROJECT_VERSION}")
add_dependencies(koromu_wine_tests koromu)
gtest_discover_tests(koromu_wine_tests DISCOVERY_TIMEOUT 60
  PROPERTIES FIXTURES_REQUIRED windows_ready LABELS windows TIMEOUT 300)
