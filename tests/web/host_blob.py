"""The host program's state files: the blob JUCE's VST3 host keeps for a plug-in, a "VC2!" XML
document whose IComponent element holds, in JUCE's base-64 form, the bytes the plug-in wrote
(followed by JUCE's own record of the bypass)."""
import re
import struct

_TABLE = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+"


def binary_xml(text, length=None, magic=b"VC2!"):
    """A document as JUCE's copyXmlToBinary stores it: magic, length, text, a zero byte; the length
    and the magic may be given to make a blob that is not one."""
    data = text.encode()
    return magic + struct.pack("<i", len(data) if length is None else length) + data + b"\0"


def _juce_base64(data):
    bits = int.from_bytes(data, "little")
    return f"{len(data)}." + "".join(_TABLE[(bits >> (6 * i)) & 63] for i in range((len(data) * 8 + 5) // 6))


def _from_juce_base64(text):
    size, chars = text.split(".", 1)
    bits = sum(_TABLE.index(c) << (6 * i) for i, c in enumerate(chars))
    return (bits & ((1 << (8 * int(size))) - 1)).to_bytes(int(size), "little")


def plugin_state(host_blob):
    """The plug-in's own blob inside a host's state file."""
    text = host_blob[8:8 + struct.unpack_from("<i", host_blob, 4)[0]].decode().rstrip("\0")
    component = _from_juce_base64(re.search(r"<IComponent>([^<]*)</IComponent>", text).group(1).strip())
    return component[:9 + struct.unpack_from("<i", component, 4)[0]]


def host_state(plugin_blob):
    """A host's state file that gives the plug-in these bytes."""
    return binary_xml('<?xml version="1.0" encoding="UTF-8"?> <VST3PluginState><IComponent>'
                      f"{_juce_base64(plugin_blob)}</IComponent></VST3PluginState>")
