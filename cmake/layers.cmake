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
