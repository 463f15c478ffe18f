# The Debian package of the two programs: `cpack -G DEB` in the build folder
# (or ./package) writes velmarot_<version>_<arch>.deb from the install rules.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmarot)
set(CPACK_PACKAGE_VENDOR Tarvik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Velmarot developers <velmarot@tarvik.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "design and check the hump of a railway marshalling yard")
set(CPACK_PACKAGE_DESCRIPTION
    "Zirivo is a workstation for engineers who design and check the hump of a\n\
marshalling yard: section tables of the hump, catalogues of wagon and\n\
retarder types, the simulation of wagon groups in three run modes,\n\
optimisation of retarder exit speeds and time reserves, diagrams, an\n\
animation, printed reports and exported results. VMConvert converts a\n\
project database of the previous generation into a project file.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from the programs themselves; the diagrams measure and
# draw their texts in Liberation Sans, and Qt's own dialog texts need its
# translations in English and Slovak mode too.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
