# Every third-party library comes from Debian's packages (scripts/install-deps).
find_package(nlohmann_json 3.11 REQUIRED)
find_package(glm REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
find_package(CLI11 CONFIG REQUIRED)

# Bullet's CONFIG file has broken relative paths; the module finder works.
find_package(Bullet MODULE REQUIRED)
if(NOT TARGET orvane_bullet)
  add_library(orvane_bullet INTERFACE)
  target_include_directories(orvane_bullet SYSTEM INTERFACE ${BULLET_INCLUDE_DIRS})
  target_link_libraries(orvane_bullet INTERFACE ${BULLET_LIBRARIES})
endif()

if(NOT TARGET glm::glm)
  add_library(glm::glm INTERFACE IMPORTED)
endif()
