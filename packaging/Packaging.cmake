# What goes into the releases, and CPack's settings for them:
#   the Windows build makes Zentavo-<version>-windows-x64.zip,
#   the native build makes zentavo_<version>_amd64.deb (with the Windows
#   build's Zentavo.exe inside, from ZENTAVO_WINDOWS_DIR).
set(CPACK_PACKAGE_NAME Zentavo)
set(CPACK_PACKAGE_VENDOR "The Zentavo developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Definition lines for the QOVA mod of Minecraft")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

if(WIN32)
  install(TARGETS Zentavo zentavo-line RUNTIME DESTINATION .)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/windows/Zentavo-guide.txt
                ${CMAKE_SOURCE_DIR}/packaging/windows/example.tsv DESTINATION .)
  install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/THIRD-PARTY.txt DESTINATION .)
  # The page, for a computer that runs no .exe: open web/index.html.
  if(ZENTAVO_WEB_PAGE)
    install(FILES ${ZENTAVO_WEB_PAGE} DESTINATION web)
  endif()
  # The VS Code extension, made by scripts/make-vsix in the native build before CPack runs.
  if(ZENTAVO_VSIX)
    install(FILES ${ZENTAVO_VSIX} DESTINATION . RENAME zentavo-${PROJECT_VERSION}-win32-x64.vsix)
  endif()
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME Zentavo-${PROJECT_VERSION}-windows-x64)
else()
  include(GNUInstallDirs)
  set(generated ${CMAKE_BINARY_DIR}/packaging)
  install(TARGETS zentavo-line RUNTIME DESTINATION bin)
  install(PROGRAMS ${CMAKE_SOURCE_DIR}/scripts/zentavo DESTINATION bin)
  if(ZENTAVO_WINDOWS_DIR)
    install(FILES ${ZENTAVO_WINDOWS_DIR}/Zentavo.exe DESTINATION share/zentavo)
  else()
    # Never a package without its window.
    install(CODE "message(FATAL_ERROR \"the package needs Zentavo.exe: configure with ZENTAVO_WINDOWS_DIR\")")
  endif()
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/linux/zentavo.desktop DESTINATION share/applications)
  if(ZENTAVO_WEB_PAGE)
    install(FILES ${ZENTAVO_WEB_PAGE} DESTINATION share/zentavo/web)
  endif()
  install(FILES ${CMAKE_BINARY_DIR}/vscode/zentavo-linux-x64.vsix DESTINATION share/zentavo RENAME zentavo-${PROJECT_VERSION}-linux-x64.vsix)

  # The icon theme's pictures, drawn by the same script as the program's .ico.
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(icons)
  foreach(size 16 32 48 64 128 256)
    set(png ${generated}/icons/${size}x${size}/zentavo.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${generated}/icons/${size}x${size}
      COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/scripts/make-icon.py --png ${size} ${png}
      DEPENDS ${CMAKE_SOURCE_DIR}/scripts/make-icon.py VERBATIM)
    list(APPEND icons ${png})
    install(FILES ${png} DESTINATION share/icons/hicolor/${size}x${size}/apps)
  endforeach()

  # Man pages and the Debian changelog carry the version and are compressed as Debian wants.
  set(compressed)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/linux/zentavo.1 ${generated}/zentavo.1 @ONLY)
  list(APPEND compressed ${generated}/zentavo.1)
  install(FILES ${generated}/zentavo.1.gz DESTINATION share/man/man1)
  # zentavo-line's pages, in English and (for man under a zh_CN locale) in
  # Chinese, take their option lists from the program's table of options.
  set(OPTIONS @OPTIONS@)
  foreach(language en zh)
    if(language STREQUAL en)
      set(source zentavo-line.1)
      set(page ${generated}/zentavo-line.1)
    else()
      set(source zentavo-line.zh_CN.1)
      set(page ${generated}/zh_CN/zentavo-line.1)
    endif()
    configure_file(${CMAKE_SOURCE_DIR}/packaging/linux/${source} ${generated}/${source}.in @ONLY)
    add_custom_command(OUTPUT ${page}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${generated}/zh_CN
      COMMAND make_man_page ${language} ${generated}/${source}.in ${page}
      DEPENDS make_man_page ${generated}/${source}.in VERBATIM)
    list(APPEND compressed ${page})
  endforeach()
  install(FILES ${generated}/zentavo-line.1.gz DESTINATION share/man/man1)
  install(FILES ${generated}/zh_CN/zentavo-line.1.gz DESTINATION share/man/zh_CN/man1)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/linux/changelog.in ${generated}/changelog @ONLY)
  list(APPEND compressed ${generated}/changelog)
  set(gz)
  foreach(file ${compressed})
    add_custom_command(OUTPUT ${file}.gz COMMAND gzip -9nkf ${file} DEPENDS ${file} VERBATIM)
    list(APPEND gz ${file}.gz)
  endforeach()
  add_custom_target(package_files ALL DEPENDS ${icons} ${gz})
  install(FILES ${generated}/changelog.gz ${CMAKE_SOURCE_DIR}/packaging/linux/copyright
          DESTINATION share/doc/zentavo)

  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_PACKAGE_NAME zentavo)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_VERSION ${PROJECT_VERSION})
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Zentavo developers <zentavo@users.noreply.github.com>")
  # The summary is the first line; this is the text under it.
  set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Zentavo writes the lines of QOVA definition files: pick one of 22 entry
kinds, fill in its values, and the line is shown and put on the clipboard.
The window is a Windows program that runs under Wine; zentavo-line makes
the same lines natively in a terminal or from a spreadsheet.")
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "wine, wine64, fonts-wqy-microhei, fonts-wine, locales")
endif()

include(CPack)
