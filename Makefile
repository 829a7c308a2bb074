# Quick start: `make run` and `make test`. Both install what is missing first.
.PHONY: deps build run test fuzz bench package format format-check clean

FUZZ_SECONDS ?= 0
FUZZER ?= datafile
FUZZ_WORKERS ?= $(shell nproc)

deps:
	@./scripts/install-deps

build: deps
	cmake --preset default
	cmake --build --preset default

# The program alone: no test programs are built for it.
run: deps
	cmake --preset default
	cmake --build --preset default --target orvel
	./build/default/src/orvel/orvel

# The parts of docs/cli.md and data/man/orvel-cli.1 that are written from orvel-cli's help
# (the test cli_docs_current fails when they are out of date).
.PHONY: docs
docs: deps
	cmake --preset default
	cmake --build --preset default --target cli-docs

# A Debian package of the three programs and their desktop files (build/default/orvel_*.deb).
package: deps
	cmake --preset default
	cmake --build --preset default --target orvel orvel-cli orvel-radiosim orvel_compressed_docs
	cd build/default && cpack -G DEB

# Every test runs once, in the build with AddressSanitizer and UndefinedBehaviorSanitizer,
# where it checks the most. The stages, in order:
#   build asan      the programs and every test program, with the sanitizers (Debug)
#   test asan       every test once but the end-to-end ones, two at a time
#   test e2e        the end-to-end tests (the programs against the simulated radio on a
#                   pseudo-terminal): they mostly wait on the radio's pauses, so four run at
#                   once, with no other test beside them
#   fuzz            the fuzz targets (clang), replaying their seeds and every input that once
#                   found a fault, and run-fuzzer stopping at a fault (`make fuzz` is where
#                   they search)
#   format          fails on any file that differs from what .clang-format makes of it, or
#                   that does not start with the project's SPDX licence line
# There is no optimised stage: the build the program ships as (make run, make package) adds
# only the optimiser to these flags, and a second build of every program does not fit in the
# time make test may take on two cores. Warnings in Orvel's own code are errors in the asan and
# fuzz builds. Each stage prints how long it took; the whole run ends with the total.
STAGE = ./scripts/timed-stage

test: deps
	@$(STAGE) "configure asan" cmake --preset asan
	@$(STAGE) "build asan" cmake --build --preset asan
	@$(STAGE) "test asan" ctest --preset asan --label-exclude e2e
	@$(STAGE) "test e2e" ctest --preset asan --label-regex e2e --parallel 8
	@$(STAGE) "configure fuzz" cmake --preset fuzz
	@$(STAGE) "build fuzz" cmake --build --preset fuzz
	@$(STAGE) "test fuzz" ctest --preset fuzz
	@$(STAGE) "format" $(MAKE) --no-print-directory format-check
	@$(STAGE) --total

# Runs a fuzzer until stopped (or for FUZZ_SECONDS seconds when set):
# FUZZER=datafile (default), clone_replies, channel_csv or radio_texts; in FUZZ_WORKERS processes at
# once (default: one a core).
fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz
	FUZZ_WORKERS=$(FUZZ_WORKERS) ./scripts/run-fuzzer build/fuzz/tests/fuzz/fuzz_$(FUZZER) tests/fuzz/corpus/$(FUZZER) $(FUZZ_SECONDS)

# Start-up time and peak memory of the window against a bare Qt window and plain widgets; then
# the throughput of orvel-cli write on one and on four paced simulated radios.
bench: deps
	cmake --preset default
	cmake --build --preset default --target orvel orvel-cli bench_startup_bare \
	    bench_startup_widgets bench_startup_core bench_run_measured
	./scripts/benchmark-startup
	cmake --build --preset default --target orvel-radiosim
	./scripts/benchmark-ports

format:
	clang-format -i $$(git ls-files '*.h' '*.cpp')

# What `make test` checks: prints each difference and fails when there is one.
format-check:
	clang-format --dry-run -Werror $$(git ls-files '*.h' '*.cpp')
	@missing=$$(for f in $$(git ls-files '*.h' '*.cpp' '*.h.in'); do \
	  head -n 1 "$$f" | grep -qx '// SPDX-License-Identifier: GPL-3.0-or-later' || echo "$$f"; \
	done); [ -z "$$missing" ] || { echo "No SPDX licence line atop:"; echo "$$missing"; exit 1; }

clean:
	rm -rf build
