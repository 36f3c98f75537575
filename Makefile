# Shorthands for scripts/zelvane.sh, which works without make on a fresh machine.
.PHONY: run test test-asan fuzz bench clean
run:
	@bash scripts/zelvane.sh run
test:
	@bash scripts/zelvane.sh test
test-asan:
	@bash scripts/zelvane.sh test-asan
fuzz:
	@bash scripts/zelvane.sh fuzz
bench:
	@bash scripts/zelvane.sh bench
clean:
	rm -rf build build-asan build-fuzz
