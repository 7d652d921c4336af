# Each layer of the program is a library whose headers are reachable only
# under the layer's own name, through a folder of the build that holds
# nothing but a link to the layer's sources. A file that includes a header of
# a layer its library does not link therefore fails to compile, instead of
# quietly turning the one-way flow (window -> core -> basis) into a knot.
function(wendescheibe_layer_headers target folder)
  set(root "${PROJECT_BINARY_DIR}/layers/${target}")
  file(MAKE_DIRECTORY "${root}")
  file(CREATE_LINK "${PROJECT_SOURCE_DIR}/${folder}" "${root}/${folder}" SYMBOLIC)
  target_include_directories(${target} PUBLIC "${root}")
endfunction()
