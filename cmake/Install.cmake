# What `cmake --install build --prefix P` puts in P: the library and tarok-host beside it (the
# host looks for the library beside its executable), and what a host of one's own builds
# against: the exports' header, the print context and the stand-in database's session with
# the headers they include, one static archive for what those headers need to link, and a
# CMake package (find_package(Tarok)) that names them all.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(TAROK_INSTALL_PLUGINDIR ${CMAKE_INSTALL_LIBDIR}/tarok)
set(TAROK_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/tarok)
set(TAROK_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Tarok)

# The headers a host includes, and every header they include in turn.
set(TAROK_HOST_HEADERS
  frame/HostContract.h
  frame/TNumEdit.h
  printing/CertificadoInspecao.h
  printing/Componentes.h
  printing/HostQuery.h
  printing/PrintExports.h
  platform/dotmatrix/PagePicture.h
  platform/dotmatrix/TRDprint.h
  platform/dotmatrix/ReportCall.h
  platform/dotmatrix/ReportPage.h
  platform/dotmatrix/TextPages.h
  platform/db/Export.h
  platform/db/DatabaseError.h
  platform/ui/Abort.h
  tarokdb/StandIn.h)

# The code behind those headers, as the library's folders compiled it: the host's side of the
# print context (the numeric edit, the report component), the exception classes it catches and
# the stand-in's session. A host's linker takes only the objects it needs.
set(TAROK_HOST_KIT_LIBS tarok_platform_locale tarok_platform_db tarok_platform_io tarok_platform_ui
  tarok_platform_i18n tarok_platform_dotmatrix tarok_frame tarok_tarokdb)
add_library(tarok_host_kit STATIC)
foreach(lib ${TAROK_HOST_KIT_LIBS})
  target_sources(tarok_host_kit PRIVATE $<TARGET_OBJECTS:${lib}>)
endforeach()
set_target_properties(tarok_host_kit PROPERTIES OUTPUT_NAME tarok_host EXPORT_NAME host LINKER_LANGUAGE CXX)
target_include_directories(tarok_host_kit INTERFACE $<INSTALL_INTERFACE:${TAROK_INSTALL_INCLUDEDIR}>)
target_link_libraries(tarok_host_kit INTERFACE Qt6::Widgets Qt6::Sql Qt6::PrintSupport SQLite::SQLite3)
target_compile_features(tarok_host_kit INTERFACE cxx_std_20)
if(TAROK_SANITIZE)
  # Objects built with the sanitizers link only with their run time.
  target_link_options(tarok_host_kit INTERFACE -fsanitize=address,undefined,float-cast-overflow -fno-sanitize=vptr)
endif()

install(TARGETS tarok EXPORT TarokTargets LIBRARY DESTINATION ${TAROK_INSTALL_PLUGINDIR})
install(TARGETS tarok_host_kit EXPORT TarokTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(TARGETS tarok-host RUNTIME DESTINATION ${TAROK_INSTALL_PLUGINDIR})
# On the PATH; the host still finds the library beside the file the link names.
install(CODE "
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  file(CREATE_LINK ../${TAROK_INSTALL_PLUGINDIR}/tarok-host
       \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/tarok-host\" SYMBOLIC)
  message(STATUS \"Installing: \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/tarok-host\")")
foreach(header ${TAROK_HOST_HEADERS})
  get_filename_component(dir ${header} DIRECTORY)
  install(FILES ${PROJECT_SOURCE_DIR}/${header} DESTINATION ${TAROK_INSTALL_INCLUDEDIR}/${dir})
endforeach()

# The shared object carries the exports' header; a host that links it (in place of dlopen)
# gets the declarations with it.
target_include_directories(tarok INTERFACE $<INSTALL_INTERFACE:${TAROK_INSTALL_INCLUDEDIR}>)

install(EXPORT TarokTargets NAMESPACE Tarok:: DESTINATION ${TAROK_INSTALL_CMAKEDIR})
string(REGEX MATCH "^[0-9]+" TAROK_CXX_COMPILER_MAJOR "${CMAKE_CXX_COMPILER_VERSION}")
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/TarokConfig.cmake.in
  ${PROJECT_BINARY_DIR}/TarokConfig.cmake INSTALL_DESTINATION ${TAROK_INSTALL_CMAKEDIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/TarokConfigVersion.cmake COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/TarokConfig.cmake ${PROJECT_BINARY_DIR}/TarokConfigVersion.cmake
  DESTINATION ${TAROK_INSTALL_CMAKEDIR})
