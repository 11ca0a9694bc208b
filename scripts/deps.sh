# Sourced by ./play and ./test: makes sure the Debian packages the build needs are installed.
# As root it installs what is missing with apt-get; otherwise it prints the one command to run and stops.
COGWORK_PACKAGES=(cmake g++ make pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev libssl-dev nlohmann-json3-dev libcli11-dev fonts-dejavu-core libgtest-dev libgmock-dev
  libbenchmark-dev xvfb xauth openssl clang-14 libclang-rt-14-dev python3)
# The browser build (./play-web and the browser test in ./test): the compiler, the tools that unpack
# Debian's source packages of the libraries, the browser, node for the test script and gzip for downloads.
COGWORK_WEB_PACKAGES=(emscripten binaryen dpkg-dev xz-utils chromium nodejs gzip)
# Debian's nodejs comes without npm; a nodejs that brings its own has it already.
if ! command -v npm >/dev/null 2>&1; then COGWORK_WEB_PACKAGES+=(npm); fi

cogwork_missing_packages() {
  local missing=() pkg
  for pkg in "${COGWORK_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  echo "${missing[@]}"
}

cogwork_ensure_packages() {
  local missing
  missing=$(cogwork_missing_packages)
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing missing packages: $missing"
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
  else
    echo "Missing packages. Install them with:"
    echo "  sudo apt-get install -y $missing"
    exit 1
  fi
}

cogwork_jobs() {
  local n
  n=$(nproc 2>/dev/null || echo 2)
  echo "$n"
}

# The parallel-jobs flag for a build: none under ./test, whose builds run at once and share one pool of
# job slots (make's jobserver, handed down in MAKEFLAGS), otherwise one job per core.
cogwork_build_jobs() {
  case " ${MAKEFLAGS:-} " in
    *--jobserver-auth=*) ;;
    *) echo "-j $(cogwork_jobs)" ;;
  esac
}

# emscripten 3.1.6 as Debian packages it: its optimiser needs acorn from Debian's node folder, and node 18+'s
# built-in fetch breaks the generated loader when emcc runs JavaScript under node.
cogwork_web_environment() {
  export NODE_PATH=/usr/share/nodejs
  export NODE_OPTIONS=--no-experimental-fetch
}
