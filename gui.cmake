# The windows, their pictures and the wizard itself.
set(COIL_PICTURES
  intro_left.jpg intro_right.jpg hand.png secondary.gif
  cap_ceramic.jpg cap_cbb81.jpg cap_cbb22.jpg cap_mkph.jpg cap_joke.jpg
  sheet_coil.jpg coil_icon.png spiral.gif section.gif
)
list(TRANSFORM COIL_PICTURES PREPEND resources/)

# Design files and the sheet on disk, written whole or not at all (Qt Core).
add_library(coilfiles STATIC files/designfiles.cpp files/designfiles.h)
target_link_libraries(coilfiles PUBLIC coildesign Qt6::Core)

# The printed sheet as PDF: its painter, the repair of the PDF's text so that
# it can be copied and searched, and the export from the command line.
add_library(coilpdf STATIC
  pdf/designsheet.cpp pdf/designsheet.h
  pdf/pdfunicode.cpp pdf/pdfunicode.h
  pdf/exportcommand.cpp pdf/exportcommand.h
  pdf/plotpainter.cpp pdf/plotpainter.h
)
target_link_libraries(coilpdf PUBLIC coilfiles Qt6::Gui)

add_library(coilwindows STATIC
  windows/analysisdialog.cpp windows/analysisdialog.h
  windows/assistantdialog.cpp windows/assistantdialog.h
  windows/bangpainter.cpp windows/bangpainter.h
  windows/briefnote.cpp windows/briefnote.h
  windows/controls.cpp windows/controls.h
  windows/filechooser.cpp windows/filechooser.h
  windows/faultnotice.cpp windows/faultnotice.h
  windows/form1.cpp windows/form1.h
  windows/form2.cpp windows/form2.h
  windows/form3.cpp windows/form3.h
  windows/form4.cpp windows/form4.h
  windows/form5.cpp windows/form5.h
  windows/form6.cpp windows/form6.h
  windows/look.cpp windows/look.h
  windows/widgets.cpp windows/widgets.h
  windows/windowset.cpp windows/windowset.h
  windows/wizardwindow.cpp windows/wizardwindow.h
)
target_link_libraries(coilwindows PUBLIC coilpdf Qt6::Widgets)
qt_add_resources(coilwindows "pictures" PREFIX "/" BASE resources FILES ${COIL_PICTURES})

qt_add_executable(coilwizard main.cpp)
target_link_libraries(coilwizard PRIVATE coilwindows coilpdf)

# Pictures of every window along one design (tools/screenshots.cpp). It
# drives the windows as the tests do, with Qt Test, so it comes with them.
if(COIL_BUILD_TESTS)
  find_package(Qt6 REQUIRED COMPONENTS Test)
  add_executable(screenshots EXCLUDE_FROM_ALL tools/screenshots.cpp)
  target_link_libraries(screenshots PRIVATE coilwindows Qt6::Test)
endif()
