#!/usr/bin/env bash
# Builds the libraries the web build links, from Debian's source packages, with Emscripten:
# SDL2 (its Web Audio, WebGL and touch back ends), Bullet (BulletDynamics, BulletCollision,
# LinearMath) and Dear ImGui (the debug panel, its SDL and OpenGL ES 3 back ends). Each is built
# once per source version into the cache folder and reused by every clone:
#
#   tools/web/build_deps.sh CACHE_FOLDER
#
# prints, last, one line per library: NAME PREFIX (PREFIX/include, PREFIX/lib). Emscripten's own
# "ports" would download these from the internet; the source packages come from the machine's
# own Debian mirror instead, through a deb-src entry made from its apt sources at run time.
set -euo pipefail

cache="$1"
mkdir -p "$cache"
cache="$(cd "$cache" && pwd)"
jobs=$(nproc 2>/dev/null || echo 2)
if [ "$jobs" -gt 4 ]; then jobs=4; fi
log() { echo "web deps: $*" >&2; }

# A private apt configuration whose source lists are the machine's own with every "deb" entry
# turned into "deb-src", its package lists and downloads in the cache folder; the machine's apt
# configuration is left as it is.
apt_dir="$cache/apt"
apt_options=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "Dir::State::status=/var/lib/dpkg/status"
  -o "Debug::NoLocking=1" -o "APT::Sandbox::User=root"
)
make_source_lists() {
  rm -rf "$apt_dir/sources.list.d"
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  local etc
  etc="$(apt-config shell E Dir::Etc/d | sed -n "s/^E='\(.*\)'$/\1/p")"
  etc="${etc:-/etc/apt/}"
  # One-line entries: "deb [options] URI suite components" gives "deb-src [options] URI ...".
  : >"$apt_dir/sources.list"
  for list in "$etc/sources.list" "$etc"/sources.list.d/*.list; do
    [ -f "$list" ] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]\+/deb-src /p' "$list" >>"$apt_dir/sources.list"
  done
  # deb822 entries: the same stanzas, typed deb-src.
  for sources in "$etc"/sources.list.d/*.sources; do
    [ -f "$sources" ] || continue
    sed 's/^Types:.*/Types: deb-src/' "$sources" >"$apt_dir/sources.list.d/$(basename "$sources")"
  done
}

# Fetches and unpacks one source package; prints the folder it was unpacked to. The version
# fetched is the newest the mirror has, recorded in the folder's name.
unpack_source() {
  local package="$1" version dsc
  version="$(apt-get "${apt_options[@]}" source --print-uris "$package" 2>/dev/null |
    sed -n "s/^'[^']*' \([^ ]*\.dsc\) .*/\1/p" | head -1 | sed "s/^${package}_//; s/\.dsc$//")"
  if [ -z "$version" ]; then
    log "no source package $package in the machine's apt sources" && return 1
  fi
  local folder="$cache/sources/$package-$version"
  if [ ! -f "$folder/.unpacked" ]; then
    mkdir -p "$cache/sources/downloads"
    (cd "$cache/sources/downloads" && apt-get "${apt_options[@]}" source --download-only -qq "$package" >&2)
    dsc="$cache/sources/downloads/${package}_${version}.dsc"
    rm -rf "$folder"
    # apt has checked the files against the mirror's signed index; the .dsc's own signature
    # would need the Debian keyring, which the build does not otherwise use.
    dpkg-source --no-check -x "$dsc" "$folder" >&2
    touch "$folder/.unpacked"
  fi
  echo "$folder"
}

# What a build depends on besides its sources: a change of compiler or flags rebuilds it.
emcc_version="$(emcc --version | head -1)"
stamp_of() { printf '%s\n%s\n' "$emcc_version" "$1"; }
is_built() { [ -f "$1/.built" ] && [ "$(cat "$1/.built")" = "$2" ]; }

build_sdl2() {
  local source="$1" prefix="$2" flags="-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF"
  is_built "$prefix" "$(stamp_of "$flags")" && return 0
  log "building SDL2 from $(basename "$source") (a few minutes, once)"
  rm -rf "$prefix" "$cache/build/sdl2"
  # shellcheck disable=SC2086
  emcmake cmake -S "$source" -B "$cache/build/sdl2" -G Ninja -DCMAKE_BUILD_TYPE=Release $flags \
    -DCMAKE_INSTALL_PREFIX="$prefix" >"$cache/build/sdl2.log" 2>&1 ||
    { tail -20 "$cache/build/sdl2.log" >&2; return 1; }
  cmake --build "$cache/build/sdl2" -j "$jobs" >>"$cache/build/sdl2.log" 2>&1 &&
    cmake --install "$cache/build/sdl2" >>"$cache/build/sdl2.log" 2>&1 ||
    { tail -20 "$cache/build/sdl2.log" >&2; return 1; }
  rm -rf "$cache/build/sdl2"
  stamp_of "$flags" >"$prefix/.built"
}

