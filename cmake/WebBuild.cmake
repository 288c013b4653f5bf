# The game for a phone's browser: the same engine, game, content and app compiled to WebAssembly by
# Debian's emscripten, on WebGL 2 (OpenGL ES 3 in the browser). scripts/build-web configures it, with
# the libraries it built from Debian's source packages named in H24_WEB_LIBRARIES (one prefix each).
set(H24_WEB_LIBRARIES "" CACHE STRING "prefixes of SDL2, Bullet, SQLite and zlib built for the web")
set(H24_WEB_HOST_HEADERS "" CACHE PATH "a folder of the header-only libraries (glm, nlohmann, stb) as installed")
if(NOT H24_WEB_LIBRARIES OR NOT H24_WEB_HOST_HEADERS)
    message(FATAL_ERROR "the web build is configured by scripts/build-web")
endif()

set(WEB_INCLUDES ${H24_WEB_HOST_HEADERS})
foreach(prefix ${H24_WEB_LIBRARIES})
    list(APPEND WEB_INCLUDES ${prefix}/include)
    if(EXISTS ${prefix}/include/SDL2)
        list(APPEND WEB_INCLUDES ${prefix}/include/SDL2)
    endif()
    if(EXISTS ${prefix}/include/bullet)
        list(APPEND WEB_INCLUDES ${prefix}/include/bullet)
    endif()
endforeach()
set(WEB_ARCHIVES)
foreach(name SDL2 BulletDynamics BulletCollision LinearMath sqlite3 z)
    unset(WEB_LIB_${name} CACHE)  # looked up anew: a library rebuilt by another recipe has a new prefix
    find_file(WEB_LIB_${name} lib${name}.a PATHS ${H24_WEB_LIBRARIES} PATH_SUFFIXES lib
              NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
    list(APPEND WEB_ARCHIVES ${WEB_LIB_${name}})
endforeach()

# Threads are the toolchain's own (the model builders and the services' worker are threads, as on the
# desktop); the page is served cross-origin isolated so that they can share the game's memory. The
# engine's hooks catch errors, so exceptions are caught in the browser too. The shims for this
# toolchain's C++ library live in one header, read before every source file.
set(WEB_FLAGS -pthread -fexceptions)
add_compile_options(${WEB_FLAGS})
add_compile_options(-include ${CMAKE_SOURCE_DIR}/engine/platform/web/WebCompat.h)
include_directories(BEFORE SYSTEM ${CMAKE_SOURCE_DIR}/engine/platform/web/std)
include_directories(SYSTEM ${WEB_INCLUDES})

file(GLOB_RECURSE ENGINE_SOURCES CONFIGURE_DEPENDS engine/*.cpp)
add_library(h24_engine STATIC ${ENGINE_SOURCES})
target_include_directories(h24_engine PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_definitions(h24_engine PUBLIC H24_VERSION="${PROJECT_VERSION}")
# The one stb_truetype implementation, which the desktop links from Debian's libstb.
file(WRITE ${CMAKE_BINARY_DIR}/stb_truetype_impl.c
     "#define STB_TRUETYPE_IMPLEMENTATION\n#include <stb/stb_truetype.h>\n")
target_sources(h24_engine PRIVATE ${CMAKE_BINARY_DIR}/stb_truetype_impl.c)
set_source_files_properties(${CMAKE_BINARY_DIR}/stb_truetype_impl.c PROPERTIES COMPILE_OPTIONS -Wno-unused-function)

file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS game/*.cpp)
add_library(h24_game STATIC ${GAME_SOURCES})
target_link_libraries(h24_game PUBLIC h24_engine)

file(GLOB_RECURSE CONTENT_SOURCES CONFIGURE_DEPENDS content/*.cpp)
add_library(h24_content STATIC ${CONTENT_SOURCES})
target_link_libraries(h24_content PUBLIC h24_game)
# The page carries the data at this path of the browser's file system.
set_source_files_properties(content/data/GameData.cpp PROPERTIES COMPILE_DEFINITIONS H24_CONTENT_DIR="/content")

file(GLOB_RECURSE APP_LIB_SOURCES CONFIGURE_DEPENDS app/*.cpp)
list(FILTER APP_LIB_SOURCES EXCLUDE REGEX ".*/app/main\\.cpp$")
add_library(h24_app STATIC ${APP_LIB_SOURCES})
target_link_libraries(h24_app PUBLIC h24_content)

set(WEB_DIR ${CMAKE_SOURCE_DIR}/engine/platform/web)
set(FONT_DIR /usr/share/fonts/truetype/dejavu)
add_executable(hangar24 app/main.cpp)
set_target_properties(hangar24 PROPERTIES SUFFIX ".js")
target_link_libraries(hangar24 PRIVATE h24_app ${WEB_ARCHIVES})
target_link_options(hangar24 PRIVATE ${WEB_FLAGS}
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=268435456
    # Every thread the game starts at once (model builders, the services' worker, the mesh residency
    # worker, the sprite atlas) finds a worker ready; a thread started on an empty pool would wait for
    # the page's event loop, which a waiting main thread never gives back.
    -sPTHREAD_POOL_SIZE=10
    "SHELL:--js-library ${WEB_DIR}/hangar24-library.js"
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=hangar24_sdl_page_functions
    --profiling-funcs  # function names in a fault's stack, for the crash log and the console
    -sFETCH=1 -lidbfs.js -sEXIT_RUNTIME=0 -sENVIRONMENT=web,worker
    -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString
    "SHELL:--pre-js ${WEB_DIR}/hangar24-pre.js"
    # (SHELL: keeps CMake from merging the repeated option.)
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content/data@/content/data"
    "SHELL:--preload-file ${FONT_DIR}/DejaVuSans.ttf@${FONT_DIR}/DejaVuSans.ttf"
    "SHELL:--preload-file ${FONT_DIR}/DejaVuSans-Bold.ttf@${FONT_DIR}/DejaVuSans-Bold.ttf"
    # The scenario scripts, for ?scenario=/scenarios/NAME.txt (a run without drawing, on the page).
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/tests/scenarios@/scenarios")
set_property(TARGET hangar24 APPEND PROPERTY LINK_DEPENDS ${WEB_DIR}/hangar24-pre.js ${WEB_DIR}/hangar24-library.js)
