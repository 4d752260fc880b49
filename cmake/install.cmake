# The game as an installed desktop application: `cmake --install` and the CPack .deb.
#
#   <prefix>/games/padvinder                      the program (Debian's folder for games)
#   <prefix>/share/games/padvinder/               the content
#   <prefix>/share/applications/, icons/hicolor/  the desktop entry and the icons
#   <prefix>/share/metainfo/                      the AppStream metadata
#   <prefix>/share/man/man6/padvinder.6.gz        the manual page, made from --help by help2man
#   <prefix>/share/doc/padvinder/                 copyright and changelog

include(GNUInstallDirs)

set(PADVINDER_APP_ID nl.padvinder.Padvinder)
set(PADVINDER_INSTALL_GAMESDIR games)
set(PADVINDER_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/games/padvinder)
set(PADVINDER_INSTALL_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/padvinder)
set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(generated ${PROJECT_BINARY_DIR}/packaging)

# The installed content as the program finds it: relative to its own folder, so that the game
# installed below any prefix or DESTDIR finds the content installed beside it.
file(RELATIVE_PATH installed_content /${PADVINDER_INSTALL_GAMESDIR} /${PADVINDER_INSTALL_DATADIR})
target_compile_definitions(padvinder_app PRIVATE PADVINDER_INSTALLED_CONTENT="${installed_content}")

install(TARGETS padvinder RUNTIME DESTINATION ${PADVINDER_INSTALL_GAMESDIR})
# The level sources are the level compiler's input; the game reads what it made of them.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content/ DESTINATION ${PADVINDER_INSTALL_DATADIR}
        PATTERN LevelSources EXCLUDE)

install(FILES ${packaging}/${PADVINDER_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${packaging}/icons/padvinder-${size}.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME padvinder.png)
endforeach()
configure_file(${packaging}/${PADVINDER_APP_ID}.metainfo.xml.in ${generated}/${PADVINDER_APP_ID}.metainfo.xml @ONLY)
install(FILES ${generated}/${PADVINDER_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page and the changelog, compressed as Debian wants them (gzip -n: no name or time
# inside, so the same sources give the same bytes).
find_program(HELP2MAN help2man REQUIRED)
add_custom_command(
  OUTPUT ${generated}/padvinder.6.gz
  # (The leak checker of a sanitizer build has nothing to say about a --help.)
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 ${HELP2MAN} --no-info --section=6 "--name=grid puzzle adventure for children"
          --output=${generated}/padvinder.6 $<TARGET_FILE:padvinder>
  COMMAND gzip -n -9 -f ${generated}/padvinder.6
  DEPENDS padvinder
  COMMENT "Manual page of padvinder from its --help"
  VERBATIM)
configure_file(${packaging}/changelog.in ${generated}/changelog @ONLY)
add_custom_command(
  OUTPUT ${generated}/changelog.gz
  COMMAND gzip -n -9 -k -f ${generated}/changelog
  DEPENDS ${generated}/changelog
  VERBATIM)
add_custom_target(padvinder_package_files ALL DEPENDS ${generated}/padvinder.6.gz ${generated}/changelog.gz)
install(FILES ${generated}/padvinder.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${packaging}/copyright ${generated}/changelog.gz DESTINATION ${PADVINDER_INSTALL_DOCDIR})

# The .deb: `cpack -G DEB` in the build folder (a release build: the program is stripped).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME padvinder)
set(CPACK_PACKAGE_VENDOR "The Padvinder maintainers")
set(CPACK_PACKAGE_CONTACT "The Padvinder maintainers <maintainers@padvinder.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://padvinder.example/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# CPack indents the lines after the first (the summary) itself.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "grid puzzle adventure for children
The player taps a spot and the scout walks there along a grid of points,
climbing stairs, jumping gaps, sliding on boost pads and taking teleporters.
Levers and trigger points move platforms, open doors and turn light beams;
enemies guard, patrol or sleep; a drone companion shows the way. The game
speaks Dutch.")
include(CPack)
