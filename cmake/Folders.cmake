# dm_add_folders(<dir> [BUNDLE <target>]): adds every folder of <dir> that has a
# CMakeLists.txt, in name order, so a new folder needs no line anywhere else. With BUNDLE,
# the interface target <target> links each folder's own target, <target>_<folder>.
# The folders' lists see the caller's variables (a function's scope), plus the few below,
# named so as not to meet theirs.
function(dm_add_folders dir)
  cmake_parse_arguments(DM_FOLDERS "" "BUNDLE" "" ${ARGN})
  file(GLOB dm_folders LIST_DIRECTORIES true ${dir}/*)
  list(SORT dm_folders)
  foreach(dm_folder ${dm_folders})
    if(EXISTS ${dm_folder}/CMakeLists.txt)
      add_subdirectory(${dm_folder})
      if(DM_FOLDERS_BUNDLE)
        get_filename_component(dm_folder_name ${dm_folder} NAME)
        target_link_libraries(${DM_FOLDERS_BUNDLE} INTERFACE ${DM_FOLDERS_BUNDLE}_${dm_folder_name})
      endif()
    endif()
  endforeach()
endfunction()
