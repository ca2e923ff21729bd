# The web page in Debian's headless Chromium, driven through puppeteer-core (tests/web/). Its own
# label, web, and only with KOROMU_WEB_TESTS: building the wasm libraries the first time takes
# two minutes, so ./test turns it on once they are built, and ./test --full always.
option(KOROMU_WEB_TESTS "Also build the web page and test it in headless Chromium" OFF)

# The page's address as the command line and its taps as keys are plain C++, tested with the
# headless tests always.
target_sources(koromu_tests PRIVATE ${CMAKE_SOURCE_DIR}/src/page/page_address.cpp ${CMAKE_SOURCE_DIR}/src/page/menu_taps.cpp)

if(NOT KOROMU_WEB_TESTS OR NOT TARGET koromu)
  return()
endif()
set(web_tests ${CMAKE_CURRENT_SOURCE_DIR}/web)
set(page_build ${CMAKE_BINARY_DIR}/web-page)
set(node_folder ${CMAKE_BINARY_DIR}/web-node)

# The page as ./web builds it, in a build folder of its own.
add_test(NAME web_page_builds COMMAND sh ${CMAKE_SOURCE_DIR}/scripts/build-page.sh ${page_build})
set_tests_properties(web_page_builds PROPERTIES FIXTURES_SETUP web_page LABELS web TIMEOUT 900)
add_test(NAME web_node_modules COMMAND ${CMAKE_COMMAND} -DSOURCE=${web_tests} -DFOLDER=${node_folder}
  -P ${web_tests}/node_modules.cmake)
set_tests_properties(web_node_modules PROPERTIES FIXTURES_SETUP web_node LABELS web TIMEOUT 300)

# The window's own title, for the page's to be held to.
add_executable(koromu_native_title ${web_tests}/native_title.cpp)
target_link_libraries(koromu_native_title PRIVATE koromu_sdl)
target_compile_definitions(koromu_native_title PRIVATE KOROMU_SOURCE_DIR="${CMAKE_SOURCE_DIR}")

# The page's recordings of the music against the window's synthesiser, and its fonts against
# what the game draws.
add_executable(koromu_web_tests ${web_tests}/music_test.cpp ${web_tests}/drawn_characters_test.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/sdl/disk_audio.cpp ${CMAKE_CURRENT_SOURCE_DIR}/sdl/environment.cpp)
target_link_libraries(koromu_web_tests PRIVATE koromu_sdl koromu_autoplay GTest::gtest_main)
target_compile_definitions(koromu_web_tests PRIVATE KOROMU_SOURCE_DIR="${CMAKE_SOURCE_DIR}" KOROMU_PAGE="${page_build}/page")
gtest_discover_tests(koromu_web_tests DISCOVERY_TIMEOUT 60
  PROPERTIES FIXTURES_REQUIRED web_page LABELS web TIMEOUT 300)

# What the page's folder holds, licences and sizes (fontTools, which only Debian's python3 has).
add_test(NAME web_page_files_and_licences COMMAND /usr/bin/python3 ${web_tests}/page_files_test.py ${page_build}/page)
set_tests_properties(web_page_files_and_licences PROPERTIES FIXTURES_REQUIRED web_page LABELS web)

# The page in the browsers, a check a test: web_page_CHECK in Chromium, and in Firefox ESR too as
# web_page_CHECK_firefox for those the list names so. FILE:CHECK[:firefox]
set(page_checks page_test:title:firefox page_test:keys:firefox page_test:retrace:firefox page_test:reload:firefox
    page_test:copies page_test:music page_test:refusals page_test:ended page_test:pads page_test:storage page_test:loading page_test:help
    page_test:hidden touch_test:touch touch_test:gestures touch_test:layout offline_test:offline offline_test:update)
set(page_environment "KOROMU_PAGE=${page_build}/page;KOROMU_NODE_MODULES=${node_folder};KOROMU_BINARY=$<TARGET_FILE:koromu>"
    "KOROMU_NATIVE_TITLE=$<TARGET_FILE:koromu_native_title>;KOROMU_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
foreach(entry ${page_checks})
  string(REPLACE ":" ";" fields ${entry})
  list(GET fields 0 file)
  list(GET fields 1 check)
  set(browsers chromium)
  if("firefox" IN_LIST fields)
    list(APPEND browsers firefox)
  endif()
  foreach(browser ${browsers})
    set(name web_page_${check})
    if(browser STREQUAL firefox)
      set(name ${name}_firefox)
    endif()
    add_test(NAME ${name} COMMAND node ${web_tests}/${file}.mjs ${check} ${browser})
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED "web_page;web_node" LABELS web TIMEOUT 120
      ENVIRONMENT "${page_environment}")
  endforeach()
endforeach()

# ./web --serve's server.
add_test(NAME web_page_server COMMAND node ${web_tests}/server_test.mjs)
set_tests_properties(web_page_server PROPERTIES FIXTURES_REQUIRED "web_page;web_node" LABELS web TIMEOUT 60
  ENVIRONMENT "${page_environment}")
