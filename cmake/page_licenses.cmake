# Writes what the page is made of and under which licences: licenses/ (the game, the libraries
# built into koromu.wasm) and music/README.txt with the soundfont's licence beside the recordings.
# Run as: cmake -DPAGE=... -DLIBRARIES=... -DSOURCE=... -DSOUNDFONT=... -P page_licenses.cmake
file(MAKE_DIRECTORY ${PAGE}/licenses ${PAGE}/music)
configure_file(${SOURCE}/LICENSE ${PAGE}/licenses/koromu-LICENSE.txt COPYONLY)
file(GLOB packages RELATIVE ${LIBRARIES}/share/licenses ${LIBRARIES}/share/licenses/*/copyright)
set(libraries "")
foreach(copyright ${packages})
  get_filename_component(package ${copyright} DIRECTORY)
  configure_file(${LIBRARIES}/share/licenses/${copyright} ${PAGE}/licenses/${package}-copyright.txt COPYONLY)
  string(APPEND libraries "    ${package}-copyright.txt\n")
endforeach()
file(STRINGS ${LIBRARIES}/versions.txt versions REGEX "^(libsdl2|freetype)")
list(JOIN versions "\n    " versions)
file(WRITE ${PAGE}/licenses/README.txt "What the page is made of

koromu.js, koromu.wasm, koromu.data, index.html, page.css, the other scripts (*.js), the service
worker sw.js, manifest.webmanifest and the icons in icons/: koromu, under the MIT licence
(koromu-LICENSE.txt); the .gz and .br files beside them are the same files compressed.
koromu.wasm has these libraries built in, from Debian's source packages:
    ${versions}
Their copyright files, with every licence they name (zlib for SDL2 and its libraries, the
FreeType License for FreeType: portions of this software are copyright (C) The FreeType Project
(www.freetype.org), all rights reserved):
${libraries}
The fonts and their licences are in fonts/ (fonts/README.txt), the music in music/
(music/README.txt).
")
configure_file(/usr/share/common-licenses/GPL-2 ${PAGE}/music/GPL-2.txt COPYONLY)
file(WRITE ${PAGE}/music/README.txt "The music of the page

Mofu0.ogg to Mofu7.ogg are koromu's eight tracks (Dat/Mofu0.mid to Dat/Mofu7.mid, under koromu's
MIT licence) as the window game's synthesiser plays them, rendered by Debian's FluidSynth with the
General MIDI soundfont TimGM6mb.sf2 (Debian's timgm6mb-soundfont; Copyright 2004 Tim Brechbill,
2010 David Bolton; under the GNU General Public License version 2, GPL-2.txt) and encoded by
oggenc:
    fluidsynth -q -n -i -g 1.2 -r 44100 -F MofuN.wav ${SOUNDFONT} Dat/MofuN.mid
    oggenc -Q -o MofuN.ogg MofuN.wav
The sounds of the soundfont are in these recordings; the soundfont itself, in the form it is
made and changed in, comes with Debian's timgm6mb-soundfont package and its source package.
")
