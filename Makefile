# The README's commands: `make run` (TAVRO), `make game` (KORVANDA), `make test` (everything).
# `make run` and `make game` build the program alone; `make deb` builds its Debian packages.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_CONFIGURE = cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: deps configure configure-tests build run game test bench deb clean format

deps:
	@./scripts/install-deps.sh

configure: deps
	@$(CMAKE_CONFIGURE) >/dev/null

configure-tests: deps
	@$(CMAKE_CONFIGURE) -DTAVRO_BUILD_TESTS=ON >/dev/null

build: configure-tests
	@cmake --build $(BUILD) -j $(JOBS)

run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target tavro_app
	$(BUILD)/tavro/tavro

game: configure
	@cmake --build $(BUILD) -j $(JOBS) --target korvanda
	$(BUILD)/korvanda/korvanda

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --timeout 120

bench: build
	@for b in $(BUILD)/bench/*_bench; do [ -x "$$b" ] && "$$b"; done

# tavro_*.deb and korvanda_*.deb in $(BUILD)/packages.
deb: configure
	@cmake --build $(BUILD) -j $(JOBS) --target tavro_app korvanda
	@rm -f $(BUILD)/packages/*.deb
	@cpack --config $(BUILD)/CPackConfig.cmake -G DEB -B $(abspath $(BUILD))/packages >/dev/null
	@ls $(BUILD)/packages/*.deb

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD)
