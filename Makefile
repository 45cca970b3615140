# make test  - install what is missing, build, and run every test
# make demo  - build the example tool and run it on a sample command line
# make bench - compile-time benchmark

ROOT       := $(CURDIR)
BUILD      := $(ROOT)/.build
JOBS       := $(shell nproc)
export PATH := $(HOME)/.cargo/bin:$(PATH)
CARGO      := CARGO_HOME=$(BUILD)/cargo-home CARGO_TARGET_DIR=$(BUILD)/target cargo

.PHONY: test setup core-test sanitize-test rust-test doc-test fuzz-test memcheck-test demo bench clean

test: setup core-test sanitize-test rust-test doc-test fuzz-test memcheck-test

setup:
	@bash scripts/setup.sh

core-test: setup
	cmake -S . -B $(BUILD)/core -DCMAKE_BUILD_TYPE=Debug >/dev/null
	cmake --build $(BUILD)/core -j$(JOBS)
	ctest --test-dir $(BUILD)/core -j$(JOBS) --output-on-failure

sanitize-test: setup
	cmake -S . -B $(BUILD)/sanitize -DCMAKE_BUILD_TYPE=Debug -DARGVANE_SANITIZE=ON >/dev/null
	cmake --build $(BUILD)/sanitize -j$(JOBS)
	ctest --test-dir $(BUILD)/sanitize -j$(JOBS) --output-on-failure

# The end-to-end, compile-fail and doc tests (the guide's examples).
rust-test: setup
	$(CARGO) test --workspace

# The documentation builds without a warning (broken links included).
doc-test: setup
	RUSTDOCFLAGS="-D warnings" $(CARGO) doc --workspace --no-deps

# Each fuzz target runs for a bounded time (ARGVANE_FUZZ_SECONDS, default 60).
fuzz-test: setup
	bash fuzz/run.sh

# The unit tests under valgrind, and the concurrency test under ThreadSanitizer.
memcheck-test: setup
	bash scripts/memcheck.sh

demo: setup
	@bash scripts/demo.sh

# About 15 minutes; SMALL=1 ROUNDS=1 make bench for a quick run.
bench:
	@bash bench/run.sh

clean:
	rm -rf $(BUILD)
