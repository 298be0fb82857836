# The windows, their pictures and the wizard itself.
set(COIL_PICTURES
  intro_left.jpg intro_right.jpg hand.png secondary.gif
  cap_ceramic.jpg cap_cbb81.jpg cap_cbb22.jpg cap_mkph.jpg cap_joke.jpg
  sheet_coil.jpg coil_icon.png spiral.gif section.gif
)
list(TRANSFORM COIL_PICTURES PREPEND resources/)

add_library(coilgui STATIC
  app/controls.cpp app/controls.h
  app/faultnotice.cpp app/faultnotice.h
  app/form5.cpp app/form5.h
  app/look.cpp app/look.h
  app/widgets.cpp app/widgets.h
  app/windowset.cpp app/windowset.h
  app/wizardwindow.cpp app/wizardwindow.h
  steps/form1.cpp steps/form1.h
  steps/form2.cpp steps/form2.h
  steps/form3.cpp steps/form3.h
  steps/form4.cpp steps/form4.h
  steps/form6.cpp steps/form6.h
)
target_link_libraries(coilgui PUBLIC coilcalc Qt6::Widgets)
qt_add_resources(coilgui "pictures" PREFIX "/" BASE resources FILES ${COIL_PICTURES})

qt_add_executable(coilwizard app/main.cpp)
target_link_libraries(coilwizard PRIVATE coilgui)

# Pictures of every window along one design (tools/screenshots.cpp).
find_package(Qt6 REQUIRED COMPONENTS Test)
add_executable(screenshots EXCLUDE_FROM_ALL tools/screenshots.cpp)
target_link_libraries(screenshots PRIVATE coilgui Qt6::Test)
