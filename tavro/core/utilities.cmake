# The shared sort and file utilities. Safe to include from more than one place.
include_guard(GLOBAL)

add_library(tavro_utilities STATIC ${CMAKE_CURRENT_LIST_DIR}/sort_utilities.cpp)
target_include_directories(tavro_utilities PUBLIC ${TAVRO_INCLUDE_ROOTS}/core)
target_link_libraries(tavro_utilities PUBLIC tavro_profile Qt6::Core)

add_gtest_executable(tavro_utilities_test ${CMAKE_CURRENT_LIST_DIR}/sort_utilities_test.cpp)
target_link_libraries(tavro_utilities_test PRIVATE tavro_utilities tavro_testing)
