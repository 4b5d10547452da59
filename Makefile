# make · make run · make test · make asan · make bench · make fuzz · make package · make debian · make release · make web · make windows · make cross · make libcxx · make debian-cross · make format · make fresh-root
BUILD := build
WEB_BUILD := build-web
WINDOWS_BUILD := build-windows
ASAN_BUILD := build-asan
LIBCXX_BUILD := build-libcxx
# make cross's architectures (build-<arch>/).
CROSS_ARCHS := s390x i386 arm64
FUZZ_BUILD := build-fuzz
PACKAGE_BUILD := build-package
DEBIAN_BUILD := build-debian
RELEASE := $(BUILD)/release
# `make fuzz`: each target's time; `make test` fuzzes each for FUZZ_SMOKE_SECONDS.
FUZZ_SECONDS ?= 1800
KEYS_FUZZ_SECONDS ?= 600
FUZZ_SMOKE_SECONDS ?= 10
JOBS ?= $(shell nproc)
# WERROR=ON (the project's CI: .ci/run) makes warnings errors; every target
# below configures again with it, so that a build tree made without it obeys
# it too. Never in the Debian packages' build.
WERROR ?= OFF
CMAKE_FLAGS := -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVANDINE_WERROR=$(WERROR)
# Configure's progress is hidden; its notices (stderr) are not: an optional
# suite that is not built says so, and why, at every configure.
CONFIGURE := cmake --log-level=NOTICE
# The time every package, archive and program carries: the last commit's
# (in a tarball made by git, the time its files carry), so that the same
# source gives the same bytes.
ifndef SOURCE_DATE_EPOCH
SOURCE_DATE_EPOCH := $(shell git log -1 --format=%ct 2>/dev/null || stat -c %Y CMakeLists.txt)
endif
export SOURCE_DATE_EPOCH

.PHONY: all build run test asan bench fuzz fuzz-build fuzz-smoke package package-check debian release \
  reproducible-check fresh-root format setup clean web windows screenshots cross libcxx debian-cross \
  $(addprefix cross-,$(CROSS_ARCHS))

all: build

# The packages of the hosts each build shows the PC on (each host's folder
# names its own: src/hosts/<host>/packages). `make` needs the native ones;
# the tests and benchmarks also the page's, Windows' and the packages' (set
# here for every prerequisite, so the native build's configure already finds
# emscripten and node).
NATIVE_HOSTS := terminal
WEB_HOSTS := web
WINDOWS_HOSTS := console
SETUP_TARGETS = $(NATIVE_HOSTS)
test bench: SETUP_TARGETS = $(NATIVE_HOSTS) $(WEB_HOSTS) $(WINDOWS_HOSTS) package debian cross
setup:
	@bash scripts/setup.sh $(SETUP_TARGETS)

# Everything: the programs, the examples, the tests and the benchmarks (on
# again after a `make run`).
build: setup
	@$(CONFIGURE) -S . -B $(BUILD) $(CMAKE_FLAGS) -DQUORVANDINE_BUILD_TESTS=ON -DQUORVANDINE_BUILD_BENCH=ON > /dev/null
	cmake --build $(BUILD) -j $(JOBS)

# The program alone, with only what building and running it needs: no test
# tool or library installed, no test, example or benchmark built.
run:
	@bash scripts/setup.sh --run $(NATIVE_HOSTS)
	@$(CONFIGURE) -S . -B $(BUILD) $(CMAKE_FLAGS) -DQUORVANDINE_BUILD_TESTS=OFF -DQUORVANDINE_BUILD_BENCH=OFF > /dev/null
	cmake --build $(BUILD) -j $(JOBS) --target quorvandine
	@./$(BUILD)/quorvandine

