# The picture library of the page's PNG encoder, built from its sources for WebAssembly (the
# system's libpng and zlib are for the machine, not for the page): PNG::PNG, as find_package gives
# it natively. OSTRA_WEB_THIRD_PARTY holds the unpacked sources (libpng/, zlib/), fetched by
# tools/web.sh. The GIF encoder is the toolkit's own.
enable_language(C)
set(OSTRA_WEB_THIRD_PARTY "" CACHE PATH "Folder with the libpng and zlib sources for the page")
if(NOT EXISTS "${OSTRA_WEB_THIRD_PARTY}/libpng/png.h")
  message(FATAL_ERROR "OSTRA_WEB_THIRD_PARTY (${OSTRA_WEB_THIRD_PARTY}) holds no libpng sources: build the page with tools/web.sh")
endif()
set(third "${OSTRA_WEB_THIRD_PARTY}")

add_library(web_zlib STATIC)
foreach(f adler32 compress crc32 deflate infback inffast inflate inftrees trees uncompr zutil)
  target_sources(web_zlib PRIVATE ${third}/zlib/${f}.c)
endforeach()
target_include_directories(web_zlib SYSTEM PUBLIC ${third}/zlib)

configure_file(${third}/libpng/scripts/pnglibconf.h.prebuilt ${CMAKE_CURRENT_BINARY_DIR}/png/pnglibconf.h COPYONLY)
add_library(web_png STATIC)
foreach(f png pngerror pngget pngmem pngpread pngread pngrio pngrtran pngrutil pngset pngtrans
          pngwio pngwrite pngwtran pngwutil)
  target_sources(web_png PRIVATE ${third}/libpng/${f}.c)
endforeach()
target_include_directories(web_png SYSTEM PUBLIC ${third}/libpng ${CMAKE_CURRENT_BINARY_DIR}/png)
target_link_libraries(web_png PUBLIC web_zlib)

foreach(t web_zlib web_png)
  target_compile_options(${t} PRIVATE -w)
endforeach()
add_library(PNG::PNG ALIAS web_png)
