#!/usr/bin/env bash
# Builds the libraries of the browser build (SDL2, SDL2_image, FreeType, SDL2_ttf, SDL2_mixer, Box2D and
# OpenSSL's libcrypto) for WebAssembly from Debian's own source packages, once, into a cache folder outside
# the tree. Emscripten's ports would download from elsewhere and its cache is frozen, so we build our own.
#
# Usage: scripts/web-libs.sh            prints the prefix folder on its last line
# The prefix is keyed by the pinned versions, this script and the compiler, so a change rebuilds it and an
# unchanged machine reuses it. COGWORK_WEB_CACHE moves the cache (default ~/.cache/cogwork-web).
set -Eeuo pipefail

# Pinned to the versions in bookworm's main suite. A point release may move them: apt-get then says the
# version is not found, and the pin here is what to update.
PINS=(
  "libsdl2=2.26.5+dfsg-1"
  "freetype=2.12.1+dfsg-5+deb12u4"
  "libsdl2-image=2.6.3+dfsg-1"
  "libsdl2-ttf=2.20.1+dfsg-2"
  "libsdl2-mixer=2.6.2+dfsg-2"
  "box2d=2.4.1-3"
  "openssl=3.0.20-1~deb12u2"
)
SOURCE_SUITES=(
  "deb-src http://deb.debian.org/debian bookworm main"
)

cache=${COGWORK_WEB_CACHE:-$HOME/.cache/cogwork-web}
jobs=${COGWORK_WEB_JOBS:-$(nproc 2>/dev/null || echo 2)}
script_dir=$(cd "$(dirname "$0")" && pwd)

# acorn for emcc's JS optimiser at -O2, and the fetch of node 18+ breaks emscripten 3.1.6's loader.
export NODE_PATH=/usr/share/nodejs
export NODE_OPTIONS=--no-experimental-fetch

# One build at a time per cache: ./web and ./test (or two checkouts) may start together.
mkdir -p "$cache"
exec 9>"$cache/.lock"
flock 9

# The key: the pins, the recipe (the lines between the two recipe marks below) and the compiler.
recipe=$(sed -n '/^# ---- recipe begins/,/^# ---- recipe ends/p' "$script_dir/web-libs.sh")
# sed, not head: emcc fails on a pipe closed before it has written its last line, which pipefail then reports.
key=$({ printf '%s\n' "${PINS[@]}"; echo "$recipe"; emcc --version | sed -n 1p; } | sha256sum | cut -c1-16)
prefix="$cache/libs-$key"
if [ -f "$prefix/.complete" ]; then
  echo "web libraries: cached in $prefix" >&2
  echo "$prefix"
  exit 0
fi

work="$cache/work-$key"
# Under the lock no other build runs: any work folder left is from one that was stopped.
rm -rf "$cache"/work-* "$prefix"
mkdir -p "$work/src" "$prefix"
log="$work/build.log"
started=$(date +%s)
echo "web libraries: building into $prefix (log: $log)" >&2

# ---- recipe begins: a change from here to the end mark rebuilds the libraries
fetch_sources() {
  # A private source list and state folder: the system's apt configuration stays as it is.
  local apt="$cache/apt"
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial"
  printf '%s\n' "${SOURCE_SUITES[@]}" >"$apt/sources.list"
  APT_OPTS=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=/dev/null"
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "Debug::NoLocking=1"
    -o "APT::Sandbox::User=$(id -un)")
  apt-get "${APT_OPTS[@]}" -qq update
  local pin
  for pin in "${PINS[@]}"; do
    (cd "$work/src" && apt-get "${APT_OPTS[@]}" -qq source "$pin" >>"$log" 2>&1) || {
      echo "web libraries: cannot fetch the source package $pin (see $log)" >&2
      exit 1
    }
  done
}

source_dir() { find "$work/src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -1; }

cmake_build() {
  local name=$1 dir
  shift
  dir=$(source_dir "$name")
  echo "  $name" >&2
  emcmake cmake -S "$dir" -B "$work/build-$name" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >>"$log" 2>&1
  cmake --build "$work/build-$name" -j "$jobs" >>"$log" 2>&1
  cmake --install "$work/build-$name" >>"$log" 2>&1
}

build_openssl() {
  local dir
  dir=$(source_dir openssl)
  echo "  openssl (libcrypto only)" >&2
  (
    cd "$dir"
    # Not through emconfigure: it makes OpenSSL's Configure prefix every tool name a second time.
    ./Configure linux-generic32 no-asm no-threads no-shared no-dso no-engine no-tests no-ui-console no-sock \
      no-afalgeng no-async --prefix="$prefix" --libdir=lib CC=emcc AR=emar RANLIB=emranlib
    # Only the cipher library: libssl and the command-line tool are not needed in a browser.
    make -j "$jobs" build_generated
    make -j "$jobs" libcrypto.a
  ) >>"$log" 2>&1
  mkdir -p "$prefix/include/openssl" "$prefix/lib"
  cp "$dir"/include/openssl/*.h "$prefix/include/openssl/"
  cp "$dir/libcrypto.a" "$prefix/lib/"
}

header_only() {
  # nlohmann-json and CLI11 are header-only; the web build uses the same Debian headers as the desktop.
  mkdir -p "$prefix/include"
  cp -r /usr/include/nlohmann /usr/include/CLI "$prefix/include/"
}

trap 'echo "web libraries: build failed; the last lines of $log:" >&2; tail -30 "$log" >&2' ERR

fetch_sources
cmake_build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
cmake_build freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON
# The game's art is SVG and PNG: SDL2_image's bundled nanosvg and stb read both.
cmake_build libsdl2-image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON
cmake_build libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
# Sounds are synthesised into WAV in memory: no decoder beyond WAV is needed.
cmake_build libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
  -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_WAVE=ON
cmake_build box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
build_openssl
header_only
# ---- recipe ends

printf '%s\n' "${PINS[@]}" >"$prefix/VERSIONS"
touch "$prefix/.complete"
cp "$log" "$prefix/build.log"
rm -rf "$work"
echo "web libraries: built in $(($(date +%s) - started)) s" >&2
echo "$prefix"
