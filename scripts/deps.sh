# Sourced by ./play and ./test: makes sure the Debian packages the build needs are installed.
# As root it installs what is missing with apt-get; otherwise it prints the one command to run and stops.
COGWORK_PACKAGES=(cmake g++ make pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev libssl-dev nlohmann-json3-dev libcli11-dev fonts-dejavu-core libgtest-dev libgmock-dev
  libbenchmark-dev xvfb xauth openssl clang-14 libclang-rt-14-dev python3)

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
