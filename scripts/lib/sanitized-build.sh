# shellcheck shell=bash
# Sourced helper: configures a clang build of the whole tree with sanitizers, in a folder of its own.
#
#   sanitized_build_configure DIR SANITIZERS [CMAKE ARGUMENTS...]
#
# SANITIZERS is the list for -fsanitize= (for instance address,undefined,fuzzer-no-link).
# The plug-in module takes the sanitizer runtime from the program that loads it, so its link
# must allow those symbols to stay open: the last word on the link line (after JUCE's
# --no-undefined) says so.

sanitized_build_configure() {
  local dir=$1 sanitizers=$2
  shift 2
  local source
  source=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
  local flags="-fsanitize=$sanitizers -fno-omit-frame-pointer -fno-sanitize-recover=all"
  cmake -S "$source" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags" -DCMAKE_MODULE_LINKER_FLAGS="$flags" \
    -DCMAKE_CXX_STANDARD_LIBRARIES="-Wl,-z,undefs" \
    -DTUNDRA_BUILD_BENCHMARKS=OFF "$@" >/dev/null
}

# The ASan and UBSan build that the fuzzer and the sanitizer check share: the coverage
# instrumentation the fuzzer needs costs the tests little, and one build serves both.
sanitized_asan_dir() { echo "${TUNDRA_ASAN_BUILD_DIR:-$1/build-asan}"; }
# shellcheck disable=SC2034 # read by the scripts that source this
sanitized_asan_list=address,undefined,fuzzer-no-link
