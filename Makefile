# make run       installs what is missing, builds, and starts the program
# make test      the same, plus what the tests need, then runs the whole suite headless
# make sanitize  the whole suite again, built with the address, undefined-behaviour and
#                leak sanitizers
# make soak      a million random input events on the real window (seed: SEED=n)
# make soak-x    random input through a real X server for DURATION seconds (600 by default;
#                seed: SEED=n)
# make fuzz-a11y  the accessibility bus's fuzzer for DURATION seconds of random calls (600 by
#                default; seed: SEED=n)
# make memcheck  the program under valgrind's memcheck through a real X server: a start, a
#                move on each board, a paste, a reset and a close (the log: memcheck.log in
#                the build folder)
# make bench     start-up, memory, idle, move and paste benchmarks (see bench/README.md)
# make growth    the resident memory's growth per COUNT actions of each kind (1,000)
# make package   a Debian package of the program, in build-package/; two runs from the
#                same sources give the same bytes, from any build folder
# make dist      a source tarball of the commit, in build/
# make test-under-load  the suite three times beside a busy loop for twice every core
# make update-po  the template of the translations extracted again from the sources, and
#                merged into every po/LL.po
# make po-pictures  the window in every language (po/*.po, or LANGS="de fr"): the start, a
#                pass, each end and the memo's menu, in build/po-pictures/LL-*.png

BUILD_DIR ?= build
JOBS ?= $(shell nproc)

BUILD_PACKAGES := cmake make g++ qt6-base-dev libxcb1-dev libx11-dev fonts-liberation qt6-wayland gettext qt6-translations-l10n \
	fonts-ipafont-gothic fonts-nanum fonts-wqy-microhei
TEST_PACKAGES := $(BUILD_PACKAGES) xvfb xdotool xclip weston libx11-dev libxtst-dev libpng-dev desktop-file-utils appstream \
	libxml2-utils dpkg-dev file lintian dbus-daemon at-spi2-core python3-pyatspi locales \
	orca speech-dispatcher-espeak-ng openbox x11-utils
# The locales the tests run the program in.
TEST_LOCALES := $(shell sed 's/\#.*//' tests/locales)

.PHONY: run test test-under-load sanitize soak soak-x fuzz-a11y memcheck bench growth package dist build deps test-deps bench-deps clean update-po po-pictures

run: deps
	$(MAKE) build TESTING=OFF
	$(BUILD_DIR)/app/ludrix-reversi

test: test-deps
	$(MAKE) build TESTING=ON WERROR=ON
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

test-under-load: test-deps
	$(MAKE) build TESTING=ON WERROR=ON
	tools/under-load.sh $(BUILD_DIR) 3

TESTING ?= ON
# ON: a compiler warning fails the build, as in CI.
WERROR ?= OFF
build:
	cmake -S . -B $(BUILD_DIR) -DBUILD_TESTING=$(TESTING) -DLUDRIX_WERROR=$(WERROR) $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS)

SANITIZE_DIR := $(BUILD_DIR)-sanitize
sanitize: test-deps
	$(MAKE) build BUILD_DIR=$(SANITIZE_DIR) CMAKE_FLAGS=-DLUDRIX_SANITIZE=ON WERROR=ON
	cd $(SANITIZE_DIR) && \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

SEED ?= random
SOAK_EVENTS ?= 1000000
soak: test-deps
	$(MAKE) build
	QT_QPA_PLATFORM=offscreen $(BUILD_DIR)/tests/SoakTest $(SEED) $(SOAK_EVENTS)

DURATION ?= 600
soak-x: test-deps
	$(MAKE) build
	tests/e2e/SoakInX11.sh $(BUILD_DIR)/app/ludrix-reversi $(BUILD_DIR)/tests/SoakX11 $(SEED) $(DURATION)

fuzz-a11y: test-deps
	$(MAKE) build
	DURATION=$(DURATION) $(if $(filter random,$(SEED)),,SEED=$(SEED)) tests/e2e/InX11.sh --atspi tests/e2e/FuzzAccessibility.sh \
	  $(BUILD_DIR)/app/ludrix-reversi $(BUILD_DIR)/tests/xwin