build_bullet() {
  local source="$1" prefix="$2"
  local flags="-DBUILD_SHARED_LIBS=OFF -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_EXTRAS=OFF
    -DBUILD_UNIT_TESTS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_PYBULLET=OFF -DBUILD_BULLET3=OFF
    -DUSE_GRAPHICAL_BENCHMARK=OFF"
  is_built "$prefix" "$(stamp_of "$flags")" && return 0
  log "building Bullet from $(basename "$source")"
  rm -rf "$prefix" "$cache/build/bullet"
  # shellcheck disable=SC2086
  emcmake cmake -S "$source" -B "$cache/build/bullet" -G Ninja -DCMAKE_BUILD_TYPE=Release $flags \
    >"$cache/build/bullet.log" 2>&1 || { tail -20 "$cache/build/bullet.log" >&2; return 1; }
  cmake --build "$cache/build/bullet" -j "$jobs" --target BulletDynamics BulletCollision LinearMath \
    >>"$cache/build/bullet.log" 2>&1 || { tail -20 "$cache/build/bullet.log" >&2; return 1; }
  mkdir -p "$prefix/lib" "$prefix/include/bullet"
  cp "$cache"/build/bullet/src/{BulletDynamics,BulletCollision,LinearMath}/lib*.a "$prefix/lib/"
  # The headers as Debian installs them, under include/bullet.
  (cd "$source/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
  rm -rf "$cache/build/bullet"
  stamp_of "$flags" >"$prefix/.built"
}

build_imgui() {
  local source="$1" prefix="$2" sdl2="$3"
  # The OpenGL back end for WebGL 2 (GLSL ES 3.0, no loader); its own stb copies, kept static.
  local flags="-O2 -DIMGUI_IMPL_OPENGL_ES3"
  is_built "$prefix" "$(stamp_of "$flags $sdl2")" && return 0
  log "building Dear ImGui from $(basename "$source")"
  rm -rf "$prefix" "$cache/build/imgui"
  mkdir -p "$cache/build/imgui" "$prefix/lib" "$prefix/include/imgui/backends"
  local objects=() file
  for file in imgui.cpp imgui_draw.cpp imgui_tables.cpp imgui_widgets.cpp imgui_demo.cpp \
    backends/imgui_impl_sdl.cpp backends/imgui_impl_opengl3.cpp; do
    local object="$cache/build/imgui/$(basename "$file" .cpp).o"
    # shellcheck disable=SC2086
    em++ $flags -I"$source" -I"$sdl2/include/SDL2" -c "$source/$file" -o "$object" &
    objects+=("$object")
  done
  wait
  emar rcs "$prefix/lib/libimgui.a" "${objects[@]}"
  cp "$source"/*.h "$prefix/include/imgui/"
  cp "$source"/backends/imgui_impl_sdl.h "$source"/backends/imgui_impl_opengl3*.h "$prefix/include/imgui/backends/"
  rm -rf "$cache/build/imgui"
  stamp_of "$flags $sdl2" >"$prefix/.built"
}

unpacked=yes
for package in libsdl2 bullet imgui; do
  if ! ls "$cache"/sources/$package-*/.unpacked >/dev/null 2>&1; then unpacked=no; fi
done
# The mirror's source index is read once; later runs build from what they unpacked before
# (ORVANE_WEB_REFRESH=1 reads it again, for newer source versions).
if [ "$unpacked" = no ] || [ "${ORVANE_WEB_REFRESH:-0}" = 1 ]; then
  make_source_lists
  log "reading the source index of the machine's apt sources"
  apt-get "${apt_options[@]}" update -qq >&2
  sdl2_source="$(unpack_source libsdl2)"
  bullet_source="$(unpack_source bullet)"
  imgui_source="$(unpack_source imgui)"
else
  newest() { find "$cache/sources" -maxdepth 1 -name "$1-*" -type d | sort -V | tail -1; }
  sdl2_source="$(newest libsdl2)"
  bullet_source="$(newest bullet)"
  imgui_source="$(newest imgui)"
fi

mkdir -p "$cache/build"
sdl2_prefix="$cache/sdl2-${sdl2_source##*/libsdl2-}"
bullet_prefix="$cache/bullet-${bullet_source##*/bullet-}"
imgui_prefix="$cache/imgui-${imgui_source##*/imgui-}"
build_sdl2 "$sdl2_source" "$sdl2_prefix"
build_bullet "$bullet_source" "$bullet_prefix"
build_imgui "$imgui_source" "$imgui_prefix" "$sdl2_prefix"

echo "sdl2 $sdl2_prefix"
echo "bullet $bullet_prefix"
echo "imgui $imgui_prefix"
