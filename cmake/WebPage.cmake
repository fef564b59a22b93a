# The page around the game: index.html from the shell, the cut-down font and
# the advertisement keys as the page's data file, the manifest and the icons, all in the build folder.
set(HEXVALE_PYTHON /usr/bin/python3 CACHE FILEPATH "Python with Debian's fonttools")
set(HEXVALE_CJK_FONT /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc CACHE FILEPATH "Font the UI font is cut from")
set(web ${PROJECT_SOURCE_DIR}/web)
set(page ${CMAKE_BINARY_DIR})

file(GLOB_RECURSE game_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/fonts/ui.otf
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/fonts
  COMMAND ${HEXVALE_PYTHON} ${web}/subset_font.py ${HEXVALE_CJK_FONT} ${CMAKE_BINARY_DIR}/fonts/ui.otf
          ${PROJECT_SOURCE_DIR}/src
  DEPENDS ${web}/subset_font.py ${game_sources}
  COMMENT "Cutting the UI font to the game's characters")
add_custom_command(OUTPUT ${page}/icon-192.png ${page}/icon-512.png
  COMMAND ${HEXVALE_PYTHON} ${web}/make_icons.py ${page} 192 512
  DEPENDS ${web}/make_icons.py
  COMMENT "Drawing the page's icons")
add_custom_command(OUTPUT ${page}/manifest.webmanifest
  COMMAND ${CMAKE_COMMAND} -E copy ${web}/manifest.webmanifest ${page}/manifest.webmanifest
  DEPENDS ${web}/manifest.webmanifest)
add_custom_target(hexvale_page_files DEPENDS
  ${CMAKE_BINARY_DIR}/fonts/ui.otf ${page}/icon-192.png ${page}/icon-512.png ${page}/manifest.webmanifest)
add_dependencies(hexvale hexvale_page_files)

set_target_properties(hexvale PROPERTIES SUFFIX ".html" OUTPUT_NAME index
  RUNTIME_OUTPUT_DIRECTORY ${page}
  LINK_DEPENDS "${web}/shell.html;${web}/service-worker.js;${web}/make_service_worker.py;${CMAKE_BINARY_DIR}/fonts/ui.otf;${PROJECT_SOURCE_DIR}/config/ads.json")
# The service worker names every file of this build and a digest of them as
# its version: a new build is a new worker and cache (web/service-worker.js).
add_custom_command(TARGET hexvale POST_BUILD
  COMMAND ${HEXVALE_PYTHON} ${web}/make_service_worker.py ${web}/service-worker.js ${page}
          index.html index.js index.wasm index.data manifest.webmanifest icon-192.png icon-512.png
  COMMENT "Writing the page's service worker for this build")
target_link_options(hexvale PRIVATE
  --shell-file ${web}/shell.html
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/fonts/ui.otf@/fonts/ui.otf"
  # The advertisement keys travel as configuration in the page's data, where
  # the desktop keeps them beside the program (app/AdKeysConfig.h).
  # (SHELL: keeps the option's second use: CMake drops repeated words.)
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/config/ads.json@/program/ads.json"
  -sMINIFY_HTML=0
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sFETCH=1
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=64MB
  -sEXPORTED_RUNTIME_METHODS=UTF8ToString,FS
  -lidbfs.js
  -sENVIRONMENT=web)
