# Gives a Windows program its resources (packaging/windows/formsift.rc.in): the icon, the
# version information with the project's version and DESCRIPTION, and the application manifest.
function(formsift_windows_resources target description)
  set(FORMSIFT_PROGRAM ${target})
  set(FORMSIFT_DESCRIPTION "${description}")
  set(FORMSIFT_ICON "${PROJECT_SOURCE_DIR}/packaging/windows/Trans.ico")
  set(FORMSIFT_MANIFEST "${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest")
  configure_file("${PROJECT_SOURCE_DIR}/packaging/windows/formsift.manifest.in" "${FORMSIFT_MANIFEST}" @ONLY)
  configure_file("${PROJECT_SOURCE_DIR}/packaging/windows/formsift.rc.in"
    "${CMAKE_CURRENT_BINARY_DIR}/${target}.rc" @ONLY)
  target_sources(${target} PRIVATE "${CMAKE_CURRENT_BINARY_DIR}/${target}.rc")
  # The resource compiler reads the icon and the manifest; a change to either builds it again.
  set_property(SOURCE "${CMAKE_CURRENT_BINARY_DIR}/${target}.rc" APPEND PROPERTY OBJECT_DEPENDS
    "${FORMSIFT_ICON}" "${FORMSIFT_MANIFEST}")
endfunction()
