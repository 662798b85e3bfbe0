#!/usr/bin/env bash
# Installs every Debian package Corner Mart builds, runs and tests with.
# Idempotent: packages already installed are skipped, so `make` can call it every time.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  nlohmann-json3-dev libfmt-dev libcli11-dev libtweeny-dev
  zlib1g-dev
  libsqlite3-dev sqlite3
  librecast-dev
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libimgui-dev libstb-dev fonts-dejavu-core
  xvfb xauth libgl1 libglx-mesa0 libgl1-mesa-dri
  libgtest-dev libgmock-dev libbenchmark-dev
  python3
  # Playing the game by hand under Xvfb: real key presses and drags, pictures of the window.
  xdotool imagemagick
  # `make fuzz`: clang 14 with libFuzzer and the sanitizer runtimes.
  clang-14 libclang-rt-14-dev
  # The windowed benchmark measures the game's frame against glxgears at the same size.
  mesa-utils
  # Reading the analytics and attribution files (JSON lines), as the tests do.
  jq
  # Opening the balance report (cornermart simulate) in a real browser, as its test does.
  chromium
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

echo "install-deps: installing ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
