# shellcheck shell=bash
# Sourced helper: emscripten works with the cache of this tree that scripts/web/setup seeds
# (Debian's own is read-only and frozen), with no more jobs than the build may use.
export EM_CACHE="${TUNDRA_CACHE_DIR:-"$here/.cache"}/emscripten"
export EM_FROZEN_CACHE=
export EMCC_CORES=${TUNDRA_JOBS:-$(nproc)}
# Emscripten's JavaScript tools need Debian's node modules (acorn) whichever node is on PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
