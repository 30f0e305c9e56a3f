# formsift_layer(TARGET FOLDERS folder... [USES target...])
#
# One layer of the program: a static library of the sources its folders add to it. It sees its
# own folders' headers and those of the layers it uses, under their folder names
# ("core/FormsiftError.h"), and nothing else, so that including a header of a layer above it,
# or of one beside it that it does not use, fails to compile. Its include root holds only links
# to its own folders.
function(formsift_layer target)
  cmake_parse_arguments(L "" "" "FOLDERS;USES" ${ARGN})
  add_library(${target} STATIC)
  set(root ${CMAKE_BINARY_DIR}/layers/${target})
  foreach(folder IN LISTS L_FOLDERS)
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  endforeach()
  target_include_directories(${target} PUBLIC ${root})
  target_link_libraries(${target} PUBLIC ${L_USES})
endfunction()
