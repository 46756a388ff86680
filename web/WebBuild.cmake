# The browser build (emscripten, its built-in SDL 1.2 emulation): the same game sources, with web/platform's
# shims put in front of the few SDL calls the emulation lacks or gets wrong, and a page of our own.
# scripts/web configures it; THERMAZE_WEB_SITE is where the page and its files are gathered.
set(THERMAZE_WEB_SITE ${CMAKE_BINARY_DIR}/site CACHE PATH "Folder that receives the web page and its files")
# The tracks the page carries: all eight would be 5.7 MB, most of what a first visit downloads.
set(THERMAZE_WEB_MUSIC heat-sink.mp3 coolant-run.mp3 CACHE STRING "The music tracks the web build carries")

set(web_shims_header ${CMAKE_SOURCE_DIR}/web/platform/WebShims.h)
add_library(thermaze_web_shims STATIC ${CMAKE_SOURCE_DIR}/web/platform/WebShims.cpp)
target_link_libraries(thermaze_web_shims PUBLIC PkgConfig::SDL)
target_compile_options(thermaze_core PUBLIC "SHELL:-include ${web_shims_header}")
target_link_libraries(thermaze_core PUBLIC thermaze_web_shims)
# The handheld's key reader keeps its mapping only in the handheld build; clang notices, gcc does not.
target_compile_options(thermaze_core PRIVATE -Wno-unused-private-field)

# The game reads its data as on a desktop, from /game in the page's memory (images/, sounds/, music/); the
# fonts are the page's own web fonts, since the emulation draws text with the browser's fonts.
set(web_data ${CMAKE_BINARY_DIR}/game-data)
set(web_music_files ${THERMAZE_WEB_MUSIC})
list(TRANSFORM web_music_files PREPEND ${CMAKE_SOURCE_DIR}/data/music/)
file(GLOB_RECURSE web_picture_and_sound_files CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/data/images/* ${CMAKE_SOURCE_DIR}/data/sounds/*)
add_custom_command(OUTPUT ${web_data}/stamp
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${web_data}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${web_data}/music
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/data/images ${web_data}/images
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/data/sounds ${web_data}/sounds
    COMMAND ${CMAKE_COMMAND} -E copy ${web_music_files} ${web_data}/music/
    COMMAND ${CMAKE_COMMAND} -E touch ${web_data}/stamp
    DEPENDS ${web_music_files} ${web_picture_and_sound_files} VERBATIM)
add_custom_target(thermaze_web_data DEPENDS ${web_data}/stamp)
add_dependencies(thermaze thermaze_web_data)

set(web_page ${CMAKE_SOURCE_DIR}/web/page)
target_link_options(thermaze PRIVATE
    # The screens run loops of their own that wait with SDL_Delay; ASYNCIFY lets each wait give the
    # browser its turn.
    -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
    -lidbfs.js "SHELL:--pre-js ${web_page}/pre.js"
    # Pictures and sounds are decoded by the browser while the data loads, as the emulation expects.
    "SHELL:--preload-file ${web_data}/images@/game/images" "SHELL:--preload-file ${web_data}/sounds@/game/sounds"
    "SHELL:--preload-file ${web_data}/music@/game/music" --use-preload-plugins
    "SHELL:--exclude-file ${web_data}/stamp")
set_property(TARGET thermaze APPEND PROPERTY LINK_DEPENDS ${web_page}/pre.js ${web_data}/stamp)

add_custom_command(TARGET thermaze POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${THERMAZE_WEB_SITE}/fonts
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE_DIR:thermaze>/thermaze.js
        $<TARGET_FILE_DIR:thermaze>/thermaze.wasm $<TARGET_FILE_DIR:thermaze>/thermaze.data
        ${web_page}/index.html ${web_page}/page.js ${THERMAZE_WEB_SITE}/
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/data/fonts/FreeMonoBold.ttf
        ${CMAKE_SOURCE_DIR}/data/fonts/FreeMonoBold.LICENSE ${CMAKE_SOURCE_DIR}/data/fonts/lcdm2u__.ttf
        ${CMAKE_SOURCE_DIR}/data/fonts/lcdm2u__.LICENSE ${THERMAZE_WEB_SITE}/fonts/
    VERBATIM)
