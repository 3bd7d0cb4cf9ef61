# shellcheck shell=bash
# Sourced helper: trees and archives whose bytes depend only on their contents and
# SOURCE_DATE_EPOCH, not on when or where they were made.
#
#   reproducible_tree DIR               every mtime set to SOURCE_DATE_EPOCH, modes 644 / 755
#   reproducible_tar_gz DIR MEMBER OUT  a gzip'd tar of DIR/MEMBER, sorted, owned by root
#   reproducible_zip DIR MEMBER OUT     a zip of DIR/MEMBER, sorted, without extra attributes, names
#                                       flagged as UTF-8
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
  # Python's zipfile rather than zip: Info-ZIP leaves the UTF-8 flag off the names of the presets,
  # which Windows then shows in the wrong characters. Times are SOURCE_DATE_EPOCH in UTC.
  python3 - "$1" "$2" "$3" <<'PYTHON'
import os
import sys
import time
import zipfile

root, member, out = sys.argv[1:]
stamp = time.gmtime(int(os.environ["SOURCE_DATE_EPOCH"]))[:6]
paths = []
for folder, _, files in os.walk(os.path.join(root, member)):
    paths += [folder] + [os.path.join(folder, name) for name in files]
with zipfile.ZipFile(out, "w") as archive:
    for path in sorted(paths, key=lambda p: os.path.relpath(p, root).encode()):
        folder = os.path.isdir(path)
        info = zipfile.ZipInfo(os.path.relpath(path, root) + ("/" if folder else ""), stamp)
        info.create_system = 3
        info.external_attr = (os.lstat(path).st_mode & 0xFFFF) << 16 | (0x10 if folder else 0)
        if folder:
            archive.writestr(info, b"")
        else:
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as data:
                archive.writestr(info, data.read(), compresslevel=9)
PYTHON
}

windows_text() {
  { printf '\357\273\277'; sed 's/$/\r/' "$1"; } >"$2"
}
