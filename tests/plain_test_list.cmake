# Writes the list of a test class's functions for the plain runner, read
# from the "private slots:" block of SOURCE in the order Qt Test runs them.
# Usage: cmake -DSOURCE=test_x.cpp -DOUTPUT=test_x.moc -P plain_test_list.cmake
cmake_minimum_required(VERSION 3.25)

file(READ "${SOURCE}" text)

string(REGEX MATCH "class ([A-Za-z0-9_]+) : public QObject" found "${text}")
if(NOT found)
  message(FATAL_ERROR "${SOURCE}: no test class derived from QObject")
endif()
set(class_name "${CMAKE_MATCH_1}")

string(REGEX MATCH "private slots:([^}]*)}" found "${text}")
if(NOT found)
  message(FATAL_ERROR "${SOURCE}: no private slots block")
endif()
string(REGEX MATCHALL "void [A-Za-z0-9_]+\\(\\)" declarations "${CMAKE_MATCH_1}")

set(functions "")
set(with_data "")
set(special initTestCase cleanupTestCase init cleanup)
foreach(hook IN LISTS special)
  set(${hook} nullptr)
endforeach()
foreach(declaration IN LISTS declarations)
  string(REGEX REPLACE "void ([A-Za-z0-9_]+)\\(\\)" "\\1" name "${declaration}")
  if(name IN_LIST special)
    set(${name} "&T::${name}")
  elseif(name MATCHES "^(.+)_data$")
    list(APPEND with_data "${CMAKE_MATCH_1}")
  else()
    list(APPEND functions "${name}")
  endif()
endforeach()
if(NOT functions)
  message(FATAL_ERROR "${SOURCE}: no test functions found")
endif()

set(cases "")
foreach(name IN LISTS functions)
  if(name IN_LIST with_data)
    string(APPEND cases "        {\"${name}\", &T::${name}, &T::${name}_data},\n")
  else()
    string(APPEND cases "        {\"${name}\", &T::${name}, nullptr},\n")
  endif()
endforeach()

get_filename_component(source_name "${SOURCE}" NAME)
file(WRITE "${OUTPUT}.new"
"// Made by the build from ${source_name}; the plain runner's list of tests.
int PlainTestMain(int argc, char** argv) {
    using T = ${class_name};
    return plaintest::RunAll<T>(\"${class_name}\", {
${cases}    }, {${initTestCase}, ${cleanupTestCase}, ${init}, ${cleanup}}, argc, argv);
}
")
file(COPY_FILE "${OUTPUT}.new" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.new")
