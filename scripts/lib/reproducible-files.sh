# shellcheck shell=bash
# Sourced helper: trees and archives whose bytes depend only on their contents and
# SOURCE_DATE_EPOCH, not on when or where they were made.
#
#   reproducible_tree DIR               every mtime set to SOURCE_DATE_EPOCH, modes 644 / 755
#   reproducible_tar_gz DIR MEMBER OUT  a gzip'd tar of DIR/MEMBER, sorted, owned by root
#   reproducible_zip DIR MEMBER OUT     a zip of DIR/MEMBER, sorted, without extra attributes
#   windows_text IN OUT                 a UTF-8 text with a byte-order mark and CRLF line ends

reproducible_tree() {
  chmod -R u+rwX,go+rX,go-w "$1"
  find "$1" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
}

reproducible_tar_gz() {
  tar -C "$1" --sort=name --mtime="@$SOURCE_DATE_EPOCH" --owner=0 --group=0 --numeric-owner \
    --format=gnu -cf - "$2" | gzip -9n >"$3"
}

reproducible_zip() {
  # zip stores local times: in UTC they are the same everywhere.
  (cd "$1" && find "$2" | LC_ALL=C sort | TZ=UTC zip -q -X -9 "$3" -@)
}

windows_text() {
  { printf '\357\273\277'; sed 's/$/\r/' "$1"; } >"$2"
}
