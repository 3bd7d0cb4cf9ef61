# shellcheck shell=bash
# Sourced helper: emscripten builds its system libraries into a cache of this tree on first use
# (Debian's own cache is read-only and frozen), with no more jobs than the build may use.
export EM_CACHE="${TUNDRA_CACHE_DIR:-"$here/.cache"}/emscripten"
export EM_FROZEN_CACHE=
export EMCC_CORES=${TUNDRA_JOBS:-$(nproc)}
# Emscripten's JavaScript tools need Debian's node modules (acorn) whichever node is on PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
