# The print job frame that every page-printing job runs in. Safe to include from more than
# one place.
include_guard(GLOBAL)

add_library(tavro_print_frame STATIC ${CMAKE_CURRENT_LIST_DIR}/print_frame.cpp)
target_include_directories(tavro_print_frame PUBLIC ${TAVRO_INCLUDE_ROOTS}/core)
target_link_libraries(tavro_print_frame PUBLIC tavro_core tavro_printer Qt6::Core)
