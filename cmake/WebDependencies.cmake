# Header-only libraries for the browser build, taken from the Debian packages.
# Emscripten searches only its own sysroot, and /usr/include as a whole would
# mix the host's C library into the build, so each library's folder is linked
# into a folder of its own.
set(HEXVALE_WEB_INCLUDE ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${HEXVALE_WEB_INCLUDE})
foreach(dir nlohmann glm stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/setup")
  endif()
  if(NOT EXISTS ${HEXVALE_WEB_INCLUDE}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${HEXVALE_WEB_INCLUDE}/${dir} SYMBOLIC)
  endif()
endforeach()

add_library(hexvale_web_headers INTERFACE)
target_include_directories(hexvale_web_headers SYSTEM INTERFACE ${HEXVALE_WEB_INCLUDE})
add_library(nlohmann_json::nlohmann_json ALIAS hexvale_web_headers)
add_library(glm::glm ALIAS hexvale_web_headers)
add_library(Threads::Threads INTERFACE IMPORTED)  # single-threaded: no pthreads in the page
