add_library(tavro_dialer STATIC
    dialer_controller.cpp
)
target_link_libraries(tavro_dialer PUBLIC tavro_platform Qt6::Widgets)
