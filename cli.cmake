# The command-line companion: whole designs from JSON, without any window.
add_executable(coilwizard-cli cli/main.cpp)
target_link_libraries(coilwizard-cli PRIVATE coildesign)
