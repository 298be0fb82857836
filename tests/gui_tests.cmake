# Offscreen tests of the real windows, driven by clicks and typing.
find_package(Qt6 REQUIRED COMPONENTS Test)

foreach(name startup_test form1_test walk_test look_test monkey_test designsheet_test pdfunicode_test
    editor_test bangview_test reopenwindows_test assistantdialog_test)
  add_executable(${name} ${name}.cpp gui_fixture.h)
  target_link_libraries(${name} PRIVATE coilwindows Qt6::Test)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
endforeach()

# Design files and the sheet made from the command line, against the
# programs as built.
add_executable(files_test files_test.cpp gui_fixture.h)
target_link_libraries(files_test PRIVATE coilwindows Qt6::Test)
target_compile_definitions(files_test PRIVATE COILWIZARD_CLI="$<TARGET_FILE:coilwizard-cli>"
  COILWIZARD="$<TARGET_FILE:coilwizard>")
add_dependencies(files_test coilwizard coilwizard-cli)
add_test(NAME files_test COMMAND files_test)
set_tests_properties(files_test PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)

# The analysis dialog on a laptop's screen and a larger one beside it.
add_executable(analysisdialog_test analysisdialog_test.cpp gui_fixture.h)
target_link_libraries(analysisdialog_test PRIVATE coilwindows Qt6::Test)
add_test(NAME analysisdialog_test COMMAND analysisdialog_test)
set_tests_properties(analysisdialog_test PROPERTIES
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_SOURCE_DIR}/screens.json" TIMEOUT 300)
