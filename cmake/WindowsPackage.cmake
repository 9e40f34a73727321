# The Windows installer (NSIS) and portable ZIP: both programs with the DLLs
# they load (Qt, libxml2, the MinGW runtime), Qt's windows platform plugin and
# its Windows style, a Start-menu entry for each window, and the folder of the
# programs on PATH as an option of the installer.
set(windows_deps $ENV{DIMENSCALE_WINDOWS_DEPS})
if(NOT windows_deps)
    message(FATAL_ERROR "DIMENSCALE_WINDOWS_DEPS names the prefix of scripts/build-windows-deps")
endif()
foreach(library Qt6Core Qt6Gui Qt6Widgets libxml2)
    install(FILES ${windows_deps}/bin/${library}.dll DESTINATION ${CMAKE_INSTALL_BINDIR})
endforeach()
install(FILES ${windows_deps}/plugins/platforms/qwindows.dll DESTINATION ${CMAKE_INSTALL_BINDIR}/platforms)
install(FILES ${windows_deps}/plugins/styles/qwindowsvistastyle.dll DESTINATION ${CMAKE_INSTALL_BINDIR}/styles)
get_filename_component(mingw_runtime ${CMAKE_CXX_COMPILER} DIRECTORY)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll OUTPUT_VARIABLE libstdcxx OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libgcc_s_seh-1.dll OUTPUT_VARIABLE libgcc OUTPUT_STRIP_TRAILING_WHITESPACE)
find_file(libwinpthread libwinpthread-1.dll PATHS /usr/x86_64-w64-mingw32/lib NO_CMAKE_FIND_ROOT_PATH REQUIRED)
install(FILES ${libstdcxx} ${libgcc} ${libwinpthread} DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_FILE_NAME dimenscale-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_VENDOR "The dimenscale developers")
set(CPACK_PACKAGE_INSTALL_DIRECTORY dimenscale)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGE_EXECUTABLES dimenscale "dimenscale" dimenscale-generate "dimenscale generate")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY ${CMAKE_INSTALL_BINDIR})
# A Windows path: the uninstall entry shows it as written.
set(CPACK_NSIS_INSTALLED_ICON_NAME "${CMAKE_INSTALL_BINDIR}\\\\dimenscale.exe")
set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/window/icons/dimenscale.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/window/icons/dimenscale.ico)
set(CPACK_NSIS_MODIFY_PATH ON)
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# The programs are 64-bit, so the installer is too: it installs to the 64-bit
# Program Files and writes the uninstall entry and PATH in the 64-bit registry
# view, and it runs on a machine without 32-bit support. The uninstaller
# removes the program's key under the vendor's, and then the vendor's own,
# empty by then.
# (CPack writes the value into its configuration as it stands, quotes and
# backslashes unescaped: they are escaped here.)
string(CONFIGURE [=[
Target amd64-unicode
Function un.onUninstSuccess
  DeleteRegKey /ifempty SHCTX \"Software\\@CPACK_PACKAGE_VENDOR@\"
FunctionEnd]=] CPACK_NSIS_DEFINES @ONLY)
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
