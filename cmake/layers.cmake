# The layers every build has, bottom up; the link graph is the layering. Each
# platform's build adds its own host and entry.
quorvandine_layer(pc src/pc)
# What every host shares: the waits, the change tracking, the layout, the
# notice, the attributes' looks, the attach.
quorvandine_layer(host_core src/hosts/core Quorvandine::pc)
quorvandine_layer(host_headless src/hosts/headless Quorvandine::host_core)
quorvandine_layer(host_keys src/hosts/keys Quorvandine::pc)
quorvandine_layer(lowlevel src/lowlevel Quorvandine::pc)
quorvandine_layer(txtwnd src/txtwnd Quorvandine::lowlevel)
quorvandine_layer(wndutil src/wndutil Quorvandine::txtwnd)
quorvandine_layer(dpwnd src/dpwnd Quorvandine::txtwnd)
quorvandine_layer(app src/app Quorvandine::dpwnd Quorvandine::wndutil)

# The whole library for a test program: every window layer on the headless
# host, and the header that includes them all (<quorvandine/quorvandine.h>).
add_library(quorvandine_headless INTERFACE)
add_library(Quorvandine::headless ALIAS quorvandine_headless)
set_target_properties(quorvandine_headless PROPERTIES EXPORT_NAME headless)
target_link_libraries(quorvandine_headless INTERFACE Quorvandine::dpwnd Quorvandine::wndutil
                                                    Quorvandine::host_headless)
target_include_directories(quorvandine_headless
                           INTERFACE $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/src/library/include>)
