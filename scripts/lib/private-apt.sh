# shellcheck shell=bash
# Sourced helper: an apt configuration of our own under a cache folder, so that Debian 13's
# packages can be fetched while the system's apt sources stay untouched.
#
#   private_apt_init DIR LINE...   writes DIR's sources.list from LINEs and reads its index
#   private_apt ARGS...            runs apt-get with that configuration
#
# In LINEs, @MIRROR@ stands for the system's Debian mirror.

private_apt_mirror() {
  local mirror
  mirror=$( (grep -rhoE 'https?://[^ ]+/debian/?( |$)' /etc/apt/sources.list /etc/apt/sources.list.d/ 2>/dev/null || true) | head -n1 | tr -d ' ')
  mirror=${mirror:-http://deb.debian.org/debian}
  echo "${mirror%/}"
}

private_apt_init() {
  private_apt_root=$(realpath -m "$1")
  shift
  mkdir -p "$private_apt_root/lists/partial" "$private_apt_root/archives/partial" "$private_apt_root/cache" \
    "$private_apt_root/etc/sources.list.d" "$private_apt_root/etc/preferences.d"
  local mirror line
  mirror=$(private_apt_mirror)
  : >"$private_apt_root/etc/sources.list.new"
  for line in "$@"; do
    echo "${line//@MIRROR@/$mirror}" >>"$private_apt_root/etc/sources.list.new"
  done
  mv "$private_apt_root/etc/sources.list.new" "$private_apt_root/etc/sources.list"
  private_apt update -qq
}

private_apt() {
  apt-get \
    -o "Dir::Etc::SourceList=$private_apt_root/etc/sources.list" \
    -o "Dir::Etc::SourceParts=$private_apt_root/etc/sources.list.d" \
    -o "Dir::Etc::Preferences=$private_apt_root/etc/preferences" \
    -o "Dir::Etc::PreferencesParts=$private_apt_root/etc/preferences.d" \
    -o "Dir::State::Lists=$private_apt_root/lists" \
    -o "Dir::Cache=$private_apt_root/cache" \
    -o "Dir::Cache::Archives=$private_apt_root/archives" \
    -o "APT::Get::List-Cleanup=0" \
    "$@"
}
