#!/usr/bin/env bash
# Installs every Debian package the project needs to build, run and test.
# Idempotent: packages already present are left alone.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake ninja-build ccache pkg-config clang clang-format libclang-rt-14-dev
  # the CI build: clang 16 with its sanitizer run-times, libFuzzer and symbolizer
  clang-16 libclang-rt-16-dev llvm-16
  # libraries
  libgtest-dev libgmock-dev libbenchmark-dev
  libpugixml-dev nlohmann-json3-dev libcli11-dev libssl-dev libboost-graph-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev libepoxy-dev libglm-dev
  # online: HTTPS transfers, the reference service's store, the desktop's secret store and a
  # private Secret Service for its tests
  libcurl4-openssl-dev libsqlite3-dev libsecret-1-dev gnome-keyring dbus
  # AR: the image-target tracker
  libopencv-core-dev libopencv-imgproc-dev libopencv-features2d-dev libopencv-calib3d-dev
  libopencv-video-dev libopencv-videoio-dev libopencv-imgcodecs-dev
  # the in-game web view's helper program
  libwebkit2gtk-4.1-dev
  # content read from a zip archive; the desktop package and its checks
  libzip-dev lintian desktop-file-utils appstream help2man
  # windowed runs without a display, and looking at them
  xvfb xauth libgl1-mesa-dri
  # real clicks in a window for the scene-switch benchmark (bench/scene_switch.py)
  xdotool
  # the tap sounds (tools/make-tap-sounds.sh); the content mutation run
  sox python3
  # fonts shipped with the content come from here
  fonts-dejavu-core
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

SUDO=""
if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
echo "installing: ${missing[*]}"
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
