"""Reads a PE file's version resource with pefile, for the checks of the Windows module and
the installer."""


def version_info(pe):
    """The version resource as (fixed numbers, {table: {name: text}}, [(language, code page)])."""
    info = pe.VS_FIXEDFILEINFO[0]
    split = lambda ms, ls: (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)
    fixed = {"file": split(info.FileVersionMS, info.FileVersionLS),
             "product": split(info.ProductVersionMS, info.ProductVersionLS)}
    tables, translations = {}, []
    for entry in (e for group in getattr(pe, "FileInfo", []) for e in group):
        for table in getattr(entry, "StringTable", []):
            tables[table.LangID.decode("ascii")] = {
                name.decode("utf-8"): text.decode("utf-8") for name, text in table.entries.items()}
        for var in getattr(entry, "Var", []):
            # pefile keeps the last pair only, so the count comes from the value's length.
            pairs = var.entry.get(b"Translation")
            if pairs is not None:
                translations += [tuple(int(word, 16) for word in pairs.split())] * (var.ValueLength // 4)
    return fixed, tables, translations
