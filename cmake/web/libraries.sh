#!/usr/bin/env bash
# Builds the libraries of the web version with emscripten from Debian's own source packages:
# zlib, libpng, FreeType, SQLite, Bullet (collision only), SDL2, SDL2_mixer and GoogleTest.
#   cmake/web/libraries.sh PREFIX_ROOT
# Sources come through a private apt source list (deb-src lines for the mirror this machine's
# apt already uses; no system file changes). Each library is installed into
# PREFIX_ROOT/prefix and remembered by a stamp naming its source version and this script's
# recipe (its build function here), so a later build rebuilds only what changed. Prints the prefix on its last line.
set -euo pipefail

root=$(realpath -m "$1")
here=$(cd "$(dirname "$0")" && pwd)
jobs=${WEB_JOBS:-$(nproc)}
prefix="$root/prefix"
apt_dir="$root/apt"
sources="$root/sources"
work="$root/work"
stamps="$root/stamps"
mkdir -p "$prefix/lib/pkgconfig" "$prefix/include" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" \
         "$sources" "$work" "$stamps"
export NODE_PATH=/usr/share/nodejs
flags="-O2"

# ---- the private source list ----
mirror_suite() {
  # The first Debian mirror and release suite that the machine's apt sources name.
  local line
  line=$(apt-get indextargets --format '$(SITE) $(RELEASE)' 'Created-By: Packages' 2>/dev/null \
           | grep -v -e security -e updates -e backports | grep -i debian | head -n1 || true)
  if [ -z "$line" ]; then
    line="http://deb.debian.org/debian $(. /etc/os-release && echo "$VERSION_CODENAME")"
  fi
  echo "$line"
}
apt_options=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=/dev/null"
             -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "Debug::NoLocking=1"
             -o "APT::Sandbox::User=root")
read -r site suite < <(mirror_suite)
wanted="deb-src $site $suite main"
if [ ! -s "$apt_dir/sources.list" ] || [ "$(cat "$apt_dir/sources.list")" != "$wanted" ] \
   || [ -z "$(ls "$apt_dir/lists" | grep -i sources || true)" ]; then
  echo "$wanted" > "$apt_dir/sources.list"
  apt-get "${apt_options[@]}" -q update >/dev/null
fi

# The release version of a source package (the private list names the release suite only).
source_version() { apt-cache "${apt_options[@]}" showsrc "$1" | awk '/^Version:/ {print $2; exit}'; }

