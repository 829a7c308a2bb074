# `cmake --install`: the three programs and what makes Orvel at home on a Linux desktop (menu
# entry, icons, AppStream metainfo, MIME type, man pages, an example udev rule), laid out as
# Debian wants a package (`make package`; README.md says how it is checked).

set(ORVEL_APP_ID "io.github.orvel.Orvel")
set(CMAKE_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/orvel)
# Who answers for the package; also named in its copyright file and changelog.
set(ORVEL_MAINTAINER "Orvel developers <orvel@users.noreply.github.com>")

install(TARGETS orvel orvel-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET orvel-radiosim)
  install(TARGETS orvel-radiosim RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
# Only orvel-cli runs it: a private helper, not a command.
install(TARGETS orvel-print-pdf RUNTIME DESTINATION ${ORVEL_INSTALL_HELPERDIR})

# Desktop integration, under the application id.
install(FILES ${PROJECT_SOURCE_DIR}/data/${ORVEL_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/${ORVEL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/data/${ORVEL_APP_ID}.mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ${ORVEL_APP_ID}.xml)
install(FILES ${PROJECT_SOURCE_DIR}/data/icons/orvel.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${ORVEL_APP_ID}.svg)
foreach(size 16 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/data/icons/orvel-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${ORVEL_APP_ID}.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/data/60-orvel-programming-cable.rules
              ${PROJECT_SOURCE_DIR}/docs/ports.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Man pages and the changelog compressed with gzip -9n (no name, no time: the same bytes each
# build), built by the target orvel_compressed_docs. ORVEL_MAN_PAGES may name generated pages
# besides those in data/man.
find_program(ORVEL_GZIP gzip)
file(GLOB source_man_pages CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/man/*.[1-8])
list(APPEND ORVEL_MAN_PAGES ${source_man_pages})
set(compressed_dir ${PROJECT_BINARY_DIR}/compressed)

string(TIMESTAMP ORVEL_RELEASE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC) # or SOURCE_DATE_EPOCH
configure_file(${PROJECT_SOURCE_DIR}/data/debian/changelog ${compressed_dir}/changelog @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/data/debian/copyright ${PROJECT_BINARY_DIR}/copyright
               @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Installs file, compressed where gzip is found, into destination.
function(orvel_install_compressed file destination)
  get_filename_component(name ${file} NAME)
  if(NOT ORVEL_GZIP)
    install(FILES ${file} DESTINATION ${destination})
    return()
  endif()
  set(compressed ${compressed_dir}/${name}.gz)
  add_custom_command(OUTPUT ${compressed}
                     COMMAND ${CMAKE_COMMAND} -E copy ${file} ${compressed_dir}/${name}.plain
                     COMMAND ${ORVEL_GZIP} -9nf ${compressed_dir}/${name}.plain
                     COMMAND ${CMAKE_COMMAND} -E rename ${compressed_dir}/${name}.plain.gz
                             ${compressed}
                     DEPENDS ${file} VERBATIM)
  set_property(GLOBAL APPEND PROPERTY orvel_compressed_files ${compressed})
  install(FILES ${compressed} DESTINATION ${destination})
endfunction()

foreach(page IN LISTS ORVEL_MAN_PAGES)
  string(REGEX REPLACE ".*\\.([1-8])$" "\\1" section ${page})
  orvel_install_compressed(${page} ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()
orvel_install_compressed(${compressed_dir}/changelog ${CMAKE_INSTALL_DOCDIR})
get_property(compressed_files GLOBAL PROPERTY orvel_compressed_files)
add_custom_target(orvel_compressed_docs ALL DEPENDS ${compressed_files})

set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON) # `make package` needs the programs, not the tests