# The page (its set-up: what building it needs, no browser):
# $(WEB_BUILD)/quorvandine.html, one file that opens from disk, and
# $(WEB_BUILD)/site/, the same in files for a site with a strict policy; the
# policy each needs is printed. The build's library installs (cmake --install)
# for programs of their own in a page, as docs/library.md says; so does the
# Windows build's.
# Debian's emscripten finds its JavaScript modules through NODE_PATH; the
# emulator emcmake sets is one this node rejects.
WEB_ENV := NODE_PATH=/usr/share/nodejs
web:
	@bash scripts/setup.sh --run $(WEB_HOSTS)
	@$(WEB_ENV) emcmake $(CONFIGURE) -S . -B $(WEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DQUORVANDINE_INSTALL=ON \
	  -DQUORVANDINE_WERROR=$(WERROR) \
	  "-DCMAKE_CROSSCOMPILING_EMULATOR=node;--no-experimental-fetch" > /dev/null
	$(WEB_ENV) cmake --build $(WEB_BUILD) -j $(JOBS)
	@echo "page: $(WEB_BUILD)/quorvandine.html needs, under a Content-Security-Policy:"
	@echo "  $$(cat $(WEB_BUILD)/quorvandine.html.csp)"
	@echo "page: $(WEB_BUILD)/site/ needs: default-src 'self'; script-src 'self' 'wasm-unsafe-eval'"

# The Windows program, cross-built with MinGW-w64: $(WINDOWS_BUILD)/quorvandine.exe,
# static and stripped, with its tests (run under wine by make test).
windows:
	@bash scripts/setup.sh $(WINDOWS_HOSTS)
	@$(CONFIGURE) -S . -B $(WINDOWS_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORVANDINE_WERROR=$(WERROR) \
	  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DQUORVANDINE_INSTALL=ON > /dev/null
	cmake --build $(WINDOWS_BUILD) -j $(JOBS) $(WINDOWS_TARGETS)

# The library, its unit tests, the command line's test and the fuzz replays
# for another Debian architecture (ARCH=s390x, big-endian; i386, 32-bit;
# arm64), built with Debian's cross compiler in build-<arch>/ and run there
# under qemu-user (i386: natively), the foreign libraries unpacked into the
# build folder, never installed. make test runs s390x and i386.
ARCH ?= s390x
cross: cross-$(ARCH)
$(addprefix cross-,$(CROSS_ARCHS)): cross-%:
	@bash scripts/setup.sh $(NATIVE_HOSTS) cross
	@JOBS=$(JOBS) WERROR=$(WERROR) bash scripts/cross.sh $* build-$*

# Every test in random order (the fuzz targets' kept inputs replayed among
# them), each unit program once more whole in shuffled order, the packages
# checked (lintian, their program run, two builds from clean clones
# compared), then a short fuzzing of each target: one line per suite at the
# end, the full logs in the build folders.
test: build web windows
	@JOBS=$(JOBS) bash tests/run.sh $(BUILD)
	@JOBS=$(JOBS) bash tests/run.sh $(WINDOWS_BUILD)
	@$(MAKE) --no-print-directory -j3 --output-sync=target cross-s390x cross-i386 libcxx
	@$(MAKE) --no-print-directory package-check
	@$(MAKE) --no-print-directory debian DEBIAN_CHECKS=lintian
	@$(MAKE) --no-print-directory reproducible-check
	@$(MAKE) --no-print-directory fuzz-smoke

# The Debian packages, from a build configured for /usr as Debian lays it out,
# put beside the program: $(BUILD)/quorvandine_<version>_<arch>.deb and
# $(BUILD)/libquorvandine-dev_<version>_<arch>.deb.
# Compiled with the flags Debian builds its packages with (-O2, hardening),
# the C++ runtime shared as Debian's programs share it. CPack gives the
# members of a .deb, and the folders it installs into, the modes the umask
# leaves (CMake's default folder permissions pass through it too): 022 here.
DEB_FLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
package:
	@bash scripts/setup.sh $(NATIVE_HOSTS) package
	@$(CONFIGURE) -S . -B $(PACKAGE_BUILD) $(CMAKE_FLAGS) -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
	  -DCMAKE_CXX_FLAGS="$$($(DEB_FLAGS) CXXFLAGS) $$($(DEB_FLAGS) CPPFLAGS)" -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG \
	  -DCMAKE_EXE_LINKER_FLAGS="$$($(DEB_FLAGS) LDFLAGS)" \
	  -DQUORVANDINE_BUILD_TESTS=OFF -DQUORVANDINE_BUILD_BENCH=OFF -DQUORVANDINE_STATIC_RUNTIME=OFF > /dev/null
	@cmake --build $(PACKAGE_BUILD) -j $(JOBS) > $(PACKAGE_BUILD)/build.log 2>&1 \
	  || { cat $(PACKAGE_BUILD)/build.log; exit 1; }
	@mkdir -p $(BUILD)
	@cd $(PACKAGE_BUILD) && umask 022 && cpack -B cpack > cpack.log 2>&1 || { cat cpack.log; exit 1; }
	@cp $(PACKAGE_BUILD)/cpack/*.deb $(BUILD)/
	@ls $(BUILD)/*.deb

# The packages built, checked by lintian, unpacked and their program run.
package-check: package
	@bash tests/package/deb.sh $(BUILD)

# The Debian source package and both binary packages, built by
# dpkg-buildpackage in $(DEBIAN_BUILD)/ from the source tarball, then checked:
# lintian on the .changes (no error, no warning), autopkgtest (debian/tests)
# in a throwaway Debian root (made by mmdebstrap once, kept as a tarball in
# build-autopkgtest/, unpacked afresh for each run): nothing is installed on
# this machine. DEBIAN_CHECKS=0 builds only, DEBIAN_CHECKS=lintian (make test)
# skips autopkgtest.
debian:
	@bash scripts/setup.sh $(NATIVE_HOSTS) debian
	@JOBS=$(JOBS) bash scripts/debian.sh $(DEBIAN_BUILD)

# By hand, not in make release: the Debian packages cross-built for
# DEBIAN_CROSS_ARCH as Debian's cross-build checks build them, in a throwaway
# chroot that mmdebstrap makes (downloads a few hundred MB), then checked:
# build-debian-<arch>/. Needs make debian's source package and packages.
DEBIAN_CROSS_ARCH ?= arm64
debian-cross:
	@bash scripts/setup.sh $(NATIVE_HOSTS) debian cross
	@$(MAKE) --no-print-directory debian DEBIAN_CHECKS=0
	@bash scripts/debian-cross.sh $(DEBIAN_BUILD) build-debian-$(DEBIAN_CROSS_ARCH) $(DEBIAN_CROSS_ARCH)

# What a release hands to its users, in $(RELEASE)/ with SHA256SUMS: the
# source tarball, the Debian packages, the Windows program as a zip, the page.
# Of the Windows build only the program is built.
release: debian
	@$(MAKE) --no-print-directory web
	@$(MAKE) --no-print-directory windows WINDOWS_TARGETS="--target quorvandine"
	@bash scripts/release.sh $(RELEASE) $(DEBIAN_BUILD) $(WEB_BUILD) $(WINDOWS_BUILD)

# Two clean clones of the last commit, at other paths, times, time zones and
# umasks, each building the packages and the release: every file the same.
reproducible-check:
	@bash scripts/setup.sh $(NATIVE_HOSTS) $(WEB_HOSTS) $(WINDOWS_HOSTS) package debian
	@JOBS=$(JOBS) bash tests/package/reproducible.sh

# The fuzz targets live with the tests: BUILD_TESTING=ON, also for a fuzz
# build folder that an older Makefile configured with it OFF.
fuzz-build: setup
	@CC=clang CXX=clang++ $(CONFIGURE) -S . -B $(FUZZ_BUILD) -G Ninja \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVANDINE_FUZZ=ON -DBUILD_TESTING=ON -DQUORVANDINE_WERROR=$(WERROR) > /dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target program_fuzz key_decoder_fuzz > $(FUZZ_BUILD)/build.log 2>&1 \
	  || { cat $(FUZZ_BUILD)/build.log; exit 1; }

# A few seconds of each target from fixed seeds, as part of the tests: their
# summaries here, the whole logs in the fuzz build folder.
fuzz-smoke: fuzz-build
	@bash tests/fuzz/smoke.sh $(FUZZ_BUILD) $(FUZZ_SMOKE_SECONDS)

# Long runs, the program's then the key decoder's, each growing its corpus
# in the fuzz build folder from the kept one; an input that takes over ten
# seconds counts as a find.
fuzz: fuzz-build
	@mkdir -p $(FUZZ_BUILD)/corpus $(FUZZ_BUILD)/corpus-keys
	./$(FUZZ_BUILD)/tests/fuzz/program_fuzz -max_total_time=$(FUZZ_SECONDS) -timeout=10 -max_len=4096 \
	  $(FUZZ_BUILD)/corpus tests/fuzz/corpus
	./$(FUZZ_BUILD)/tests/fuzz/key_decoder_fuzz -max_total_time=$(KEYS_FUZZ_SECONDS) -timeout=10 -max_len=4096 \
	  $(FUZZ_BUILD)/corpus-keys tests/fuzz/key_decoder_corpus

asan: setup
	@CC=clang CXX=clang++ $(CONFIGURE) -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug \
	  -DQUORVANDINE_SANITIZE=ON -DQUORVANDINE_WERROR=$(WERROR) > /dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	@ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 JOBS=$(JOBS) \
	  bash tests/run.sh $(ASAN_BUILD) unit

# The project and its unit tests built with clang and its libc++ (GoogleTest
# from its sources, since Debian's is built for libstdc++), every warning an
# error with WERROR=ON and a failure anyway, so that an include that
# libstdc++ gives by chance shows here before a distribution's newer compiler
# finds it.
LIBCXX_FLAGS := -stdlib=libc++
libcxx:
	@bash scripts/setup.sh $(NATIVE_HOSTS) cross
	@CC=clang CXX=clang++ $(CONFIGURE) -S . -B $(LIBCXX_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_FLAGS=$(LIBCXX_FLAGS) -DCMAKE_EXE_LINKER_FLAGS=$(LIBCXX_FLAGS) -DQUORVANDINE_WERROR=$(WERROR) \
	  -DQUORVANDINE_GTEST_SOURCE=/usr/src/googletest -DQUORVANDINE_STATIC_RUNTIME=OFF \
	  -DQUORVANDINE_BUILD_BENCH=OFF > /dev/null
	@cmake --build $(LIBCXX_BUILD) -j $(JOBS) > $(LIBCXX_BUILD)/build.log 2>&1 \
	  || { grep -E -A3 'error|warning' $(LIBCXX_BUILD)/build.log | head -40; exit 1; }
	@! grep -E -A3 'warning' $(LIBCXX_BUILD)/build.log || { echo "libcxx: the build warns"; exit 1; }
	@JOBS=$(JOBS) bash tests/run.sh $(LIBCXX_BUILD) unit

bench: build web windows
	@bash bench/run.sh $(BUILD) $(WEB_BUILD) $(WINDOWS_BUILD)

# The README's pictures, docs/images/terminal.png and page.png, made anew
# from the build (commit them when the screens change).
screenshots: build web
	@bash scripts/setup.sh screenshots
	@bash scripts/screenshots.sh $(BUILD) $(WEB_BUILD)

# By hand (root, debootstrap, some 15 GB): `make test`, or with FRESH=run
# `make run` to its first screen, in a fresh minimal Debian 12 root; its
# time and the packages it installed.
FRESH ?= test
fresh-root:
	@bash scripts/fresh-root.sh $(FRESH)

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(WEB_BUILD) $(PACKAGE_BUILD) $(WINDOWS_BUILD) $(DEBIAN_BUILD) $(LIBCXX_BUILD) \
	  $(addprefix build-,$(CROSS_ARCHS)) build-debian-arm64
