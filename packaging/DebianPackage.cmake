# The Debian package (`make package`, CPack's DEB generator). It packs what
# the install rules of packaging/CMakeLists.txt install, under /usr.

set(docdir ${CMAKE_INSTALL_DATADIR}/doc/${TRIPDESK_PACKAGE_NAME})
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/debian/copyright.in ${generated}/debian/copyright @ONLY)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/debian/changelog.in ${generated}/debian/changelog @ONLY)
add_custom_command(OUTPUT ${generated}/debian/changelog.gz
                   COMMAND ${GZIP} -9nkf ${generated}/debian/changelog
                   DEPENDS ${generated}/debian/changelog)
add_custom_target(tripdesk_package_changelog ALL DEPENDS ${generated}/debian/changelog.gz)
install(FILES ${generated}/debian/copyright ${generated}/debian/changelog.gz DESTINATION ${docdir})
# What lintian reports on purpose, each with its reason in the file.
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/debian/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME ${TRIPDESK_PACKAGE_NAME})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${TRIPDESK_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "MARVEK7 Tripdesk team")
set(CPACK_PACKAGE_CONTACT "${TRIPDESK_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TRIPDESK_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TRIPDESK_HOMEPAGE}")
# Dependencies: the shared libraries the programs link (dpkg-shlibdeps), and
# what they use without linking it: xdg-open for pages and folders, the font
# the windows and the speed chart are drawn with, Qt's own translations, the
# time-zone database the journal's local times come from.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "xdg-utils, fonts-dejavu-core, qt6-translations-l10n, tzdata")
# The package holds shared libraries: a shlibs file, and the ldconfig
# trigger that Debian asks for (CPack adds ldconfig calls to postinst and
# postrm besides: debian/lintian-overrides says why they stay).
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_SOURCE_DIR}/debian/triggers)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "trip manager for vehicles with the MARVEK7 GPS tracker")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "MARVEK7 Tripdesk reads the memory card of a vehicle's MARVEK7 GPS tracker,
or a stored image of it, and lists its days with distance, top speed, a
speed chart and the trips on a map, split into private and business trips.
It turns the selected days into a logbook text file, KML for Google Earth,
GPX tracks, trips in an accounting program's dBase vehicle logbook, a CSV
list of stops with street addresses, HTML map pages, and e-mail with any of
these.
.
The trip journal lists every trip with its places, purpose, driver and
odometer, as PDF (with maps), CSV or XLSX; its history is sealed, every
late correction with its reason. Places are named offline from a gazetteer
of towns, and the user's places suggest each trip's kind, partner and
purpose for the user to confirm. The fleet overview sums up every
vehicle and driver by month, lists speeding, trips after working hours and
gaps, and can send its monthly report by e-mail. The maps take their tiles
from a tile server (OpenStreetMap's by default) or an offline MBTiles pack.
.
The package holds the desktop program marvek7_tripdesk, the command line
tripdesk for scripts, the DLR4470 data logger's device library and the
map-page converter.
.
The serial tools (tracker identification, firmware update, logger import)
need the user in the group dialout: sudo adduser USER dialout")

include(CPack)
