# Offscreen tests of the real windows, driven by clicks and typing.
find_package(Qt6 REQUIRED COMPONENTS Test)

foreach(name startup_test form1_test walk_test look_test monkey_test)
  add_executable(${name} ${name}.cpp gui_fixture.h)
  target_link_libraries(${name} PRIVATE coilwindows Qt6::Test)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endforeach()
