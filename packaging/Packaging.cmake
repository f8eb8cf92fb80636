# What `cmake --install` puts on a machine, and the Debian package `cpack -G DEB`
# makes of it: the program, its music, the menu entry, the icons, the software
# centre description and the package's documents.
include(GNUInstallDirs)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
find_program(SPINTA_GZIP gzip REQUIRED)

set(SPINTA_APP_ID org.example.spinta)
set(SPINTA_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})
set(SPINTA_PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)
# The folder of the music (SPINTA_INSTALL_MUSICDIR, set with the windows that
# look for it there); the menu entry starts the program there too.

install(TARGETS spinta RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/resources/MUSICA.mid DESTINATION ${SPINTA_INSTALL_MUSICDIR})

# Icons: the 32 x 32 program icon and its enlargements, made at build time so
# they can never fall out of step with the icon the windows carry.
set(SPINTA_ICON_SIZES 32 48 128 256)
set(spinta_icon_pngs)
foreach(size IN LISTS SPINTA_ICON_SIZES)
  list(APPEND spinta_icon_pngs ${SPINTA_PACKAGING_OUT}/icons/${size}x${size}.png)
endforeach()
add_custom_command(OUTPUT ${spinta_icon_pngs}
  COMMAND ${Python3_EXECUTABLE} -B ${CMAKE_SOURCE_DIR}/tools/packaging/icon_pngs.py
          ${CMAKE_SOURCE_DIR}/resources/MAINICON.ico ${SPINTA_PACKAGING_OUT}/icons ${SPINTA_ICON_SIZES}
  DEPENDS ${CMAKE_SOURCE_DIR}/resources/MAINICON.ico
          ${CMAKE_SOURCE_DIR}/tools/packaging/icon_pngs.py ${CMAKE_SOURCE_DIR}/tools/packaging/pngfile.py
  COMMENT "Making the menu icons"
  VERBATIM)
foreach(size IN LISTS SPINTA_ICON_SIZES)
  install(FILES ${SPINTA_PACKAGING_OUT}/icons/${size}x${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME spinta.png)
endforeach()

# Debian wants the change log and the manual page compressed, without a time
# stamp in the gzip header so that rebuilds give the same files.
set(spinta_gzipped)
foreach(doc changelog spinta.1)
  add_custom_command(OUTPUT ${SPINTA_PACKAGING_OUT}/${doc}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${SPINTA_PACKAGING_DIR}/${doc} ${SPINTA_PACKAGING_OUT}/${doc}
    COMMAND ${SPINTA_GZIP} -9nf ${SPINTA_PACKAGING_OUT}/${doc}
    DEPENDS ${SPINTA_PACKAGING_DIR}/${doc}
    VERBATIM)
  list(APPEND spinta_gzipped ${SPINTA_PACKAGING_OUT}/${doc}.gz)
endforeach()
add_custom_target(spinta_packaging_files ALL DEPENDS ${spinta_icon_pngs} ${spinta_gzipped})
install(FILES ${SPINTA_PACKAGING_DIR}/copyright ${SPINTA_PACKAGING_OUT}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${SPINTA_PACKAGING_OUT}/spinta.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The menu entry names the music folder as an absolute path, and only the
# install step knows the prefix for sure (`cmake --install --prefix`, or the
# package's /usr under cpack), so the entry is written then.
install(CODE "
  set(SPINTA_MUSIC_DIR \"${SPINTA_INSTALL_MUSICDIR}\")
  cmake_path(ABSOLUTE_PATH SPINTA_MUSIC_DIR BASE_DIRECTORY \"\${CMAKE_INSTALL_PREFIX}\")
  set(spinta_applications \"${CMAKE_INSTALL_DATADIR}/applications\")
  cmake_path(ABSOLUTE_PATH spinta_applications BASE_DIRECTORY \"\${CMAKE_INSTALL_PREFIX}\")
  configure_file(\"${SPINTA_PACKAGING_DIR}/spinta.desktop.in\"
                 \"${SPINTA_PACKAGING_OUT}/install/${SPINTA_APP_ID}.desktop\" @ONLY)
  file(INSTALL DESTINATION \"\${spinta_applications}\" TYPE FILE
       FILES \"${SPINTA_PACKAGING_OUT}/install/${SPINTA_APP_ID}.desktop\")
")

include(${SPINTA_PACKAGING_DIR}/ChangelogRelease.cmake)
configure_file(${SPINTA_PACKAGING_DIR}/${SPINTA_APP_ID}.metainfo.xml.in
               ${SPINTA_PACKAGING_OUT}/${SPINTA_APP_ID}.metainfo.xml @ONLY)
install(FILES ${SPINTA_PACKAGING_OUT}/${SPINTA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME spinta)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Spinta)
set(CPACK_PACKAGE_CONTACT "Spinta <spinta@example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL https://spinta.example.org)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "teaching simulation of Archimede's principle")
set(CPACK_PACKAGE_DESCRIPTION
"Spinta shows school pupils Archimede's principle, in Italian. The pupil picks
the material of a solid body, the liquid in a tank and how much of the body is
filled, then pushes the body into the liquid or pulls it out with the mouse and
watches it fall, float or sink, while the weight and the buoyant force show as
numbers and as two bars and a scale under the tank weighs a sunken body.

A title screen with music opens the program; a small window tells about
Archimede. The program keeps no settings and saves nothing.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries come from dpkg-shlibdeps; the fonts the layouts name and the
# soundfont the music plays with are only opened at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-comic-neue, fonts-liberation2, timgm6mb-soundfont")
# Natively on a Wayland session with Qt's Wayland platform; without it the program
# still runs there, through XWayland, and X11 desktops never need it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)
