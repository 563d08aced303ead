#!/usr/bin/env bash
# Set up, build and run KIVCommon2 on Debian 12.
#
#   ./build.sh sample   install what is missing, build, generate the sample
#                       title and run the sample host on it
#   ./build.sh test     install what is missing, build, run the test suite
#   ./build.sh sanitize build the tests with AddressSanitizer and
#                       UndefinedBehaviorSanitizer (in $BUILD_DIR-sanitize)
#                       and run them
#
# BUILD_DIR (default ./build) and JOBS (default: all cores) may be set.
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
  build-essential cmake ninja-build pkg-config git dpkg-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev
  qt6-tools-dev libqt6uitools6 designer-qt6
  qt6-webengine-dev libqt6webenginecore6-bin qt6-webchannel-dev
  libsqlcipher-dev libssl-dev
  libopenal-dev libsndfile1-dev
  libmpv-dev ffmpeg poppler-utils
  mdbtools-dev mdbtools
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation fontconfig
  weston qt6-wayland xvfb imagemagick
  abigail-tools
  lintian file
  xvfb xdotool dbus at-spi2-core python3-pyatspi
)

BUILD_DIR=${BUILD_DIR:-build}
JOBS=${JOBS:-$(nproc)}

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Ruffle, the Flash player, from the npm registry at the version pinned in
# src/platform/ruffle/package-lock.json, into the build tree (again only
# when the pinned version changes). npm comes with Node.js; Debian's npm
# package where there is none.
install_ruffle() {
  if ! command -v npm >/dev/null; then
    local all=("${PACKAGES[@]}")
    PACKAGES=(npm)
    install_missing
    PACKAGES=("${all[@]}")
  fi
  local dir="$BUILD_DIR/ruffle"
  mkdir -p "$dir"
  if ! cmp -s src/platform/ruffle/package-lock.json "$dir/package-lock.json" ||
     [ ! -f "$dir/node_modules/@ruffle-rs/ruffle/ruffle.js" ]; then
    cp src/platform/ruffle/package.json src/platform/ruffle/package-lock.json "$dir/"
    npm ci --prefix "$dir" --no-audit --no-fund --ignore-scripts --loglevel=error
  fi
}

configure_and_build() {
  install_ruffle
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  cmake --build "$BUILD_DIR" -j "$JOBS"
}

case "${1:-}" in
  sample)
    install_missing
    configure_and_build -DKIV_BUILD_TESTS=OFF
    title="$BUILD_DIR/sample-title"
    "$BUILD_DIR/sample/kiv-sample-title" "$title"
    "$BUILD_DIR/sample/kiv-sample-host" "$title"
    ;;
  test)
    install_missing
    configure_and_build -DKIV_BUILD_TESTS=ON
    ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$JOBS" --timeout 300
    ;;
  sanitize)
    install_missing
    BUILD_DIR="$BUILD_DIR-sanitize" configure_and_build -DKIV_SANITIZE=ON
    # The package test builds hosts without the sanitizers' runtime. The
    # converter's fuzzer runs for three minutes here (20 s by default).
    # Qt WebEngine frees some of its own objects with a size of another
    # type, which is its fault, not ours.
    KIV_FUZZ_SECONDS=${KIV_FUZZ_SECONDS:-180} \
    ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:new_delete_type_mismatch=0 UBSAN_OPTIONS=print_stacktrace=1 \
      ctest --test-dir "$BUILD_DIR-sanitize" --output-on-failure -j "$JOBS" --timeout 600 -E '^library\.(Package|Debian)'
    ;;
  *)
    # The usage: the comment at the top of this file.
    sed -n '2,/^[^#]/{/^#/s/^# \{0,1\}//p}' "$0"
    exit 2
    ;;
esac
