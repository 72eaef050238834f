# make run   installs the missing Debian packages, builds, starts the program
# make test  the same, then every test through CTest (plain, then with ASan and UBSan)

PACKAGES := cmake ninja-build g++ qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev libgtest-dev libgmock-dev \
            libbenchmark-dev xvfb xauth fonts-liberation2 fonts-dejavu-core fonts-dejavu-extra fontconfig x11-utils \
            clang libclang-rt-14-dev openbox trayer xdotool x11-apps imagemagick pkg-config
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
JOBS ?= $(shell nproc)
BUILD ?= build
DATA_HOME := $(or $(XDG_DATA_HOME),$(HOME)/.local/share)

.PHONY: all deps build run test test-plain test-asan test-fuzz bench clean format

all: build

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing: $$missing"; \
	  $(SUDO) apt-get update -qq && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq $$missing; \
	fi

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

# The program keeps its note and add-ins in the folder it starts from.
run: build
	mkdir -p "$(DATA_HOME)/vantaSTRIP42"
	cd "$(DATA_HOME)/vantaSTRIP42" && "$(CURDIR)/$(BUILD)/vantaSTRIP42"

test-plain: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

build-asan/build.ninja:
	cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVS_SANITIZE=ON -DVS_BENCH=OFF

test-asan: deps build-asan/build.ninja
	cmake --build build-asan -j $(JOBS)
	UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir build-asan --output-on-failure -j $(JOBS)

# The note file's reader against generated input, for a bounded time.
test-fuzz: deps
	@mkdir -p build-fuzz
	@bash tests/fuzz/run.sh 60 > build-fuzz/fuzz.log 2>&1 || { tail -n 60 build-fuzz/fuzz.log; exit 1; }
	@tail -n 1 build-fuzz/fuzz.log

# The fuzzing first, so that the run closes on the test summaries.
test: test-fuzz
	$(MAKE) test-plain
	$(MAKE) test-asan

bench: build
	$(BUILD)/bench/vs_bench

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build build-asan
