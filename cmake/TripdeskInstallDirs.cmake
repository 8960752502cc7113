# The GNU install folders and the paths between them. The programs find their
# installed files from their own folder through these relative paths
# (common/installed_files), so an install moved to another prefix, or
# unpacked into a DESTDIR, still finds everything.
include(GNUInstallDirs)

set(TRIPDESK_PACKAGE_NAME marvek7-tripdesk)
set(TRIPDESK_PKGDATADIR ${CMAKE_INSTALL_DATADIR}/${TRIPDESK_PACKAGE_NAME})
set(TRIPDESK_PKGLIBEXECDIR ${CMAKE_INSTALL_LIBEXECDIR}/${TRIPDESK_PACKAGE_NAME})

set(full_pkglibexecdir ${CMAKE_INSTALL_FULL_LIBEXECDIR}/${TRIPDESK_PACKAGE_NAME})
file(RELATIVE_PATH TRIPDESK_BIN_TO_DATADIR ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_DATADIR})
file(RELATIVE_PATH TRIPDESK_BIN_TO_PKGLIBEXECDIR ${CMAKE_INSTALL_FULL_BINDIR} ${full_pkglibexecdir})
file(RELATIVE_PATH TRIPDESK_PKGLIBEXECDIR_TO_DATADIR ${full_pkglibexecdir} ${CMAKE_INSTALL_FULL_DATADIR})
file(RELATIVE_PATH TRIPDESK_BIN_TO_LIBDIR ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_FULL_LIBDIR})
unset(full_pkglibexecdir)
