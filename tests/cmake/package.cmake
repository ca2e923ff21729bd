# The Debian package of this build tree, made as ./package makes it and checked by Debian's own
# tools: lintian, desktop-file-validate and appstreamcli. Later tests use its unpacked contents.
if(TARGET koromu)
  set(PACKAGE_OUT ${CMAKE_CURRENT_BINARY_DIR}/package)
  set(PACKAGE_STAGING ${PACKAGE_OUT}/staging)
  add_test(NAME package_build COMMAND ${CMAKE_COMMAND} -DCPACK=${CMAKE_CPACK_COMMAND}
    -DCONFIG=${CMAKE_BINARY_DIR}/CPackConfig.cmake -DOUT=${PACKAGE_OUT}
    -P ${CMAKE_CURRENT_SOURCE_DIR}/package/build_package.cmake)
  set_tests_properties(package_build PROPERTIES FIXTURES_SETUP koromu_package LABELS package)

  add_test(NAME package_lintian COMMAND lintian --fail-on error,warning ${PACKAGE_OUT}/koromu.deb)
  add_test(NAME package_desktop_entry
    COMMAND desktop-file-validate ${PACKAGE_STAGING}/usr/share/applications/${KOROMU_APP_ID}.desktop)
  add_test(NAME package_metainfo
    COMMAND appstreamcli validate --no-net ${PACKAGE_STAGING}/usr/share/metainfo/${KOROMU_APP_ID}.metainfo.xml)
  add_test(NAME package_icons COMMAND ${CMAKE_COMMAND} -DICONS=${PACKAGE_STAGING}/usr/share/icons/hicolor
    "-DSIZES=${KOROMU_ICON_SIZES}" -P ${CMAKE_CURRENT_SOURCE_DIR}/package/check_icons.cmake)
  set_tests_properties(package_lintian package_desktop_entry package_metainfo package_icons
    PROPERTIES FIXTURES_REQUIRED koromu_package LABELS package)
endif()

# The installed game under Xvfb, run from a read-only copy of the package's contents.
if(TARGET koromu_sdl_tests)
  add_executable(koromu_installed_tests ${CMAKE_CURRENT_SOURCE_DIR}/package/installed_game_test.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/sdl/xvfb_session.cpp ${CMAKE_CURRENT_SOURCE_DIR}/sdl/child_process.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/sdl/user_without_root.cpp)
  target_link_libraries(koromu_installed_tests PRIVATE GTest::gtest_main X11::X11)
  target_compile_definitions(koromu_installed_tests PRIVATE KOROMU_PACKAGE_STAGING="${PACKAGE_STAGING}")
  gtest_discover_tests(koromu_installed_tests DISCOVERY_TIMEOUT 60
    PROPERTIES FIXTURES_REQUIRED koromu_package LABELS package)
endif()
