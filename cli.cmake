# The command-line companion: whole designs from JSON, without any window.
find_package(nlohmann_json 3 REQUIRED)

add_library(coilcli STATIC cli/design_json.cpp cli/design_json.h)
target_link_libraries(coilcli PUBLIC coilcalc PRIVATE nlohmann_json::nlohmann_json)

add_executable(coilwizard-cli cli/main.cpp)
target_link_libraries(coilwizard-cli PRIVATE coilcli)
