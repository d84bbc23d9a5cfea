find_package(Qt6 REQUIRED COMPONENTS Test)

# A QtTest program NAME.cpp driving real widgets on the offscreen platform, linked to the given
# libraries; ENVIRONMENT adds to its environment.
function(zendrik_widget_test name)
  cmake_parse_arguments(ARG "" "" "LIBRARIES;ENVIRONMENT" ${ARGN})
  add_executable(zendrik_${name} ${name}.cpp)
  set_target_properties(zendrik_${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(zendrik_${name} PRIVATE ${ARG_LIBRARIES} Qt6::Test)
  add_test(NAME ${name} COMMAND zendrik_${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${ARG_ENVIRONMENT}")
endfunction()
