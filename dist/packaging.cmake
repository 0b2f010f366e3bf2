# `make deb`: one Debian package per program (tavro_*.deb, korvanda_*.deb). dpkg-shlibdeps
# works out the libraries the binaries link; what they only load at run time is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavro-korvanda)
set(CPACK_PACKAGE_VENDOR "Tavelin and Astrovel developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL ${PACKAGED_PROGRAMS})

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tavelin and Astrovel developers")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

# Tool-button pictures come from the Breeze theme, drawn through Qt's SVG plugins; "Arial" is
# Liberation Sans. The desktop's programs open files and folders through xdg-open. On a system
# with no other fonts, the default sans font would be Liberation Mono: DejaVu Sans is the usual
# desktop font.
set(CPACK_DEBIAN_TAVRO_PACKAGE_NAME tavro)
set(CPACK_DEBIAN_TAVRO_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_TAVRO_PACKAGE_DEPENDS "fonts-liberation2, breeze-icon-theme, libqt6svg6")
set(CPACK_DEBIAN_TAVRO_PACKAGE_RECOMMENDS "fonts-dejavu-core, xdg-utils, qt6-wayland")
set(CPACK_COMPONENT_TAVRO_DESCRIPTION
    "Tavelin, a personal information manager
A daily planner with a month calendar, two address books kept like card
indexes, a modem dialer with a call log and a small editor.")

# The sounds play through Qt Multimedia's GStreamer back end; without it the game runs silent.
set(CPACK_DEBIAN_KORVANDA_PACKAGE_NAME korvanda)
set(CPACK_DEBIAN_KORVANDA_PACKAGE_SECTION games)
set(CPACK_DEBIAN_KORVANDA_PACKAGE_DEPENDS "fonts-liberation2")
set(CPACK_DEBIAN_KORVANDA_PACKAGE_RECOMMENDS
    "fonts-dejavu-core, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, qt6-wayland")
set(CPACK_COMPONENT_KORVANDA_DESCRIPTION
    "Astrovel, an arcade game
The Earth stands in the middle of the playfield, its gravity pulls the
asteroids in, and a ship turns, thrusts, fires and shields itself to
defend it.")

include(CPack)
