# What `cmake --install` puts where, and the Debian package CPack makes of it.
#
#   bin/siravel4
#   share/siravel4/Grafik, share/siravel4/Sound    the default pictures and sounds
#   share/siravel4/translations/siravel4_<lang>.qm  the program's translations
#   share/applications/<id>.desktop, share/metainfo/<id>.metainfo.xml
#   share/icons/hicolor/{scalable,NxN}/apps/<id>.{svg,png}
#   share/man/man1/siravel4.1.gz, share/man/de/man1/siravel4.1.gz
#   share/doc/siravel4/{copyright,changelog.gz}
#
# Every path is relative to the prefix and the program finds its data from
# its own folder (../share/siravel4), so the installed tree can be moved.
# Tests, benchmarks, fuzzers and the generators are not installed.

include(GNUInstallDirs)

find_package(Qt6 REQUIRED COMPONENTS Svg)
find_program(GZIP_EXECUTABLE gzip REQUIRED)

set(SIRAVEL_APP_ID org.siravel4.Siravel4)
set(SIRAVEL_MAINTAINER "Siravel 4 Entwicklung <siravel4@siravel4.localhost>")
# The date of this version, for the metadata, the manual and the changelog;
# a new version sets it anew (and adds an entry to data/changelog.in).
set(SIRAVEL_RELEASE_DATE 2026-12-21)
set(SIRAVEL_RELEASE_DATE_RFC2822 "Mon, 21 Dec 2026 00:00:00 +0000")
# Where the screenshots of doc/ are published, for the AppStream metadata;
# empty: the metadata lists no screenshots (a validator fetches them, so an
# address that does not serve them fails it).
set(SIRAVEL_SCREENSHOT_BASE "" CACHE STRING
  "Web address of the folder that holds doc/screenshot-*.png; empty: no screenshots in the metadata")
if(SIRAVEL_SCREENSHOT_BASE)
  string(REGEX REPLACE "/+$" "" _shots "${SIRAVEL_SCREENSHOT_BASE}")
  set(SIRAVEL_SCREENSHOTS [=[
  <screenshots>
    <screenshot type="default">
      <caption>The settings panel</caption>
      <image>@_shots@/screenshot-panel.png</image>
    </screenshot>
    <screenshot>
      <caption>A run: stimuli drifting across the background</caption>
      <image>@_shots@/screenshot-run.png</image>
    </screenshot>
  </screenshots>
]=])
  string(CONFIGURE "${SIRAVEL_SCREENSHOTS}" SIRAVEL_SCREENSHOTS @ONLY)
else()
  set(SIRAVEL_SCREENSHOTS "")
endif()

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(_data_dir ${CMAKE_INSTALL_DATADIR}/siravel4)
set(_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/siravel4)
set(_gen ${CMAKE_BINARY_DIR}/data)

add_subdirectory(${PROJECT_SOURCE_DIR}/tools/icongen ${CMAKE_BINARY_DIR}/tools/icongen)

configure_file(${PROJECT_SOURCE_DIR}/data/siravel4.metainfo.xml.in ${_gen}/${SIRAVEL_APP_ID}.metainfo.xml @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/data/siravel4.1.in ${_gen}/siravel4.1 @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/data/siravel4.de.1.in ${_gen}/siravel4.de.1 @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/data/changelog.in ${_gen}/changelog @ONLY)

# Debian wants both compressed, without a name or time stamp in the header.
set(_compressed)
foreach(_file siravel4.1 siravel4.de.1 changelog)
  add_custom_command(
    OUTPUT ${_gen}/${_file}.gz
    COMMAND ${GZIP_EXECUTABLE} -9 -n -k -f ${_gen}/${_file}
    DEPENDS ${_gen}/${_file}
    VERBATIM)
  list(APPEND _compressed ${_gen}/${_file}.gz)
endforeach()
add_custom_target(siravel_docs ALL DEPENDS ${_compressed})

install(TARGETS siravel4 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET siravel_assets_default)
  install(DIRECTORY ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/Grafik ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/Sound
    DESTINATION ${_data_dir}
    PATTERN .generated EXCLUDE)
else()
  message(STATUS "The default pictures and sounds are not generated, so not installed")
endif()
install(FILES ${PROJECT_SOURCE_DIR}/data/${SIRAVEL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${_gen}/${SIRAVEL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${SIRAVEL_ICON_FOLDER}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor
  PATTERN .generated EXCLUDE)
install(FILES ${_gen}/siravel4.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${_gen}/siravel4.de.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/de/man1 RENAME siravel4.1.gz)
install(FILES ${SIRAVEL_QM_FILES} DESTINATION ${_data_dir}/translations)
install(FILES ${PROJECT_SOURCE_DIR}/data/copyright ${_gen}/changelog.gz DESTINATION ${_doc_dir})

# The package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME siravel4)
set(CPACK_PACKAGE_VENDOR "Siravel 4 Entwicklung")
set(CPACK_PACKAGE_CONTACT "${SIRAVEL_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "moving visual stimuli on the whole screen for visual therapy")
set(CPACK_PACKAGE_DESCRIPTION [=[
Siravel 4 presents moving visual stimuli for optokinetic stimulation. An
operator prepares a run on a settings panel: background picture, kind of
stimulus, direction, speed and number of stimuli, presentation time,
pursuit target, elapsed-time overlay and an alertness task. The patient
watches a scrolling, endlessly tiled background with the stimuli drifting
across it.

The package holds a complete default set of pictures and sounds; own
backgrounds and stimulus pictures go into the user's data folder.]=])
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${SIRAVEL_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from the binary; Qt's X11 platform plugin, the fonts
# the panel is laid out with, and the libraries the program loads when it
# first needs them (the sound cues', the workbook export's) are loaded at
# run time, so named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "qt6-qpa-plugins, fonts-liberation2, fonts-dejavu-core, libsdl2-2.0-0, libsdl2-mixer-2.0-0, libxlsxwriter4")
# Qt's own translations: file dialogs and standard buttons in the program's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, qt6-translations-l10n")
include(CPack)
