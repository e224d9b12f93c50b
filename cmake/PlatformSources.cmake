# genlesme_platform_sources(TARGET SOURCE...): adds the sources to TARGET, each as the platform
# being built for has it. Where a whole function differs on Windows, its Windows version
# X_windows.cpp stands beside the portable X.cpp and is built in its place; a X_windows.cpp
# listed itself has no portable counterpart and is built on Windows only. Every target chooses
# its platform's files here, and only here.
function(genlesme_platform_sources target)
  set(chosen "")
  foreach(source IN LISTS ARGN)
    cmake_path(GET source STEM LAST_ONLY stem)
    cmake_path(GET source EXTENSION LAST_ONLY extension)
    cmake_path(GET source PARENT_PATH folder)
    if(folder)
      string(APPEND folder "/")
    endif()
    if(stem MATCHES "_windows$")
      if(WIN32)
        list(APPEND chosen ${source})
      endif()
    elseif(WIN32 AND extension STREQUAL ".cpp"
           AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}${stem}_windows.cpp)
      list(APPEND chosen ${folder}${stem}_windows.cpp)
    else()
      list(APPEND chosen ${source})
    endif()
  endforeach()
  target_sources(${target} PRIVATE ${chosen})
endfunction()
