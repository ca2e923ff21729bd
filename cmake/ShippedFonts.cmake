# The two faces the page and the Windows zip ship, cut down to the characters the game can draw,
# with their licences beside them: subset_fonts(FOLDER VAR) writes them into FOLDER and sets VAR
# to what it writes.
find_program(PYTHON3 NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)  # Debian's, which has fontTools
set(PLAYFIELD_FONT /usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf)
set(PANEL_FONT /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf)
foreach(input ${PLAYFIELD_FONT} ${PANEL_FONT})
  if(NOT EXISTS ${input})
    message(FATAL_ERROR "${input} is missing (scripts/setup.sh installs it)")
  endif()
endforeach()

function(subset_fonts folder var)
  set(outputs ${folder}/MTLmr3m-subset.ttf ${folder}/koromu-panel-gothic.ttf ${folder}/README.txt
      ${folder}/characters.txt ${folder}/LICENSE-Apache-2.0.txt ${folder}/IPA_Font_License_Agreement_v1.0.txt)
  file(GLOB_RECURSE drawing_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/game/* ${CMAKE_SOURCE_DIR}/src/view/*
       ${CMAKE_SOURCE_DIR}/src/input/* ${CMAKE_SOURCE_DIR}/src/toolkit/*)
  add_custom_command(OUTPUT ${outputs}
    COMMAND ${PYTHON3} ${CMAKE_SOURCE_DIR}/scripts/subset_fonts.py --source ${CMAKE_SOURCE_DIR}
            --playfield ${PLAYFIELD_FONT} --panel ${PANEL_FONT} --out ${folder}
    DEPENDS ${CMAKE_SOURCE_DIR}/scripts/subset_fonts.py ${CMAKE_SOURCE_DIR}/scripts/drawn_characters.py ${drawing_sources}
            ${PLAYFIELD_FONT} ${PANEL_FONT}
    COMMENT "Subsetting the shipped fonts")
  set(${var} ${outputs} PARENT_SCOPE)
endfunction()
