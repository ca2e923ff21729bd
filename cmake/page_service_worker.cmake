# Writes the page's service worker, PAGE/sw.js: the build's name and the SHA-256 of every file of
# PAGE the page may fetch (all but sw.js and the compressed copies), then the worker's code from
# SOURCE. The name follows the files and the code, so any change makes a new build.
# Run as: cmake -DPAGE=... -DSOURCE=src/page/service_worker.js -P page_service_worker.cmake
file(GLOB_RECURSE files RELATIVE ${PAGE} ${PAGE}/*)
list(FILTER files EXCLUDE REGEX "^sw\\.js$|\\.(gz|br)$")
list(SORT files)
file(READ ${SOURCE} code)
set(listed "")
string(SHA256 build "${code}")
foreach(name ${files})
  file(SHA256 ${PAGE}/${name} hash)
  string(APPEND listed "  '${name}': '${hash}',\n")
  string(SHA256 build "${build} ${name} ${hash}")
endforeach()
string(SUBSTRING ${build} 0 16 build)
file(WRITE ${PAGE}/sw.js "'use strict';\n// This build: its name and files, as cmake/page_service_worker.cmake found them.\n"
  "const kBuild = '${build}';\nconst kFiles = {\n${listed}};\n\n${code}")
