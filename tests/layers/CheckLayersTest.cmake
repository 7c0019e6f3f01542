# Runs the layer check over small source trees, each built from a case below,
# and fails when the check passes a faulty tree, misses its fault or refuses a
# sound one.
#   cmake -DCHECK=<CheckLayers.cmake> -DORDER_FILE=<STYLE.md> -DWORK_DIR=<dir> -P CheckLayersTest.cmake
cmake_minimum_required(VERSION 3.25)

set(failures "")

# check_case(name expected path content [path content …]): `expected` is PASS or
# text the check's report must hold.
function(check_case name expected)
  set(root "${WORK_DIR}/${name}")
  file(REMOVE_RECURSE "${root}")
  file(MAKE_DIRECTORY "${root}")
  set(files ${ARGN})
  while(files)
    list(POP_FRONT files path content)
    file(WRITE "${root}/${path}" "${content}\n")
  endwhile()
  execute_process(COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${root} -DORDER_FILE=${ORDER_FILE} -P "${CHECK}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(expected STREQUAL "PASS")
    if(NOT result EQUAL 0)
      list(APPEND failures "${name}: refused a sound tree:\n${output}")
    endif()
  else()
    string(FIND "${output}" "${expected}" found)
    if(result EQUAL 0 OR found EQUAL -1)
      list(APPEND failures "${name}: expected a failure reporting \"${expected}\", got ${result}:\n${output}")
    endif()
  endif()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

check_case(downward PASS
  "core/Modules.hpp" "#include \"platform/Engine.hpp\""
  "ui/Page.cpp" "#include \"ui/Page.hpp\"\n#include \"core/Modules.hpp\"\n#include <vector>\n#include <nlohmann/json.hpp>\n#include \"Beside.hpp\""
  "ui/Page.hpp" "// #include \"app/Options.hpp\" in a comment is no include")
check_case(upward "core/Modules.cpp: core includes ui/Page.hpp, a layer above it"
  "core/Modules.cpp" "#include \"platform/Log.hpp\"\n#include \"ui/Page.hpp\"")
check_case(upward_in_angle_brackets "track/Terrain.cpp: track includes runner/Hero.hpp, a layer above it"
  "track/Terrain.cpp" "#include <runner/Hero.hpp>")
check_case(indented_directive "items/Item.hpp: items includes flow/RunFlow.hpp, a layer above it"
  "items/Item.hpp" "#if 1\n  #  include \"flow/RunFlow.hpp\"\n#endif")
check_case(climbing_out "core/Modules.cpp: includes \"../ui/Page.hpp\", which climbs out of its folder"
  "core/Modules.cpp" "#include \"../ui/Page.hpp\"")
check_case(climbing_inside "core/Modules.cpp: includes \"core/../ui/Page.hpp\", which climbs out of its folder"
  "core/Modules.cpp" "#include \"core/../ui/Page.hpp\"")
check_case(folder_outside_the_order "extra/: a folder with no place in the layer order"
  "extra/Thing.cpp" "#include \"core/Modules.hpp\"")
check_case(include_outside_the_order "core/Modules.cpp: includes \"support/Fixture.hpp\", outside the layers"
  "core/Modules.cpp" "#include \"support/Fixture.hpp\"")
check_case(file_outside_every_folder "Loose.cpp: a source file outside every folder"
  "Loose.cpp" "#include \"core/Modules.hpp\"")

if(failures)
  list(JOIN failures "\n" report)
  message(FATAL_ERROR "${report}")
endif()
