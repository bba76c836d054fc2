# The layers of src/, bottom to top. A file may include headers of its own
# layer and of the layers below it, never of a layer above: the configure
# stops on the first include against that direction. The folders of the
# application (shell, reports, view, dialogs) share the top rank.
set(KORVEX_LAYER_ORDER platform base model engines app)
set(KORVEX_APP_FOLDERS shell reports view dialogs)

function(_korvex_layer_rank folder out_var)
  if(folder IN_LIST KORVEX_APP_FOLDERS)
    set(folder app)
  endif()
  list(FIND KORVEX_LAYER_ORDER "${folder}" rank)
  set(${out_var} ${rank} PARENT_SCOPE)
endfunction()

function(korvex_check_layers source_dir)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS "${source_dir}/*.h" "${source_dir}/*.cpp")
  foreach(file IN LISTS files)
    file(RELATIVE_PATH relative "${source_dir}" "${file}")
    string(REGEX MATCH "^[^/]+" folder "${relative}")
    _korvex_layer_rank("${folder}" own_rank)
    if(own_rank EQUAL -1)
      continue()
    endif()
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z]+/")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([a-z]+)/.*$" "\\1" included "${line}")
      _korvex_layer_rank("${included}" included_rank)
      if(included_rank GREATER own_rank)
        message(FATAL_ERROR
          "src/${relative} includes a header of ${included}, a layer above ${folder}: ${line}")
      endif()
    endforeach()
  endforeach()
endfunction()