memcheck: test-deps
	tools/install-packages.sh valgrind
	$(MAKE) build
	cd $(BUILD_DIR) && $(CURDIR)/tests/e2e/Memcheck.sh app/ludrix-reversi tests/xwin

# Benchmarks measure the Release build, as a package would ship it.
BENCH_DIR ?= $(BUILD_DIR)-release
bench: bench-deps
	$(MAKE) build BUILD_DIR=$(BENCH_DIR) CMAKE_FLAGS=-DCMAKE_BUILD_TYPE=Release WERROR=ON
	cmake --build $(BENCH_DIR) -j $(JOBS) --target bench_programs
	bench/startup.sh $(BENCH_DIR)
	bench/paste.sh $(BENCH_DIR)
	QT_QPA_PLATFORM=offscreen $(BENCH_DIR)/bench/moves_bench --benchmark_color=false

COUNT ?= 1000
growth: bench-deps
	$(MAKE) build BUILD_DIR=$(BENCH_DIR) CMAKE_FLAGS=-DCMAKE_BUILD_TYPE=Release
	bench/growth.sh $(BENCH_DIR)/app/ludrix-reversi $(BENCH_DIR)/tests/xwin $(COUNT)

PACKAGE_DIR ?= $(BUILD_DIR)-package
# Debian's own build flags, all hardening on; the layout Debian gives a game.
DEB_FLAG = $(shell DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get $(1))
PACKAGE_FLAGS = -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games \
  -DLUDRIX_DEBIAN_PACKAGE=ON -DCMAKE_CXX_FLAGS='$(call DEB_FLAG,CPPFLAGS) $(call DEB_FLAG,CXXFLAGS)' \
  -DCMAKE_C_FLAGS='$(call DEB_FLAG,CPPFLAGS) $(call DEB_FLAG,CFLAGS)' -DCMAKE_EXE_LINKER_FLAGS='$(call DEB_FLAG,LDFLAGS)'
# Every date in the package is SOURCE_DATE_EPOCH, as Debian's reproducible builds set it: the
# environment's when it has one, else that of the newest entry of the package's changelog, so
# that a checkout and a source tarball give the same package.
package: deps
	tools/install-packages.sh dpkg-dev file
	export SOURCE_DATE_EPOCH=$${SOURCE_DATE_EPOCH:-$$(date -d "$$(dpkg-parsechangelog -l data/debian/changelog -S Date)" +%s)} && \
	  $(MAKE) build BUILD_DIR=$(PACKAGE_DIR) TESTING=OFF WERROR=ON CMAKE_FLAGS="$(PACKAGE_FLAGS)" && \
	  cd $(PACKAGE_DIR) && cpack -G DEB

# make dist: a source tarball of the commit checked out (not of what is changed since), with
# one top folder, in the build folder.
DIST_NAME = ludrix-reversi-$(shell sed -n 's/^project.ludrix-reversi VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
dist:
	mkdir -p $(BUILD_DIR)
	git archive --format=tar.gz --prefix=$(DIST_NAME)/ -o $(BUILD_DIR)/$(DIST_NAME).tar.gz HEAD
	@echo $(BUILD_DIR)/$(DIST_NAME).tar.gz

update-po:
	tools/po.sh update

# Only what the pictures need is built: the catalogues and the translation test.
PICTURE_PACKAGES := $(BUILD_PACKAGES) libx11-dev libxtst-dev libpng-dev
LANGS ?=
po-pictures:
	tools/install-packages.sh $(PICTURE_PACKAGES)
	cmake -S . -B $(BUILD_DIR) -DBUILD_TESTING=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS) --target ludrix_catalogues TranslationTest
	tools/po-pictures.sh $(BUILD_DIR) $(BUILD_DIR)/po-pictures $(LANGS)

deps:
	tools/install-packages.sh $(BUILD_PACKAGES)

test-deps:
	tools/install-packages.sh $(TEST_PACKAGES)
	tools/make-locales.sh $(TEST_LOCALES)

bench-deps:
	tools/install-packages.sh $(TEST_PACKAGES) libbenchmark-dev bc heaptrack valgrind

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(PACKAGE_DIR) $(BENCH_DIR)
