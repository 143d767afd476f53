# make run   installs what is missing, builds, and starts the program
# make test  the same, plus what the tests need, then runs the whole suite headless

BUILD_DIR ?= build
JOBS ?= $(shell nproc)

BUILD_PACKAGES := cmake make g++ qt6-base-dev fonts-liberation
TEST_PACKAGES := $(BUILD_PACKAGES) xvfb xdotool libx11-dev

.PHONY: run test build deps test-deps clean

run: deps
	$(MAKE) build TESTING=OFF
	$(BUILD_DIR)/app/ludrix-reversi

test: test-deps
	$(MAKE) build TESTING=ON
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

TESTING ?= ON
build:
	cmake -S . -B $(BUILD_DIR) -DBUILD_TESTING=$(TESTING)
	cmake --build $(BUILD_DIR) -j $(JOBS)

deps:
	tools/install-packages.sh $(BUILD_PACKAGES)

test-deps:
	tools/install-packages.sh $(TEST_PACKAGES)

clean:
	rm -rf $(BUILD_DIR)
