add_library(tavro_entries STATIC
    pim_controller.cpp
)
target_link_libraries(tavro_entries PUBLIC tavro_platform Qt6::Widgets)
