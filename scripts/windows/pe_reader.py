"""Reads what a Windows host sees of a PE32+ DLL: machine, exports, imports, version resource."""
import struct


class PeFile:
    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        if self.data[:2] != b"MZ":
            raise ValueError(f"{path}: no DOS header")
        pe = self._u32(0x3C)
        if self.data[pe:pe + 4] != b"PE\0\0":
            raise ValueError(f"{path}: no PE signature")
        self.machine, sections, _, _, _, optional_size, self.characteristics = struct.unpack_from(
            "<HHIIIHH", self.data, pe + 4)
        optional = pe + 24
        if self._u16(optional) != 0x20B:
            raise ValueError(f"{path}: not PE32+")
        self.directories = [struct.unpack_from("<II", self.data, optional + 112 + 8 * i) for i in range(16)]
        table = optional + optional_size
        self.sections = [struct.unpack_from("<IIII", self.data, table + 40 * i + 8) for i in range(sections)]

    def _u16(self, offset):
        return struct.unpack_from("<H", self.data, offset)[0]

    def _u32(self, offset):
        return struct.unpack_from("<I", self.data, offset)[0]

    def _offset(self, rva):
        for virtual_size, address, raw_size, raw_offset in self.sections:
            if address <= rva < address + max(virtual_size, raw_size):
                return rva - address + raw_offset
        raise ValueError(f"RVA {rva:#x} lies in no section")

    def _c_string(self, rva):
        start = self._offset(rva)
        return self.data[start:self.data.index(b"\0", start)].decode("ascii")

    def exports(self):
        rva, size = self.directories[0]
        if size == 0:
            return []
        d = self._offset(rva)
        count, names = self._u32(d + 24), self._u32(d + 32)
        return [self._c_string(self._u32(self._offset(names) + 4 * i)) for i in range(count)]

    def imports(self):
        rva, size = self.directories[1]
        result = []
        d = self._offset(rva) if size else None
        while d is not None and any(struct.unpack_from("<5I", self.data, d)):
            result.append(self._c_string(self._u32(d + 12)))
            d += 20
        return result

    def _resource(self, type_id):
        """The data of the first resource of a numeric type (first name, first language)."""
        rva, size = self.directories[2]
        if size == 0:
            return None
        root = self._offset(rva)

        def entries(directory):
            named, numbered = struct.unpack_from("<HH", self.data, directory + 12)
            return [struct.unpack_from("<II", self.data, directory + 16 + 8 * i) for i in range(named + numbered)]

        for ident, target in entries(root):
            if ident != type_id:
                continue
            node = target
            while node & 0x80000000:
                node = entries(root + (node & 0x7FFFFFFF))[0][1]
            data_rva, data_size = struct.unpack_from("<II", self.data, root + node)
            start = self._offset(data_rva)
            return self.data[start:start + data_size]
        return None

    def version_info(self):
        """VS_VERSIONINFO as (fixed file info dict, {table key: {name: value}}, translations)."""
        blob = self._resource(16)
        if blob is None:
            return None
        fixed, tables, translations = {}, {}, []

        def block(offset):
            length, value_length, kind = struct.unpack_from("<HHH", blob, offset)
            end_key = offset + 6
            while blob[end_key:end_key + 2] != b"\0\0":
                end_key += 2
            key = blob[offset + 6:end_key].decode("utf-16-le")
            value = (end_key + 2 + 3) & ~3
            value_bytes = value_length * 2 if kind == 1 else value_length
            children = (value + value_bytes + 3) & ~3
            return key, blob[value:value + value_bytes], children, offset + length

        def children_of(start, end):
            while start < end:
                key, value, children, next_start = block(start)
                yield key, value, children, next_start
                start = (next_start + 3) & ~3

        key, value, children, end = block(0)
        if key != "VS_VERSION_INFO":
            raise ValueError("version resource has no VS_VERSION_INFO")
        words = struct.unpack_from("<13I", value)
        if words[0] != 0xFEEF04BD:
            raise ValueError("version resource has no fixed file info")
        split = lambda ms, ls: (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)
        fixed = {"file": split(words[2], words[3]), "product": split(words[4], words[5])}
        for key, value, grandchildren, child_end in children_of(children, end):
            if key == "StringFileInfo":
                for table, _, strings, table_end in children_of(grandchildren, child_end):
                    tables[table] = {name: text.decode("utf-16-le").rstrip("\0")
                                     for name, text, _, _ in children_of(strings, table_end)}
            elif key == "VarFileInfo":
                for name, pairs, _, _ in children_of(grandchildren, child_end):
                    if name == "Translation":
                        translations += [struct.unpack_from("<HH", pairs, i) for i in range(0, len(pairs), 4)]
        return fixed, tables, translations
