# Writes what the page or the Windows zip is made of and under which licences: licenses/ (the game,
# the libraries built into its programs) and a README.txt with the soundfont's licence beside the
# recordings of the music (in MUSIC, a folder of OUT).
# Run as: cmake -DOUT=... -DMUSIC=... -DLIBRARIES=... -DSOURCE=... -DSOUNDFONT=... -P licenses.cmake
# with WHAT ("the page"), FILES (the files that are koromu), COPIES (what else is, if anything: "; ..."
# after the licence's name) and PROGRAMS (the files the libraries are built into) as they are named
# there.
include(${CMAKE_CURRENT_LIST_DIR}/SynthSettings.cmake)
koromu_synth_arguments(synth)
list(JOIN synth " " synth)
koromu_synth_commands(synth_commands)
string(REPLACE "\n" "\n        " synth_commands "${synth_commands}")
file(MAKE_DIRECTORY ${OUT}/licenses ${OUT}/${MUSIC})
configure_file(${SOURCE}/LICENSE ${OUT}/licenses/koromu-LICENSE.txt COPYONLY)
file(GLOB packages RELATIVE ${LIBRARIES}/share/licenses ${LIBRARIES}/share/licenses/*/copyright)
set(libraries "")
foreach(copyright ${packages})
  get_filename_component(package ${copyright} DIRECTORY)
  if(package STREQUAL "googletest")
    continue()  # only the tests are built with it
  endif()
  configure_file(${LIBRARIES}/share/licenses/${copyright} ${OUT}/licenses/${package}-copyright.txt COPYONLY)
  string(APPEND libraries "    ${package}-copyright.txt\n")
endforeach()
file(STRINGS ${LIBRARIES}/versions.txt versions REGEX "^(libsdl2|freetype)")
list(JOIN versions "\n    " versions)
set(whose "${FILES}: koromu, under the MIT licence (koromu-LICENSE.txt)${COPIES}. ${PROGRAMS} these \
libraries built in, from Debian's source packages:")
# Folded before the hundredth column, as the rest.
set(folded "")
string(LENGTH "${whose}" length)
while(length GREATER 99)
  string(SUBSTRING "${whose}" 0 100 head)
  string(FIND "${head}" " " cut REVERSE)
  string(SUBSTRING "${whose}" 0 ${cut} line)
  math(EXPR cut "${cut} + 1")
  string(SUBSTRING "${whose}" ${cut} -1 whose)
  string(APPEND folded "${line}\n")
  string(LENGTH "${whose}" length)
endwhile()
string(APPEND folded "${whose}")
file(WRITE ${OUT}/licenses/README.txt "What ${WHAT} is made of

${folded}
    ${versions}
Their copyright files, with every licence they name (zlib for SDL2 and its libraries, the
FreeType License for FreeType: portions of this software are copyright (C) The FreeType Project
(www.freetype.org), all rights reserved):
${libraries}
The fonts and their licences are in fonts/ (fonts/README.txt), the music's in ${MUSIC}/
(${MUSIC}/README.txt).
")
configure_file(/usr/share/common-licenses/GPL-2 ${OUT}/${MUSIC}/GPL-2.txt COPYONLY)
file(WRITE ${OUT}/${MUSIC}/README.txt "The music of ${WHAT}

Mofu0.ogg to Mofu7.ogg are koromu's eight tracks (Dat/Mofu0.mid to Dat/Mofu7.mid, under koromu's
MIT licence) as the window game's synthesiser plays them, rendered by Debian's FluidSynth with the
General MIDI soundfont TimGM6mb.sf2 (Debian's timgm6mb-soundfont; Copyright 2004 Tim Brechbill,
2010 David Bolton; under the GNU General Public License version 2, GPL-2.txt) and encoded by
oggenc:
    fluidsynth -q -n -i ${synth} -f synth.cfg -F MofuN.wav ${SOUNDFONT} Dat/MofuN.mid
    oggenc -Q -o MofuN.ogg MofuN.wav
where synth.cfg holds how FluidSynth reads the soundfont's samples, in the commands of its shell:
        ${synth_commands}
The sounds of the soundfont are in these recordings; the soundfont itself, in the form it is
made and changed in, comes with Debian's timgm6mb-soundfont package and its source package.
")
