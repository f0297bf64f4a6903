# The README's commands. Each one installs what is missing first.
JOBS ?= $(shell nproc)
PORT ?= 8080

.PHONY: play test deps web-deps build build-release sanitize-test web serve install uninstall clean levels-chart \
        contact-sheet package
PREFIX ?= $(HOME)/.local
# The scripts get PREFIX from the environment as it stands: it never becomes shell text.
export PREFIX

deps:
	@scripts/install-deps

# Emscripten, Chromium, Node.js and the browser tests' npm packages.
web-deps: deps
	@scripts/install-deps --web

build: deps
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug -j $(JOBS)

build-release: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

play: build-release
	@scripts/play

# The browser tests (a ctest test) need the web tools too.
test: build web-deps
	@scripts/run-tests build/debug

# The levels' difficulty curve, drawn to build/debug/levels-chart.png.
levels-chart: build
	@build/debug/app/fulcrum-levels chart build/debug/levels-chart.png

sanitize-test: deps
	@cmake --preset sanitize >/dev/null
	@cmake --build --preset sanitize -j $(JOBS)
	@ctest --preset sanitize -j $(JOBS)

# The game for browsers: the site a host serves, and nothing else, in build/site.
web: web-deps
	@JOBS=$(JOBS) scripts/build-web

# Serves build/site on 127.0.0.1:$(PORT) (PORT=0 picks a free port).
serve: web
	@scripts/serve --port $(PORT)

# Screenshots of the game's looks in every screen shape and language, and one contact sheet of
# them: build/debug/contact-sheet.png (the shots in build/debug/shots/).
contact-sheet: build
	@scripts/contact-sheet build/debug -j $(JOBS)

# The game installed for this user (PREFIX=/usr/local as root for everyone): program, assets,
# menu entry and icon; `make uninstall` removes exactly what was installed.
install: build-release
	@scripts/install-game --prefix "$$PREFIX" build/release

uninstall:
	@scripts/uninstall-game --prefix "$$PREFIX"

# A Debian package of the optimised game (build/release/package/fulcrum_VERSION_ARCH.deb):
# stripped, its dependencies read from the programs, with manual pages, the licences and the
# software centre's entry. `make test` checks one with lintian.
package: build-release
	@cmake --build --preset release --target package
	@ls build/release/package/*.deb

clean:
	rm -rf build