# Unpacks a source package (patches applied) once; prints its folder.
unpack() {
  local package=$1 version=$2 folder
  folder="$sources/$package-$version"
  if [ ! -f "$folder/.unpacked" ]; then
    rm -rf "$folder" "$sources/dl-$package"
    mkdir -p "$sources/dl-$package"
    (cd "$sources/dl-$package" && apt-get "${apt_options[@]}" -q source --download-only "$package=$version" >/dev/null 2>&1 \
       && dpkg-source --no-check -x ./*.dsc "$folder" >/dev/null)
    touch "$folder/.unpacked"
  fi
  echo "$folder"
}

# A checksum of how a library is built, so that a changed recipe rebuilds it.
recipe() { { declare -f "build_$1" archive; echo "$flags"; } | sha256sum | cut -c1-16; }

# Runs `build_NAME SOURCE` unless the stamp says this version is built already.
library() {
  local name=$1 package=$2 version stamp key
  version=$(source_version "$package")
  [ -n "$version" ] || { echo "libraries: no source package $package" >&2; exit 1; }
  stamp="$stamps/$name"
  key="$version $(recipe "$name")"
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$key" ]; then return; fi
  echo "libraries: building $name $version" >&2
  local started=$SECONDS src
  src=$(unpack "$package" "$version")
  rm -rf "${work:?}/$name"; mkdir -p "$work/$name"
  # In a subshell of its own, where any failing step stops the build of that library.
  set +e
  (set -e; "build_$name" "$src" "$version") >"$work/$name.log" 2>&1
  local status=$?
  set -e
  if [ $status -ne 0 ]; then
    tail -n 40 "$work/$name.log" >&2
    echo "libraries: building $name failed (log: $work/$name.log)" >&2
    exit 1
  fi
  echo "$key" > "$stamp"
  echo "libraries: $name built in $((SECONDS - started)) s" >&2
}

# Compiles C sources into one static library, several at a time.
archive() {
  local lib=$1; shift
  local dir="$work/objects-$lib"
  mkdir -p "$dir"
  local objects=()
  for c in "$@"; do objects+=("$dir/$(basename "${c%.*}").o"); done
  printf '%s\n' "$@" | xargs -P "$jobs" -I{} \
    sh -c 'emcc '"$flags ${CPPFLAGS_EXTRA:-}"' -c "$1" -o "$2/$(basename "${1%.*}").o"' _ {} "$dir"
  rm -f "$prefix/lib/lib$lib.a"
  emar rcs "$prefix/lib/lib$lib.a" "${objects[@]}"
}

pc_file() {  # name version cflags libs
  cat > "$prefix/lib/pkgconfig/$1.pc" <<PC
prefix=$prefix
Name: $1
Description: $1 built for the web
Version: $2
Cflags: $3
Libs: $4
PC
}

upstream() { local v=${1#*:}; v=${v%%-*}; echo "${v%%+*}" | sed 's/\.dfsg$//'; }

# zlib: its CMake file wants a file the Debian tarball lacks, so it is built by hand.
build_zlib() {
  local s=$1
  CPPFLAGS_EXTRA="-DHAVE_UNISTD_H -DHAVE_STDARG_H" archive z \
    "$s"/{adler32,compress,crc32,deflate,gzclose,gzlib,gzread,gzwrite,infback,inffast,inflate,inftrees,trees,uncompr,zutil}.c
  cp "$s/zlib.h" "$s/zconf.h" "$prefix/include/"
  pc_file zlib "$(upstream "$2")" "-I$prefix/include" "-L$prefix/lib -lz"
}

build_png() {
  local s=$1
  cp "$s/scripts/pnglibconf.h.prebuilt" "$s/pnglibconf.h"
  CPPFLAGS_EXTRA="-I$prefix/include -DPNG_ARM_NEON_OPT=0" archive png16 \
    "$s"/{png,pngerror,pngget,pngmem,pngpread,pngread,pngrio,pngrtran,pngrutil,pngset,pngtrans,pngwio,pngwrite,pngwtran,pngwutil}.c
  mkdir -p "$prefix/include/libpng16"
  cp "$s/png.h" "$s/pngconf.h" "$s/pnglibconf.h" "$prefix/include/libpng16/"
  pc_file libpng "$(upstream "$2")" "-I$prefix/include/libpng16" "-L$prefix/lib -lpng16 -lz"
}

# CMake with emscripten's toolchain, static, into the prefix.
emcmake_build() {  # source build-folder [cmake options...]
  local s=$1 b=$2; shift 2
  emcmake cmake -S "$s" -B "$b" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" "$@"
  cmake --build "$b" -j "$jobs"
  cmake --install "$b"
}

build_freetype() {
  emcmake_build "$1" "$work/freetype" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DZLIB_INCLUDE_DIR="$prefix/include" \
    -DZLIB_LIBRARY="$prefix/lib/libz.a"
}

# SQLite's source tree makes its one-file amalgamation with host tools (tclsh), then that file
# is compiled alone.
build_sqlite() {
  local s=$1 b="$work/sqlite"
  (cd "$b" && "$s/configure" --disable-tcl >/dev/null && make -j "$jobs" sqlite3.c sqlite3.h >/dev/null)
  CPPFLAGS_EXTRA="-DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_MEMSTATUS=0" \
    archive sqlite3 "$b/sqlite3.c"
  cp "$b/sqlite3.h" "$prefix/include/"
  pc_file sqlite3 "$(upstream "$2")" "-I$prefix/include" "-L$prefix/lib -lsqlite3"
}

# Bullet: only the collision module and its maths, each from its one-file build, in float.
build_bullet() {
  local s=$1/src
  mkdir -p "$prefix/include/bullet"
  for lib in BulletCollision LinearMath; do
    local all=$s/bt${lib}All.cpp
    [ "$lib" = BulletCollision ] && all=$s/btBulletCollisionAll.cpp
    em++ $flags -I"$s" -c "$all" -o "$work/bullet/$lib.o"
    emar rcs "$prefix/lib/lib$lib.a" "$work/bullet/$lib.o"
    (cd "$s" && find "$lib" -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
  done
  cp "$s/btBulletCollisionCommon.h" "$prefix/include/bullet/"
  pc_file bullet "$(upstream "$2")" "-I$prefix/include/bullet" "-L$prefix/lib -lBulletCollision -lLinearMath"
}

# SDL2 with what the game uses: video (WebGL), events, touch, audio, timers.
build_sdl2() {
  emcmake_build "$1" "$work/sdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF \
    -DSDL_THREADS=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_HIDAPI=OFF \
    -DSDL_LOCALE=ON -DSDL_MISC=ON -DSDL_FILE=ON -DSDL_FILESYSTEM=ON -DSDL_LOADSO=OFF -DSDL_CPUINFO=ON
}

# SDL2_mixer without codecs: the game plays sound it makes itself.
build_sdl2_mixer() {
  local off=()
  for format in CMD FLAC MOD MP3 MIDI OPUS VORBIS WAVPACK; do off+=("-DSDL2MIXER_$format=OFF"); done
  emcmake_build "$1" "$work/sdl2_mixer" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_WAVE=ON \
    -DSDL2MIXER_DEPS_SHARED=OFF "${off[@]}" -DSDL2_DIR="$prefix/lib/cmake/SDL2"
}

# GoogleTest, for the unit tests compiled for the browser.
build_gtest() {
  emcmake_build /usr/src/googletest "$work/gtest" -Dgtest_disable_pthreads=ON -DINSTALL_GTEST=ON
}

library zlib zlib
library png libpng1.6
library freetype freetype
library sqlite sqlite3
library bullet bullet
library sdl2 libsdl2
library sdl2_mixer libsdl2-mixer
# GoogleTest comes from the installed googletest package's sources.
gtest_version=$(dpkg-query -W -f='${Version}' googletest)
if [ "$(cat "$stamps/gtest" 2>/dev/null)" != "$gtest_version $(recipe gtest)" ]; then
  echo "libraries: building gtest $gtest_version" >&2
  mkdir -p "$work/gtest"
  set +e
  (set -e; build_gtest) >"$work/gtest.log" 2>&1
  status=$?
  set -e
  [ $status -eq 0 ] || { tail -n 40 "$work/gtest.log" >&2; echo "libraries: building gtest failed" >&2; exit 1; }
  echo "$gtest_version $(recipe gtest)" > "$stamps/gtest"
fi
# GLM is headers only: those of the installed libglm-dev package, copied beside the others.
glm_version=$(dpkg-query -W -f='${Version}' libglm-dev)
if [ "$(cat "$stamps/glm" 2>/dev/null)" != "$glm_version" ]; then
  rm -rf "$prefix/include/glm" && cp -r /usr/include/glm "$prefix/include/glm"
  echo "$glm_version" > "$stamps/glm"
fi
echo "$prefix"
